#ifndef PLATFORM_BASE_STRINGS_UTF_STRING_CONVERSIONS_H_
#define PLATFORM_BASE_STRINGS_UTF_STRING_CONVERSIONS_H_

#include <string>
#include <string_view>

namespace cr_base {

// Wide text is std::wstring: UTF-32 where wchar_t has 32 bits (here), UTF-16
// where it has 16. Narrow text is UTF-8.
//
// Neither direction fails or throws. Bytes that are not well-formed UTF-8
// (stray continuation bytes, overlong forms, encoded surrogates, values past
// U+10FFFF, truncated sequences) become U+FFFD, one per maximal ill-formed
// subsequence. A lone surrogate in wide text becomes U+FFFD; a high/low pair
// is combined, so text that came from UTF-16 survives.
std::wstring UTF8ToWide(std::string_view utf8);
std::string WideToUTF8(std::wstring_view wide);

// True when every byte belongs to a well-formed UTF-8 sequence.
bool IsStringUTF8(std::string_view text);

}  // namespace cr_base

#endif  // PLATFORM_BASE_STRINGS_UTF_STRING_CONVERSIONS_H_
