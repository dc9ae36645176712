#ifndef PLATFORM_BASE_FILE_UTIL_H_
#define PLATFORM_BASE_FILE_UTIL_H_

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "platform/base/file_path.h"
#include "platform/base/time.h"

// File system helpers. These block: call them off the UI thread where the
// files may be large or slow. Failures are logged once with the path and the
// reason, and returned.
namespace file_util {

using cr_base::FilePath;

struct FileInfo {
  int64_t size = 0;
  bool is_directory = false;
  bool is_symbolic_link = false;  // the path itself is a link
  cr_base::Time last_modified;
  cr_base::Time last_accessed;
  cr_base::Time creation_time;  // the inode change time here
};

// Makes the folder and its missing parents with `mode` (before the umask).
// True when it exists as a folder afterwards.
bool CreateDirectory(const FilePath& full_path, mode_t mode = 0777);

bool PathExists(const FilePath& path);
bool DirectoryExists(const FilePath& path);

// Reads the whole file into *contents (may be null). False when it cannot be
// read or is larger than `max_size`.
bool ReadFileToString(const FilePath& path, std::string* contents, size_t max_size = SIZE_MAX);

// Replaces the file with `size` bytes of `data`; returns the bytes written or
// -1.
int WriteFile(const FilePath& path, const char* data, int size);

// Replaces the file so that a reader sees either the old or the new content,
// even across a crash: writes a temporary file in the same folder with `mode`,
// syncs it, renames it over `path` and syncs the folder. On failure the old
// file is untouched and no temporary file is left.
bool WriteFileAtomically(const FilePath& path, const std::string& data, mode_t mode);

// Removes a file, or a folder (with everything in it when `recursive`;
// symbolic links are removed, never followed). True when the path is gone.
bool Delete(const FilePath& path, bool recursive);

// Follows symbolic links except for is_symbolic_link.
bool GetFileInfo(const FilePath& path, FileInfo* info);
bool IsLink(const FilePath& path);

bool GetCurrentDirectory(FilePath* path);
// The absolute path with links and "." / ".." resolved (realpath); the path
// must exist.
bool NormalizeFilePath(const FilePath& path, FilePath* real_path);

}  // namespace file_util

#endif  // PLATFORM_BASE_FILE_UTIL_H_
