#ifndef PLATFORM_BASE_PATH_SERVICE_H_
#define PLATFORM_BASE_PATH_SERVICE_H_

#include <string>

#include "platform/base/file_path.h"

namespace cr_base {

enum BasePathKey {
  FILE_EXE = 0,                // the running program (/proc/self/exe)
  DIR_EXE = 1,                 // its folder
  DIR_CURRENT = 2,             // the working folder
  DIR_TEMP = 3,                // $TMPDIR or /tmp
  DIR_LOCAL_APP_SETTINGS = 4,  // ($XDG_CONFIG_HOME or ~/.config) + "/" + app folder name, made 0700
  DIR_USER_DATA = 5,           // $XDG_DATA_HOME or ~/.local/share
  DIR_USER_STATE = 6,          // $XDG_STATE_HOME or ~/.local/state
};

// Well-known paths by key. Thread-safe.
class PathService {
 public:
  PathService() = delete;

  // False for an unknown key or when the path cannot be found (or, for
  // DIR_LOCAL_APP_SETTINGS, cannot be made).
  static bool Get(int key, FilePath* result);
  // Later Gets of `key` return `path` as given.
  static bool Override(int key, const FilePath& path);
  // Tests: drops an override.
  static void RemoveOverride(int key);

  // The folder DIR_LOCAL_APP_SETTINGS adds below the configuration home.
  static void SetAppFolderName(const std::string& name);
};

}  // namespace cr_base

#endif  // PLATFORM_BASE_PATH_SERVICE_H_
