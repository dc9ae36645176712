/*
 * Every conversion forwards to the UTF-8 routines, since the native multibyte encoding is treated
 * as UTF-8; the Sys and NativeMB forms behave the same.
 */
#include "platform/base/strings/sys_string_conversions.h"

namespace cr_base {

std::string SysWideToUTF8(const std::wstring& wide) { return WideToUTF8(wide); }

std::wstring SysUTF8ToWide(std::string_view utf8) { return UTF8ToWide(utf8); }

std::string SysWideToNativeMB(const std::wstring& wide) { return WideToUTF8(wide); }

std::wstring SysNativeMBToWide(std::string_view native_mb) { return UTF8ToWide(native_mb); }

}  // namespace cr_base
