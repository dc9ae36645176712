/*
 * POSIX file system helpers built on raw system calls. The helpers that create, read, write or
 * delete first assert that the calling thread may do I/O. System calls interrupted by a signal are
 * retried, and writes loop until every byte is out. Failures come back as false or -1, and the
 * creating, writing and deleting helpers also log them with the path.
 */
#include "platform/base/file_util.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/base/logging.h"
#include "platform/base/thread_restrictions.h"

namespace file_util {

namespace {

// Retries a call that failed with EINTR.
template <class F>
auto HandleEintr(F call) {
  // decltype(call()) lets one template retry calls that return int or ssize_t alike.
  decltype(call()) result;
  do {
    result = call();
  } while (result == -1 && errno == EINTR);
  return result;
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    // write may take fewer bytes than asked, so the loop advances by what it took.
    ssize_t written = HandleEintr([&] { return write(fd, data, size); });
    if (written < 0)
      return false;
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

bool CreateDirectory(const FilePath& full_path, mode_t mode) {
  cr_base::ThreadRestrictions::AssertIOAllowed();
  if (full_path.empty())
    return false;
  // Make the missing components from the top down.
  const std::string& path = full_path.value();
  size_t pos = 0;
  while (pos != std::string::npos) {
    // Searching from pos + 1 skips a leading '/', so "/a/b" creates "/a" and then "/a/b". The last
    // pass has pos npos and takes the whole path.
    pos = path.find('/', pos + 1);
    std::string component = path.substr(0, pos);
    if (mkdir(component.c_str(), mode) == 0 || errno == EEXIST)
      continue;
    int err = errno;
    // A part we may not write to may exist already (checked below).
    if (err != EACCES && err != EPERM && err != EROFS) {
      PLOG(ERROR) << "cannot create folder " << component;
      return false;
    }
  }
  if (DirectoryExists(full_path))
    return true;
  LOG(ERROR) << "cannot create folder " << path << ": something else is in the way";
  return false;
}

bool PathExists(const FilePath& path) {
  struct stat st;
  return stat(path.value().c_str(), &st) == 0;
}

bool DirectoryExists(const FilePath& path) {
  struct stat st;
  return stat(path.value().c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ReadFileToString(const FilePath& path, std::string* contents, size_t max_size) {
  cr_base::ThreadRestrictions::AssertIOAllowed();
  if (contents)
    contents->clear();
  int fd = HandleEintr([&] { return open(path.value().c_str(), O_RDONLY | O_CLOEXEC); });
  if (fd < 0)
    return false;
  std::string data;
  char buffer[16384];
  bool ok = true;
  for (;;) {
    ssize_t got = HandleEintr([&] { return read(fd, buffer, sizeof(buffer)); });
    if (got < 0) {
      ok = false;
      break;
    }
    if (got == 0)
      break;
    // Data beyond max_size is cut off: *contents receives the first max_size bytes and the result
    // is false.
    size_t room = max_size - data.size();
    if (static_cast<size_t>(got) > room) {
      data.append(buffer, room);
      ok = false;
      break;
    }
    data.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  if (contents)
    *contents = std::move(data);
  return ok;
}

int WriteFile(const FilePath& path, const char* data, int size) {
  cr_base::ThreadRestrictions::AssertIOAllowed();
  if (size < 0)
    return -1;
  int fd = HandleEintr([&] {
    return open(path.value().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  });
  if (fd < 0) {
    PLOG(ERROR) << "cannot open " << path.value() << " for writing";
    return -1;
  }
  bool ok = WriteAll(fd, data, static_cast<size_t>(size));
  if (!ok)
    PLOG(ERROR) << "cannot write " << path.value();
  // A failed close is reported only when the writes succeeded, so one failure gives one log line.
  if (close(fd) != 0 && ok) {
    PLOG(ERROR) << "cannot write " << path.value();
    ok = false;
  }
  return ok ? size : -1;
}

bool WriteFileAtomically(const FilePath& path, const std::string& data, mode_t mode) {
  cr_base::ThreadRestrictions::AssertIOAllowed();
  std::string temp_name = path.value() + ".XXXXXX";
  // mkostemp replaces the six X characters with a unique name, so the temporary file sits in the
  // same folder as path and the rename stays within one file system.
  int fd = mkostemp(temp_name.data(), O_CLOEXEC);
  if (fd < 0) {
    PLOG(ERROR) << "cannot create a temporary file for " << path.value();
    return false;
  }
  std::string failed;  // what went wrong, for the log
  int err = 0;
  // Only the first failure and its errno are kept, so later steps such as close cannot overwrite
  // the reason.
  auto fail = [&](const std::string& what) {
    if (failed.empty()) {
      err = errno;
      failed = what;
    }
  };
  if (fchmod(fd, mode) != 0)
    fail("set the mode of " + temp_name);
  else if (!WriteAll(fd, data.data(), data.size()))
    fail("write " + temp_name);
  else if (HandleEintr([&] { return fsync(fd); }) != 0)
    fail("sync " + temp_name);
  // The descriptor is closed whether or not an earlier step failed.
  if (close(fd) != 0)
    fail("close " + temp_name);
  if (failed.empty() && rename(temp_name.c_str(), path.value().c_str()) != 0)
    fail("rename " + temp_name + " to " + path.value());
  if (!failed.empty()) {
    LOG(ERROR) << "cannot " << failed << ": " << std::generic_category().message(err);
    unlink(temp_name.c_str());
    return false;
  }
  // Make the rename itself durable.
  int dir_fd = HandleEintr(
      [&] { return open(path.DirName().value().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  // Failing to open or sync the folder does not fail the call, since the new content is already in
  // place.
  if (dir_fd >= 0) {
    HandleEintr([&] { return fsync(dir_fd); });
    close(dir_fd);
  }
  return true;
}

bool Delete(const FilePath& path, bool recursive) {
  cr_base::ThreadRestrictions::AssertIOAllowed();
  struct stat st;
  if (lstat(path.value().c_str(), &st) != 0)
    return errno == ENOENT;
  // lstat does not follow links, so a link to a folder is unlinked here and its target is kept.
  if (!S_ISDIR(st.st_mode)) {
    if (unlink(path.value().c_str()) == 0)
      return true;
    PLOG(ERROR) << "cannot delete " << path.value();
    return false;
  }
  if (!recursive) {
    if (rmdir(path.value().c_str()) == 0)
      return true;
    PLOG(ERROR) << "cannot delete folder " << path.value();
    return false;
  }
  // remove_all removes links themselves and never follows them.
  std::error_code error;
  std::filesystem::remove_all(path.value(), error);
  if (error) {
    LOG(ERROR) << "cannot delete folder " << path.value() << ": " << error.message();
    return false;
  }
  return true;
}

bool GetFileInfo(const FilePath& path, FileInfo* info) {
  struct stat st;
  if (stat(path.value().c_str(), &st) != 0)
    return false;
  struct stat link_st;
  info->size = st.st_size;
  info->is_directory = S_ISDIR(st.st_mode);
  // The stat above followed links, so a separate lstat is needed to tell whether the path itself
  // is a link.
  info->is_symbolic_link = lstat(path.value().c_str(), &link_st) == 0 && S_ISLNK(link_st.st_mode);
  info->last_modified = cr_base::Time::FromFileTime(st.st_mtim);
  info->last_accessed = cr_base::Time::FromFileTime(st.st_atim);
  info->creation_time = cr_base::Time::FromFileTime(st.st_ctim);
  return true;
}

bool IsLink(const FilePath& path) {
  struct stat st;
  return lstat(path.value().c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool GetCurrentDirectory(FilePath* path) {
  std::error_code error;
  std::filesystem::path current = std::filesystem::current_path(error);
  if (error)
    return false;
  *path = FilePath(current.string());
  return true;
}

bool NormalizeFilePath(const FilePath& path, FilePath* real_path) {
  // With a null buffer, realpath allocates the result with malloc, which is why it is freed below.
  char* resolved = realpath(path.value().c_str(), nullptr);
  if (!resolved)
    return false;
  *real_path = FilePath(resolved);
  free(resolved);
  return true;
}

}  // namespace file_util
