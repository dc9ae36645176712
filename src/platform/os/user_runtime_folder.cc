/*
 * Finds a per-user folder for locks and sockets: $XDG_RUNTIME_DIR when it passes
 * OpenPrivateFolder, otherwise a folder under the temp folder named after the effective user id,
 * created when absent. Both candidates go through the same open-then-fstat check, so ownership and
 * mode are judged on the handle that is returned rather than on the path.
 */
#include "platform/os/user_runtime_folder.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/base/file_path.h"
#include "platform/base/logging.h"
#include "platform/base/path_service.h"

namespace os {

namespace {

constexpr mode_t kPrivateMode = 0700;

// Opens `path` as a folder without following a link; empty `why` on success,
// else what is wrong with it.
cr_base::ScopedFD OpenPrivateFolder(const std::string& path, std::string* why) {
  // O_NOFOLLOW makes open fail on a final symbolic link and O_DIRECTORY on anything but a folder;
  // the errno from that failure, or from fstat, becomes the reason.
  cr_base::ScopedFD folder(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat info;
  if (!folder || fstat(folder.get(), &info) != 0) {
    *why = strerror(errno);
    return cr_base::ScopedFD();
  }
  if (info.st_uid != geteuid()) {
    *why = "it belongs to user " + std::to_string(info.st_uid);
    return cr_base::ScopedFD();
  }
  // Only the permission, set-id and sticky bits are compared, so 0700 passes while 0750 is refused
  // as "its mode is 0750".
  if ((info.st_mode & 07777) != kPrivateMode) {
    char mode[8];
    snprintf(mode, sizeof(mode), "%04o", static_cast<unsigned>(info.st_mode & 07777));
    *why = std::string("its mode is ") + mode + ", not 0700";
    return cr_base::ScopedFD();
  }
  return folder;
}

}  // namespace

std::string FallbackRuntimeFolder() {
  cr_base::FilePath temp;
  if (!cr_base::PathService::Get(cr_base::DIR_TEMP, &temp))
    temp = cr_base::FilePath("/tmp");
  return temp.Append("runtime-" + std::to_string(geteuid())).value();
}

cr_base::ScopedFD OpenUserRuntimeFolder() {
  std::string why;
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') {
    cr_base::ScopedFD folder = OpenPrivateFolder(runtime, &why);
    if (folder)
      return folder;
    LOG(WARNING) << "not using XDG_RUNTIME_DIR " << runtime << ": " << why;
  }

  const std::string fallback = FallbackRuntimeFolder();
  // A folder that already exists (EEXIST) falls through to the same checks as one just made; any
  // other mkdir failure ends the search with an invalid handle.
  if (mkdir(fallback.c_str(), kPrivateMode) == 0) {
    // Made by us just now: only the umask can have narrowed the mode.
    chmod(fallback.c_str(), kPrivateMode);
  } else if (errno != EEXIST) {
    LOG(WARNING) << "cannot make " << fallback << ": " << strerror(errno);
    return cr_base::ScopedFD();
  }
  cr_base::ScopedFD folder = OpenPrivateFolder(fallback, &why);
  if (!folder)
    LOG(WARNING) << "refusing " << fallback << ": " << why;
  return folder;
}

}  // namespace os
