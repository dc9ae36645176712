#include "ctl/SmallFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool ReadSmallRegularFile(const std::string& path, size_t max_size, std::string* contents,
                          struct stat* info, std::string* error) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    *error = "无法打开 " + path + "：" + std::strerror(errno);
    return false;
  }
  bool ok = fstat(fd, info) == 0;
  if (!ok) {
    *error = "无法读取 " + path + "：" + std::strerror(errno);
  } else if (!S_ISREG(info->st_mode)) {
    *error = path + " 不是普通文件";
    ok = false;
  } else if (static_cast<size_t>(info->st_size) > max_size) {
    *error = path + " 过大（上限 " + std::to_string(max_size) + " 字节）";
    ok = false;
  }
  contents->clear();
  char buffer[16384];
  while (ok) {
    const ssize_t got = read(fd, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0) {
      *error = "无法读取 " + path + "：" + std::strerror(errno);
      ok = false;
    } else if (got == 0) {
      break;
    } else if (contents->size() + static_cast<size_t>(got) > max_size) {
      // It grew while being read.
      *error = path + " 过大（上限 " + std::to_string(max_size) + " 字节）";
      ok = false;
    } else {
      contents->append(buffer, static_cast<size_t>(got));
    }
  }
  close(fd);
  return ok;
}
