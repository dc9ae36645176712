/*
 * Reads a whole file into memory without ever blocking on a special file. ReadRegularFile opens
 * the path non-blocking, optionally refusing a symbolic link, then checks with fstat that the open
 * descriptor is a regular file within the bound. It then reads to end of file and stops at the
 * bound even when the file grows meanwhile. Each failure comes back through Failed as a status
 * plus the errno, and Describe turns that into log text.
 */
#include "platform/os/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/base/scoped_fd.h"
#include "platform/base/thread_restrictions.h"

namespace os {

namespace {

RegularFileRead Failed(RegularFileRead::Status status, int error) {
  RegularFileRead result;
  result.status = status;
  result.error = error;
  return result;
}

}  // namespace

std::string RegularFileRead::Describe() const {
  std::string text;
  switch (status) {
    case kOk: return "read";
    case kMissing: text = "missing"; break;
    case kNotRegular: text = "not a regular file"; break;
    case kTooLarge: text = "too large"; break;
    case kUnreadable: text = "unreadable"; break;
  }
  // An error of 0 means no system call failed, as for kTooLarge or a non-regular file, so no
  // reason is appended.
  if (error != 0) text += " (" + std::generic_category().message(error) + ")";
  return text;
}

RegularFileRead ReadRegularFile(const cr_base::FilePath& path, size_t max_size,
                                LinkPolicy links) {
  cr_base::ThreadRestrictions::AssertIOAllowed();
  // O_NONBLOCK lets the open of a FIFO with no writer return at once instead of waiting, and
  // O_NOCTTY keeps a terminal from becoming the controlling one.
  int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (links == LinkPolicy::kNoFollow) flags |= O_NOFOLLOW;
  cr_base::ScopedFD file;
  do {
    file.reset(open(path.value().c_str(), flags));
  } while (!file && errno == EINTR);
  if (!file) {
    const int error = errno;
    switch (error) {
      case ENOENT:
      case ENOTDIR:
        return Failed(RegularFileRead::kMissing, error);
      case ELOOP:  // the link O_NOFOLLOW refused, or a loop of links
      case ENXIO:  // a FIFO opened for reading never blocks; a socket gives this
        return Failed(RegularFileRead::kNotRegular, error);
      default:
        return Failed(RegularFileRead::kUnreadable, error);
    }
  }
  struct stat info;
  // Checking the open descriptor rather than the path tests the very file that will be read.
  if (fstat(file.get(), &info) != 0) return Failed(RegularFileRead::kUnreadable, errno);
  if (!S_ISREG(info.st_mode)) return Failed(RegularFileRead::kNotRegular, 0);
  if (static_cast<uint64_t>(info.st_size) > max_size)
    return Failed(RegularFileRead::kTooLarge, 0);

  // The size is a hint only: the file may grow or shrink while it is read.
  RegularFileRead result;
  result.bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t got = read(file.get(), buffer, sizeof(buffer));
    if (got < 0) {
      if (errno == EINTR) continue;
      return Failed(RegularFileRead::kUnreadable, errno);
    }
    if (got == 0) break;
    // Written as a subtraction so that adding `got` cannot overflow; bytes.size() never exceeds
    // max_size, so it stays non-negative. With max_size 10, 8 bytes held and 3 read, 3 > 2 gives
    // kTooLarge.
    if (static_cast<size_t>(got) > max_size - result.bytes.size())
      return Failed(RegularFileRead::kTooLarge, 0);
    result.bytes.append(buffer, static_cast<size_t>(got));
  }
  result.status = RegularFileRead::kOk;
  return result;
}

}  // namespace os
