#ifndef PLATFORM_BASE_STRINGS_STRING_UTIL_H_
#define PLATFORM_BASE_STRINGS_STRING_UTIL_H_

#include <string>
#include <string_view>

namespace cr_base {

// Writes `input` to *output with every character found in `replace_chars`
// replaced by the whole of `replace_with` (which may be empty, removing
// them). Returns true when something was replaced. `output` may be &input.
bool ReplaceChars(const std::wstring& input, const std::wstring& replace_chars,
                  const std::wstring& replace_with, std::wstring* output);
bool ReplaceChars(const std::string& input, const std::string& replace_chars,
                  const std::string& replace_with, std::string* output);

enum TrimPositions {
  TRIM_NONE = 0,
  TRIM_LEADING = 1 << 0,
  TRIM_TRAILING = 1 << 1,
  TRIM_ALL = TRIM_LEADING | TRIM_TRAILING,
};

// Removes ASCII white space (space, tab, CR, LF, VT, FF) and, for wide text,
// also U+00A0, U+3000 and the Unicode spaces U+2000..U+200A from the given
// ends. Returns the ends where something was removed.
TrimPositions TrimWhitespace(const std::wstring& input, TrimPositions positions,
                             std::wstring* output);
TrimPositions TrimWhitespace(const std::string& input, TrimPositions positions,
                             std::string* output);

bool StartsWith(std::string_view str, std::string_view search, bool case_sensitive = true);
bool StartsWith(std::wstring_view str, std::wstring_view search, bool case_sensitive = true);
bool EndsWith(std::string_view str, std::string_view search, bool case_sensitive = true);
bool EndsWith(std::wstring_view str, std::wstring_view search, bool case_sensitive = true);

// Compares with `lowercase_ascii` (which must be lower case) ignoring the
// case of ASCII letters in `str`.
bool LowerCaseEqualsASCII(std::string_view str, std::string_view lowercase_ascii);
bool LowerCaseEqualsASCII(std::wstring_view str, std::string_view lowercase_ascii);

// Lower-cases ASCII letters only; other characters stay as they are.
std::string StringToLowerASCII(std::string str);
std::wstring StringToLowerASCII(std::wstring str);

}  // namespace cr_base

#endif  // PLATFORM_BASE_STRINGS_STRING_UTIL_H_
