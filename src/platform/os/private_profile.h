#ifndef PLATFORM_OS_PRIVATE_PROFILE_H_
#define PLATFORM_OS_PRIVATE_PROFILE_H_

#include <string>

#include "platform/base/file_path.h"

namespace os {

// Profile (INI) files: "[section]" lines and "key=value" lines, UTF-8 without
// conversion. Section and key names compare without regard to ASCII case;
// blanks around names and values are not part of them. A value is one line:
// it is read whole, however long.

// The value of `key` in `section` of the file at `path`, or `default_value`
// when the file, the section or the key is missing or the file cannot be
// read (that failure is logged).
std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& default_value,
                                    const cr_base::FilePath& path);

// Sets `key` in `section` to `value`, keeping the rest of the file, and
// replaces the file atomically with mode 0600: a crash or a failed write
// leaves the earlier file as it was. Fails (and logs why) when the existing
// file cannot be read, when a name or the value holds a line break, or when
// the write fails.
bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const cr_base::FilePath& path);

}  // namespace os

#endif  // PLATFORM_OS_PRIVATE_PROFILE_H_
