#include "shell/ResourceLoader.h"

#include <dirent.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "PublicModel/threads/BelvoThread.h"
#include "platform/base/file_path.h"
#include "platform/base/file_util.h"
#include "platform/base/location.h"
#include "platform/base/logging.h"
#include "platform/base/path_service.h"
#include "platform/base/scoped_fd.h"
#include "platform/base/time.h"

namespace {

constexpr int kMaxAgeInDays = 30;

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};
using ScopedDir = std::unique_ptr<DIR, DirCloser>;

// The real path of `folder` (symbolic links and all) when it is strictly
// inside the user's data home; empty otherwise. A data folder that is, or
// links to, anything else (the home folder, the data home itself, another
// disk) is never cleaned: the clean-up deletes files, and must not do so
// outside its own.
cr_base::FilePath RealPathInsideDataHome(const cr_base::FilePath& folder) {
  cr_base::FilePath data_home;
  cr_base::FilePath real_data_home;
  cr_base::FilePath real_folder;
  if (!cr_base::PathService::Get(cr_base::DIR_USER_DATA, &data_home) ||
      !file_util::NormalizeFilePath(data_home, &real_data_home)) {
    LOG(WARNING) << "ResourceLoader: no data home to check " << folder.value()
                 << " against; not cleaning it";
    return cr_base::FilePath();
  }
  if (!file_util::NormalizeFilePath(folder, &real_folder)) {
    LOG(WARNING) << "ResourceLoader: cannot resolve " << folder.value()
                 << "; not cleaning it";
    return cr_base::FilePath();
  }
  if (!real_data_home.IsParent(real_folder)) {
    LOG(WARNING) << "ResourceLoader: " << folder.value() << " resolves to "
                 << real_folder.value() << ", which is not inside "
                 << real_data_home.value() << "; not cleaning it";
    return cr_base::FilePath();
  }
  return real_folder;
}

// Opens the folder `name` inside `parent` (or the path `name` when `parent`
// is AT_FDCWD) for reading, never through a link, and only when it is still
// the folder `expected` describes (same device and inode): a folder swapped
// between the look and the open is left alone.
ScopedDir OpenFolder(int parent, const char* name, const struct stat& expected) {
  cr_base::ScopedFD fd(openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat opened;
  if (!fd || fstat(fd.get(), &opened) != 0 || opened.st_dev != expected.st_dev ||
      opened.st_ino != expected.st_ino) {
    return nullptr;
  }
  ScopedDir dir(fdopendir(fd.get()));
  if (dir)
    fd.release();  // the folder stream owns it now
  return dir;
}

// Deletes the regular files below `folder` last written more than 30 whole
// days ago. Every look and every deletion is made relative to an open folder
// handle, so a folder renamed or replaced by a link during the walk never
// leads it elsewhere; links are never followed, folders never deleted, and
// the walk stays on the data folder's file system. Stops before the next
// entry once `stop` is set.
void CleanUpFolder(const cr_base::FilePath& folder, const std::atomic<bool>& stop) {
  const cr_base::FilePath real_folder = RealPathInsideDataHome(folder);
  struct stat root;
  if (real_folder.empty() || lstat(real_folder.value().c_str(), &root) != 0)
    return;
  struct OpenLevel {
    ScopedDir dir;
    std::string path;  // for the log only
  };
  std::vector<OpenLevel> levels;
  if (ScopedDir dir = OpenFolder(AT_FDCWD, real_folder.value().c_str(), root))
    levels.push_back({std::move(dir), folder.value()});

  const cr_base::Time now = cr_base::Time::Now();
  while (!levels.empty()) {
    if (stop.load(std::memory_order_relaxed)) {
      LOG(INFO) << "ResourceLoader: clean-up of " << folder.value() << " stopped";
      return;
    }
    OpenLevel& level = levels.back();
    const dirent* entry = readdir(level.dir.get());
    if (!entry) {
      levels.pop_back();
      continue;
    }
    const char* name = entry->d_name;
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0)
      continue;
    const int parent = dirfd(level.dir.get());
    struct stat info;
    if (fstatat(parent, name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        info.st_dev != root.st_dev) {
      continue;  // gone meanwhile, or another file system mounted here
    }
    std::string path = level.path + "/" + name;
    if (S_ISDIR(info.st_mode)) {
      // A folder that cannot be opened (no right to, out of descriptors) is
      // skipped with all it holds.
      if (ScopedDir dir = OpenFolder(parent, name, info))
        levels.push_back({std::move(dir), std::move(path)});
      continue;
    }
    if (!S_ISREG(info.st_mode))
      continue;
    const cr_base::Time written = cr_base::Time::FromFileTime(info.st_mtim);
    if ((now - written).InDays() <= kMaxAgeInDays)
      continue;
    LOG_AT(logging::LOG_INFO, "ResourceLoader.cc", 120)
        << "ResourceLoader: file " << path << " over 30 days, will delete.";
    // A file that cannot be deleted stays until the next start.
    unlinkat(parent, name, 0);
  }
}

}  // namespace

// static
ResourceLoader* ResourceLoader::GetInstance() {
  return cr_base::Singleton<ResourceLoader>::get();
}

void ResourceLoader::InitWithPath(const std::wstring& path) {
  path_ = path;
  const cr_base::FilePath folder = cr_base::FilePath::FromWStringHack(path);
  if (file_util::PathExists(folder)) {
    // The task keeps its own copy of the path and of the stop flag, so it
    // does not depend on this object, which the at-exit manager deletes.
    stop_ = std::make_shared<std::atomic<bool>>(false);
    BelvoThread::PostTaskToThread(
        BelvoThread::File,
        tracked_objects::Location("ResourceLoader::InitWithPath", __FILE__, 92,
                                  nullptr),
        [folder, stop = stop_] { CleanUpFolder(folder, *stop); });
  } else if (!file_util::CreateDirectory(folder)) {
    LOG(WARNING) << "ResourceLoader: cannot create the data folder "
                 << folder.value();
  }
}

void ResourceLoader::StopCleanUp() {
  if (stop_)
    stop_->store(true);
}
