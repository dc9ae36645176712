/*
 * Parses attribute text into ints, floats, colours, number groups, float lists and booleans.
 * ReadInt and ReadFloat return 0, with end 0, when no number starts the text. ReadGroup walks a
 * string using each reader's reported end, and ReadFloatList splits at commas before reading.
 */
#include "custom_control/ValueSyntax.h"

#include <charconv>
#include <cwctype>
#include <string>

#include "platform/base/strings/string_split.h"
#include "platform/ui/render_engine.h"

namespace value_syntax {
namespace {

bool IsDigit(wchar_t c) {
  return c >= L'0' && c <= L'9';
}

size_t SkipSpace(std::wstring_view text) {
  size_t i = 0;
  while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i])))
    ++i;
  return i;
}

// Reads numbers one after the other, stepping over exactly one character
// between two of them.
template <class Number, class Reader>
std::vector<Number> ReadGroup(std::wstring_view text, size_t count,
                              Reader read) {
  // Slots that are never reached keep Number{}, which is 0.
  std::vector<Number> numbers(count, Number{});
  size_t pos = 0;
  for (size_t n = 0; n < count && pos < text.size(); ++n) {
    size_t used = 0;
    numbers[n] = read(text.substr(pos), &used);
    // Skips used + 1 characters, so "8,8" continues at index 2. A slot with no number reports 0
    // and skips one character, which makes "8,,9" give 8, 0, 9.
    pos += used + 1;
  }
  return numbers;
}

}  // namespace

int ReadInt(std::wstring_view text, size_t* end) {
  size_t i = SkipSpace(text);
  bool negative = false;
  if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) {
    negative = text[i] == L'-';
    ++i;
  }
  long long value = 0;
  const size_t digits = i;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    // Digits are still consumed once the value passes 2147483647, but accumulation stops, so the
    // long long cannot overflow.
    if (value <= 0x7fffffffLL)
      value = value * 10 + (text[i] - L'0');
  }
  if (i == digits) {  // no number at all: nothing was read
    if (end)
      *end = 0;
    return 0;
  }
  if (end)
    *end = i;
  // Saturates: "99999999999" gives 2147483647 and "-99999999999" gives -2147483648.
  if (value > 0x7fffffffLL)
    value = negative ? 0x80000000LL : 0x7fffffffLL;
  return static_cast<int>(negative ? -value : value);
}

float ReadFloat(std::wstring_view text, size_t* end) {
  size_t i = SkipSpace(text);
  // from_chars reads no '+' and nothing but ASCII: copy the plausible span.
  bool negative = false;
  if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) {
    negative = text[i] == L'-';
    ++i;
  }
  std::string ascii;
  const size_t begin = i;
  // Collects only characters from_chars might accept; from_chars then decides where the number
  // ends, so "1.5e" reads 1.5.
  for (size_t j = i; j < text.size(); ++j) {
    const wchar_t c = text[j];
    if (!(IsDigit(c) || c == L'.' || c == L'e' || c == L'E' || c == L'-' ||
          c == L'+'))
      break;
    ascii.push_back(static_cast<char>(c));
  }
  // A sign right after the first one is not a number ("+-1").
  if (!ascii.empty() && (ascii[0] == '-' || ascii[0] == '+')) {
    if (end)
      *end = 0;
    return 0.0f;
  }
  float value = 0.0f;
  const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(),
                                      value, std::chars_format::general);
  // An out-of-range value still reports its end, and from_chars leaves value at 0.
  if (result.ec == std::errc::invalid_argument) {
    if (end)
      *end = 0;
    return 0.0f;
  }
  if (end)
    *end = begin + static_cast<size_t>(result.ptr - ascii.data());
  return negative ? -value : value;
}

DWORD ReadColor(std::wstring_view text) {
  return CRenderEngine::ParseColor(std::wstring(text));
}

std::vector<int> ReadIntGroup(std::wstring_view text, size_t count) {
  return ReadGroup<int>(text, count, [](std::wstring_view piece, size_t* end) {
    return ReadInt(piece, end);
  });
}

std::vector<float> ReadFloatGroup(std::wstring_view text, size_t count) {
  return ReadGroup<float>(text, count,
                          [](std::wstring_view piece, size_t* end) {
                            return ReadFloat(piece, end);
                          });
}

std::vector<float> ReadFloatList(std::wstring_view text) {
  std::vector<std::wstring> pieces;
  cr_base::SplitString(std::wstring(text), L',', &pieces);
  std::vector<float> values;
  for (const std::wstring& piece : pieces) {
    // A piece made only of blanks is not empty, so it reads as 0.
    if (!piece.empty())
      values.push_back(ReadFloat(piece));
  }
  return values;
}

bool ReadBool(std::wstring_view text) {
  return text == L"true";
}

}  // namespace value_syntax
