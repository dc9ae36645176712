#include "shell/ResourceLoader.h"

#include <sys/stat.h>
#include <unistd.h>

#include "PublicModel/threads/BelvoThread.h"
#include "platform/base/file_enumerator.h"
#include "platform/base/file_path.h"
#include "platform/base/file_util.h"
#include "platform/base/location.h"
#include "platform/base/logging.h"
#include "platform/base/path_service.h"
#include "platform/base/time.h"

namespace {

constexpr int kMaxAgeInDays = 30;

// True when `folder` resolves (symbolic links and all) to a place strictly
// inside the user's data home. A data folder that is, or links to, anything
// else (the home folder, the data home itself, another disk) is never
// cleaned: the clean-up deletes files, and must not do so outside its own.
bool ResolvesInsideDataHome(const cr_base::FilePath& folder) {
  cr_base::FilePath data_home;
  cr_base::FilePath real_data_home;
  cr_base::FilePath real_folder;
  if (!cr_base::PathService::Get(cr_base::DIR_USER_DATA, &data_home) ||
      !file_util::NormalizeFilePath(data_home, &real_data_home)) {
    LOG(WARNING) << "ResourceLoader: no data home to check " << folder.value()
                 << " against; not cleaning it";
    return false;
  }
  if (!file_util::NormalizeFilePath(folder, &real_folder)) {
    LOG(WARNING) << "ResourceLoader: cannot resolve " << folder.value()
                 << "; not cleaning it";
    return false;
  }
  if (!real_data_home.IsParent(real_folder)) {
    LOG(WARNING) << "ResourceLoader: " << folder.value() << " resolves to "
                 << real_folder.value() << ", which is not inside "
                 << real_data_home.value() << "; not cleaning it";
    return false;
  }
  return true;
}

// Deletes the regular files below `folder` last written more than 30 whole
// days ago. The walk never follows symbolic links (they are not even
// reported) and never deletes a folder.
void CleanUpFolder(const cr_base::FilePath& folder) {
  if (!ResolvesInsideDataHome(folder))
    return;
  const cr_base::Time now = cr_base::Time::Now();
  cr_base::FileEnumerator files(folder, true, cr_base::FileEnumerator::FILES);
  for (cr_base::FilePath file = files.Next(); !file.empty(); file = files.Next()) {
    cr_base::FileEnumerator::FindInfo info;
    files.GetFindInfo(&info);
    if (!S_ISREG(info.stat.st_mode))
      continue;
    const cr_base::Time written = cr_base::Time::FromFileTime(info.stat.st_mtim);
    if ((now - written).InDays() <= kMaxAgeInDays)
      continue;
    LOG_AT(logging::LOG_INFO, "ResourceLoader.cc", 120)
        << "ResourceLoader: file " << file.value() << " over 30 days, will delete.";
    // A file that cannot be deleted stays until the next start.
    unlink(file.value().c_str());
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
    // The task keeps its own copy of the path, so it does not depend on this
    // object, which the at-exit manager deletes.
    BelvoThread::PostTaskToThread(
        BelvoThread::File,
        tracked_objects::Location("ResourceLoader::InitWithPath", __FILE__, 92,
                                  nullptr),
        [folder] { CleanUpFolder(folder); });
  } else if (!file_util::CreateDirectory(folder)) {
    LOG(WARNING) << "ResourceLoader: cannot create the data folder "
                 << folder.value();
  }
}
