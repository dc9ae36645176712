/*
 * Turns the result of os::ReadRegularFile (links followed, at most max_size bytes) into the
 * contents on success. Each failure status gets its own user-facing message, and only the
 * unreadable case adds the system error text.
 */
#include "ctl/SmallFile.h"

#include <cstring>

#include "platform/os/regular_file.h"

bool ReadSmallRegularFile(const std::string& path, size_t max_size, std::string* contents,
                          std::string* error) {
  os::RegularFileRead read =
      os::ReadRegularFile(cr_base::FilePath(path), max_size, os::LinkPolicy::kFollow);
  // reason stays empty when read.error is 0, so the unreadable message then ends at the path.
  const std::string reason = read.error ? std::string("：") + std::strerror(read.error) : "";
  switch (read.status) {
    case os::RegularFileRead::kOk:
      *contents = std::move(read.bytes);
      return true;
    case os::RegularFileRead::kMissing:
      *error = "无法打开 " + path + "：文件不存在";
      break;
    case os::RegularFileRead::kNotRegular:
      *error = path + " 不是普通文件";
      break;
    case os::RegularFileRead::kTooLarge:
      *error = path + " 过大（上限 " + std::to_string(max_size) + " 字节）";
      break;
    case os::RegularFileRead::kUnreadable:
      *error = "无法读取 " + path + reason;
      break;
  }
  return false;
}
