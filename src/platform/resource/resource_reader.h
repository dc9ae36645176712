#ifndef PLATFORM_RESOURCE_RESOURCE_READER_H_
#define PLATFORM_RESOURCE_RESOURCE_READER_H_

#include <minizip/unzip.h>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

// The process-wide resource settings (where layouts, images and data files
// come from: a kind, a resource folder, an installed zip archive) and the one
// reader of resources by name. The host UI library's static resource
// functions and the shell's skin-file reader both forward here, so the data
// code can read skin files without the UI library. Thread-safe.
namespace resource {

// Where resources come from (the host's resource type).
enum Type {
  kFile = 1,          // plain files under the resource folder
  kZipFile = 2,       // an archive file under the resource folder
  kModule = 3,        // the module's resources
  kZipInMemory = 4,   // an archive held in memory
};

void SetType(int type);
int GetType();

// The folder plain files (and a named archive file) are read from; kept with
// a trailing "/" unless empty, which is the current folder.
void SetFolder(const std::string& folder);
std::string GetFolder();

// Installs the archive held in `size` bytes at `data` and keeps it open. The
// bytes are not copied: they must stay valid until CloseArchive or the next
// install. False, with nothing installed, when they are not a readable
// archive.
bool InstallArchive(const void* data, size_t size, const std::string& password);
// Names an archive file under the resource folder, opened for each read.
void InstallArchiveFile(const std::string& file_name, const std::string& password);
// Forgets the installed archive (closing it when held open).
void CloseArchive();

// The installed archive's name, non-empty while one is installed (a marker
// name for one held in memory), and its password.
std::string ArchiveName();
std::string ArchivePassword();
// True while an archive is held open in memory.
bool IsArchiveHeld();
// The held archive's handle (null when none) and size in bytes. Use the
// handle only while holding LockArchive: an unzFile has a current member
// and is not safe for two readers at once.
unzFile HeldArchive();
uint64_t HeldArchiveSize();
std::unique_lock<std::recursive_mutex> LockArchive();

// The rules in which readers of resources differ.
struct ReadRules {
  // An empty member or file counts as missing: the next source is tried.
  bool empty_is_missing = false;
  // Leading "/" are dropped: "/a.xml" names "a.xml" under the resource root.
  bool strip_leading_slashes = false;
  // Last of all, the name as a path of its own, relative to the current
  // folder. That folder is not the program's: a symbolic link there is not
  // followed, only a regular file of at most kMaxCurrentFolderFileSize bytes
  // is read, and one refused is skipped with a log line.
  bool current_folder_last = false;
};

// Plain resource files and archive files above this size are not read.
inline constexpr size_t kMaxResourceFileSize = 64u << 20;
inline constexpr size_t kMaxCurrentFolderFileSize = 1u << 20;

// Reads the resource `name` ("\" or "/" as separator) from the first source
// that has it:
//   1. with an archive installed, its member of that name (without regard to
//      ASCII case); without one, the file under the resource folder;
//   2. for a name the installed archive lacks, the file under the resource
//      folder, unless `current_folder_last` makes the current folder the
//      fallback;
//   3. with `current_folder_last`, the name as a path of its own (an unset
//      resource folder is the current folder and is read under these rules
//      only).
// Plain files are read only when they are regular files, never waiting on a
// FIFO or a device. Nullopt when no source has it. A member that is present
// but damaged, and a file that is present but refused, are logged.
std::optional<std::string> Read(std::string_view name, const ReadRules& rules);

}  // namespace resource

#endif  // PLATFORM_RESOURCE_RESOURCE_READER_H_
