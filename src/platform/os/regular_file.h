#ifndef PLATFORM_OS_REGULAR_FILE_H_
#define PLATFORM_OS_REGULAR_FILE_H_

#include <cstddef>
#include <string>

#include "platform/base/file_path.h"

namespace os {

// Reading a whole file that someone else may have put there: the open never
// blocks (a FIFO or a device is refused, not waited on), only a regular file
// is read, and never more than a bound, so neither a FIFO nor a link to an
// endless device can hang the caller or fill its memory.

enum class LinkPolicy {
  kFollow,    // a symbolic link at the path is followed to its target
  kNoFollow,  // a symbolic link at the path is refused as not a regular file
};

struct RegularFileRead {
  enum Status {
    kOk,
    kMissing,     // nothing at the path (or a folder on the way is missing)
    kNotRegular,  // a folder, FIFO, socket, device, or a refused link
    kTooLarge,    // larger than the bound
    kUnreadable,  // it exists but cannot be opened or read
  };
  Status status = kMissing;
  std::string bytes;  // the whole file when kOk, else empty
  int error = 0;      // errno of a failed call, when there was one

  bool ok() const { return status == kOk; }
  // "missing", "not a regular file", ... with the system's reason where one
  // is known, for log lines.
  std::string Describe() const;
};

// Reads the whole file at `path` when it is a regular file of at most
// `max_size` bytes. Logs nothing: callers know whether a missing or refused
// file is worth a line.
RegularFileRead ReadRegularFile(const cr_base::FilePath& path, size_t max_size,
                                LinkPolicy links);

}  // namespace os

#endif  // PLATFORM_OS_REGULAR_FILE_H_
