#ifndef PLATFORM_BASE_STRINGS_SYS_STRING_CONVERSIONS_H_
#define PLATFORM_BASE_STRINGS_SYS_STRING_CONVERSIONS_H_

#include <string>
#include <string_view>

#include "platform/base/strings/utf_string_conversions.h"

namespace cr_base {

// Conversions between wide text and the system's narrow encoding, which is
// UTF-8 here. Same rules as UTF8ToWide / WideToUTF8: never fail, ill-formed
// input becomes U+FFFD.
std::string SysWideToUTF8(const std::wstring& wide);
std::wstring SysUTF8ToWide(std::string_view utf8);
std::string SysWideToNativeMB(const std::wstring& wide);
std::wstring SysNativeMBToWide(std::string_view native_mb);

}  // namespace cr_base

#endif  // PLATFORM_BASE_STRINGS_SYS_STRING_CONVERSIONS_H_
