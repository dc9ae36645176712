#ifndef PLATFORM_BASE_STRINGS_STRINGPRINTF_H_
#define PLATFORM_BASE_STRINGS_STRINGPRINTF_H_

#include <cstdarg>
#include <string>

namespace cr_base {

// printf-style formatting into a new string. A format that cannot be
// produced (a wide result past 1M characters, an argument the C library
// cannot convert) appends nothing; it never crashes.
std::string StringPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::wstring StringPrintf(const wchar_t* format, ...);

std::string StringPrintV(const char* format, va_list ap) __attribute__((format(printf, 1, 0)));

// Append the formatted text to *dst.
void StringAppendF(std::string* dst, const char* format, ...) __attribute__((format(printf, 2, 3)));
void StringAppendF(std::wstring* dst, const wchar_t* format, ...);
void StringAppendV(std::string* dst, const char* format, va_list ap)
    __attribute__((format(printf, 2, 0)));
void StringAppendV(std::wstring* dst, const wchar_t* format, va_list ap);

}  // namespace cr_base

#endif  // PLATFORM_BASE_STRINGS_STRINGPRINTF_H_
