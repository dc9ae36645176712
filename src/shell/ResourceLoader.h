#ifndef SHELL_RESOURCELOADER_H_
#define SHELL_RESOURCELOADER_H_

#include <atomic>
#include <memory>
#include <string>

#include "platform/base/lazy_instance.h"

// Keeper of the per-user data folder: at each start it removes the files
// there that were last written more than 30 days ago, on the File thread.
// One per process, made on first use and deleted at exit.
class ResourceLoader {
 public:
  static ResourceLoader* GetInstance();

  // Remembers `path` and starts the clean-up of that folder; a missing folder
  // is created instead (there is nothing to clean). Call on the UI thread,
  // once the named threads run.
  void InitWithPath(const std::wstring& path);

  // Any thread (not during InitWithPath): a clean-up that is running stops before its next entry, one
  // not yet started does nothing. The panel calls it when it shuts down, so
  // that a large folder never holds up the exit.
  void StopCleanUp();

  const std::wstring& path() const { return path_; }

 private:
  friend struct cr_base::DefaultSingletonTraits<ResourceLoader>;

  ResourceLoader() = default;
  ~ResourceLoader() = default;

  std::wstring path_;
  // Shared with the clean-up task of the last InitWithPath.
  std::shared_ptr<std::atomic<bool>> stop_;
};

#endif  // SHELL_RESOURCELOADER_H_
