/*
 * Formats with vsnprintf or vswprintf into a buffer and appends the result to the destination.
 * Each attempt uses its own va_copy, because a va_list can be consumed only once. Narrow text
 * learns its length from the first call and, when the stack buffer is too small, formats again
 * into an exact heap buffer. Wide text doubles its buffer from 1024 until the result fits or the
 * cap is passed.
 */
#include "platform/base/strings/stringprintf.h"

#include <cstdio>
#include <cwchar>
#include <vector>

namespace cr_base {

namespace {

// vswprintf gives no size hint (it returns -1 both when the buffer is too
// small and on an encoding error), so the buffer grows up to this cap.
constexpr size_t kMaxWideBuffer = 1024 * 1024;

}  // namespace

void StringAppendV(std::string* dst, const char* format, va_list ap) {
  va_list copy;
  va_copy(copy, ap);
  char stack_buffer[1024];
  // vsnprintf returns the full length without the terminator: a 1500-character result reports 1500
  // and needs a 1501-byte heap buffer.
  const int needed = vsnprintf(stack_buffer, sizeof(stack_buffer), format, copy);
  va_end(copy);
  if (needed < 0) return;
  // Strictly less, because the terminator also needs a byte: a 1024-character result goes to the
  // heap.
  if (static_cast<size_t>(needed) < sizeof(stack_buffer)) {
    dst->append(stack_buffer, static_cast<size_t>(needed));
    return;
  }
  std::vector<char> heap_buffer(static_cast<size_t>(needed) + 1);
  va_copy(copy, ap);
  const int written = vsnprintf(heap_buffer.data(), heap_buffer.size(), format, copy);
  va_end(copy);
  if (written >= 0) dst->append(heap_buffer.data(), static_cast<size_t>(written));
}

void StringAppendV(std::wstring* dst, const wchar_t* format, va_list ap) {
  std::vector<wchar_t> buffer(1024);
  while (true) {
    va_list copy;
    va_copy(copy, ap);
    const int written = vswprintf(buffer.data(), buffer.size(), format, copy);
    va_end(copy);
    if (written >= 0) {
      dst->append(buffer.data(), static_cast<size_t>(written));
      return;
    }
    // Tries 1024, 2048, ... up to 1048576 characters; when doubling would pass the cap, nothing is
    // appended.
    if (buffer.size() * 2 > kMaxWideBuffer) return;
    buffer.resize(buffer.size() * 2);
  }
}

std::string StringPrintV(const char* format, va_list ap) {
  std::string result;
  StringAppendV(&result, format, ap);
  return result;
}

std::string StringPrintf(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::string result;
  StringAppendV(&result, format, ap);
  va_end(ap);
  return result;
}

std::wstring StringPrintf(const wchar_t* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::wstring result;
  StringAppendV(&result, format, ap);
  va_end(ap);
  return result;
}

void StringAppendF(std::string* dst, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  StringAppendV(dst, format, ap);
  va_end(ap);
}

void StringAppendF(std::wstring* dst, const wchar_t* format, ...) {
  va_list ap;
  va_start(ap, format);
  StringAppendV(dst, format, ap);
  va_end(ap);
}

}  // namespace cr_base
