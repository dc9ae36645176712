/*
 * Implements the narrow and wide helpers with one template per operation, to which each public
 * overload forwards. Case folding maps only ASCII A-Z. Whitespace adds the Unicode spaces only
 * when the character is wider than a byte. The forms with an output parameter build into a local
 * and move it in last, so *output may alias the input.
 */
#include "platform/base/strings/string_util.h"

#include <algorithm>
#include <type_traits>

namespace cr_base {

namespace {

template <typename Char>
Char ToLowerASCII(Char c) {
  // Adds 32: 'G' (0x47) becomes 'g' (0x67); all other values pass unchanged.
  return (c >= 'A' && c <= 'Z') ? static_cast<Char>(c + ('a' - 'A')) : c;
}

template <typename Char>
bool IsWhitespace(Char c) {
  // 0x09..0x0D covers tab, LF, VT, FF and CR.
  if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return true;
  // Only wide text also counts no-break, ideographic and U+2000..U+200A spaces; in narrow text
  // those values are never blank.
  if constexpr (sizeof(Char) > 1) {
    return c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A);
  }
  return false;
}

template <typename Str>
bool ReplaceCharsT(const Str& input, const Str& replace_chars, const Str& replace_with,
                   Str* output) {
  Str result;
  result.reserve(input.size());
  bool replaced = false;
  for (const auto c : input) {
    // Each matching character becomes the whole replacement: input "a-b" with chars "-" and
    // replacement "--" gives "a--b"; an empty replacement removes it.
    if (replace_chars.find(c) != Str::npos) {
      result += replace_with;
      replaced = true;
    } else {
      result.push_back(c);
    }
  }
  *output = std::move(result);
  return replaced;
}

template <typename Str>
TrimPositions TrimWhitespaceT(const Str& input, TrimPositions positions, Str* output) {
  size_t begin = 0;
  size_t end = input.size();
  // The leading scan stops at end and the trailing scan at begin, so the two never cross and the
  // substr below is always valid.
  if (positions & TRIM_LEADING) {
    while (begin < end && IsWhitespace(input[begin])) ++begin;
  }
  if (positions & TRIM_TRAILING) {
    while (end > begin && IsWhitespace(input[end - 1])) --end;
  }
  // Reports where something was actually removed, not what was asked: "x  " with TRIM_ALL returns
  // TRIM_TRAILING.
  const int trimmed =
      (begin > 0 ? TRIM_LEADING : TRIM_NONE) | (end < input.size() ? TRIM_TRAILING : TRIM_NONE);
  *output = input.substr(begin, end - begin);
  return static_cast<TrimPositions>(trimmed);
}

template <typename View>
bool EqualsMaybeIgnoringCase(View a, View b, bool case_sensitive) {
  // The four-iterator std::equal also compares lengths, so texts of different lengths never match.
  if (case_sensitive) return a == b;
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](auto x, auto y) { return ToLowerASCII(x) == ToLowerASCII(y); });
}

template <typename View>
bool StartsWithT(View str, View search, bool case_sensitive) {
  // The size check comes first, so substr is never asked for more than str holds.
  return search.size() <= str.size() &&
         EqualsMaybeIgnoringCase(str.substr(0, search.size()), search, case_sensitive);
}

template <typename View>
bool EndsWithT(View str, View search, bool case_sensitive) {
  return search.size() <= str.size() &&
         EqualsMaybeIgnoringCase(str.substr(str.size() - search.size()), search, case_sensitive);
}

template <typename View>
bool LowerCaseEqualsASCIIT(View str, std::string_view lowercase_ascii) {
  // Lengths must match. Each character of str is lowered and widened through its unsigned type, so
  // a narrow byte 0xE9 equals '\xE9' instead of sign-extending. A wide character above 0xFF can
  // match no byte: L"ABC" matches "abc".
  return std::equal(str.begin(), str.end(), lowercase_ascii.begin(), lowercase_ascii.end(),
                    [](auto c, char lower) {
                      using Unsigned = std::make_unsigned_t<decltype(c)>;
                      return static_cast<char32_t>(static_cast<Unsigned>(ToLowerASCII(c))) ==
                             static_cast<unsigned char>(lower);
                    });
}

template <typename Str>
Str StringToLowerASCIIT(Str str) {
  // str is taken by value and lowered in place, so the caller's string is untouched.
  for (auto& c : str) c = ToLowerASCII(c);
  return str;
}

}  // namespace

bool ReplaceChars(const std::wstring& input, const std::wstring& replace_chars,
                  const std::wstring& replace_with, std::wstring* output) {
  return ReplaceCharsT(input, replace_chars, replace_with, output);
}

bool ReplaceChars(const std::string& input, const std::string& replace_chars,
                  const std::string& replace_with, std::string* output) {
  return ReplaceCharsT(input, replace_chars, replace_with, output);
}

TrimPositions TrimWhitespace(const std::wstring& input, TrimPositions positions,
                             std::wstring* output) {
  return TrimWhitespaceT(input, positions, output);
}

TrimPositions TrimWhitespace(const std::string& input, TrimPositions positions,
                             std::string* output) {
  return TrimWhitespaceT(input, positions, output);
}

bool StartsWith(std::string_view str, std::string_view search, bool case_sensitive) {
  return StartsWithT(str, search, case_sensitive);
}

bool StartsWith(std::wstring_view str, std::wstring_view search, bool case_sensitive) {
  return StartsWithT(str, search, case_sensitive);
}

bool EndsWith(std::string_view str, std::string_view search, bool case_sensitive) {
  return EndsWithT(str, search, case_sensitive);
}

bool EndsWith(std::wstring_view str, std::wstring_view search, bool case_sensitive) {
  return EndsWithT(str, search, case_sensitive);
}

bool LowerCaseEqualsASCII(std::string_view str, std::string_view lowercase_ascii) {
  return LowerCaseEqualsASCIIT(str, lowercase_ascii);
}

bool LowerCaseEqualsASCII(std::wstring_view str, std::string_view lowercase_ascii) {
  return LowerCaseEqualsASCIIT(str, lowercase_ascii);
}

std::string StringToLowerASCII(std::string str) { return StringToLowerASCIIT(std::move(str)); }

std::wstring StringToLowerASCII(std::wstring str) { return StringToLowerASCIIT(std::move(str)); }

}  // namespace cr_base
