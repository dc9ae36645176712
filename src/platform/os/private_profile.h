#ifndef PLATFORM_OS_PRIVATE_PROFILE_H_
#define PLATFORM_OS_PRIVATE_PROFILE_H_

#include <string>

#include "platform/base/file_path.h"

namespace os {

// Profile (INI) files: "[section]" lines and "key=value" lines, UTF-8 without
// conversion. Section and key names compare without regard to ASCII case;
// blanks around names and values are not part of them. A value is one line:
// it is read whole, however long. Only a regular file of at most 1 MiB is
// read as a profile file; a symbolic link is not followed, and a FIFO or a
// device is never waited on.

// The value of `key` in `section` of the file at `path`, or `default_value`
// when the file, the section or the key is missing or the file cannot be
// read (that failure is logged).
std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& default_value,
                                    const cr_base::FilePath& path);

// Sets `key` in `section` to `value`, keeping the rest of the file, and
// replaces the file atomically with mode 0600: a crash or a failed write
// leaves the earlier file as it was. Something at `path` that cannot be read
// as a profile file (not a regular file, too large, unreadable) is moved
// aside to "<path>.bad" (or "<path>.bad-2" ...) with a log line, and a fresh
// file is written. Fails (and logs why) when a name or the value holds a line
// break, when an unusable file cannot be moved aside, or when the write fails.
bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const cr_base::FilePath& path);

// Removes the temporary files an interrupted write of the profile file at
// `path` left beside it (regular files of ours, untouched for a minute, so
// that a write in progress elsewhere keeps its own). Call at start.
void RemoveInterruptedProfileWrites(const cr_base::FilePath& path);

}  // namespace os

#endif  // PLATFORM_OS_PRIVATE_PROFILE_H_
