#ifndef PLATFORM_UI_PAINT_MANAGER_H_
#define PLATFORM_UI_PAINT_MANAGER_H_

#include <minizip/unzip.h>

#include <cstdint>
#include <mutex>
#include <string>

// Opaque handle of the module that owns the program's resources.
using HINSTANCE = void*;

// The paint manager of the host UI library. For now it holds the process-wide
// resource settings: where layouts, images and data files come from.
class CPaintManagerUI {
 public:
  // Where resources are read from (SetResourceType).
  enum ResourceType {
    kResourceFile = 1,          // plain files under the resource path
    kResourceZipFile = 2,       // an archive file under the resource path
    kResourceModule = 3,        // the module's resources
    kResourceZipInMemory = 4,   // an archive held in memory
  };

  static void SetInstance(HINSTANCE instance);
  static HINSTANCE GetInstance();
  // The module holding the resources; the program's own module here.
  static HINSTANCE GetResourceDll();

  static void SetResourceType(int type);
  static int GetResourceType();

  // The folder resources are read from; stored with a trailing "/" unless
  // empty (the current folder).
  static void SetResourcePath(const std::string& path);
  static std::string GetResourcePath();

  // Installs the archive held in `size` bytes at `data` and keeps it open
  // (cached). The bytes are not copied: they must stay valid until Term or
  // the next SetResourceZip, as resources linked into the program do. False,
  // with nothing installed, when the bytes are not a readable archive.
  static bool SetResourceZip(const void* data, unsigned size,
                             const std::string& password = std::string());
  // Names an archive file under the resource path, opened for each read
  // (not cached).
  static void SetResourceZip(const std::string& zip_file_name,
                             const std::string& password = std::string());

  // The archive's name; non-empty while an archive is installed (a marker
  // for one held in memory).
  static std::string GetResourceZip();
  static std::string GetResourceZipPwd();
  static bool IsCachedResourceZip();
  // The open handle of a cached archive, else null. Use it only while
  // holding LockResourceZip: an unzFile has a current member and is not
  // safe for two readers at once.
  static unzFile GetResourceZipHandle();
  // Size in bytes of the cached archive, else 0.
  static uint64_t GetResourceZipSize();
  static std::unique_lock<std::recursive_mutex> LockResourceZip();

  // Closes the archive and forgets it.
  static void Term();
};

#endif  // PLATFORM_UI_PAINT_MANAGER_H_
