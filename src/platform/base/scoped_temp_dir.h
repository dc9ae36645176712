#ifndef PLATFORM_BASE_SCOPED_TEMP_DIR_H_
#define PLATFORM_BASE_SCOPED_TEMP_DIR_H_

#include "platform/base/file_path.h"

namespace cr_base {

// A fresh folder that is removed, with its contents, when this object goes.
// Mostly for tests.
class ScopedTempDir {
 public:
  ScopedTempDir() = default;
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  // Makes a new folder (mode 0700) below DIR_TEMP.
  bool CreateUniqueTempDir();
  // Removes the folder now. True when it is gone.
  bool Delete();

  const FilePath& path() const { return path_; }
  bool IsValid() const { return !path_.empty(); }

 private:
  FilePath path_;
};

}  // namespace cr_base

#endif  // PLATFORM_BASE_SCOPED_TEMP_DIR_H_
