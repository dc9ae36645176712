/*
 * Keeps the process-wide resource settings in one never-freed Settings object behind a recursive
 * mutex, and reads resources by name from them. Each setter and getter takes the lock for its one
 * step. Read copies what it needs under the lock and reads a held in-memory archive while still
 * holding it, but reads named archive files and plain files after releasing it. Every install
 * first calls Forget, so a held archive is closed before it is replaced.
 */
#include "platform/resource/resource_reader.h"

#include <algorithm>

#include "platform/base/file_path.h"
#include "platform/base/logging.h"
#include "platform/os/regular_file.h"
#include "platform/resource/zip_memory_reader.h"

namespace resource {

namespace {

// Marker name of an archive held in memory.
constexpr char kMemoryArchiveName[] = "[memory]";

// archive is set only by InstallArchive, together with archive_size; InstallArchiveFile leaves it
// null and keeps just the name and password.
struct Settings {
  // Recursive, so a thread already holding LockArchive can still call the getters here without
  // deadlocking.
  std::recursive_mutex lock;
  int type = kFile;
  std::string folder;
  std::string archive_name;
  std::string archive_password;
  unzFile archive = nullptr;  // held open; null for a named archive file
  uint64_t archive_size = 0;
};

// Never destroyed: code running at exit may still ask.
Settings& TheSettings() {
  static Settings* settings = new Settings;
  return *settings;
}

// Clears the installed archive only; type and folder are kept.
void Forget(Settings& settings) {
  if (settings.archive) unzClose(settings.archive);
  settings.archive = nullptr;
  settings.archive_size = 0;
  settings.archive_name.clear();
  settings.archive_password.clear();
}

const char* PasswordOrNull(const std::string& password) {
  return password.empty() ? nullptr : password.c_str();
}

// The member `name` of an open archive; nullopt when it is not there or is
// damaged (logged).
std::optional<std::string> ReadMember(unzFile archive, uint64_t archive_size,
                                      const std::string& password, const std::string& name) {
  if (!LocateZipMember(archive, name)) return std::nullopt;
  std::optional<std::string> bytes =
      ExtractCurrentZipMember(archive, archive_size, PasswordOrNull(password));
  if (!bytes) LOG(WARNING) << "resource \"" << name << "\" is in the archive but cannot be read";
  return bytes;
}

// A plain file; nullopt when it is missing, or (logged) refused or unreadable.
std::optional<std::string> ReadPlainFile(const std::string& path, size_t max_size,
                                         os::LinkPolicy links) {
  os::RegularFileRead file = os::ReadRegularFile(cr_base::FilePath(path), max_size, links);
  if (file.ok()) return std::move(file.bytes);
  if (file.status != os::RegularFileRead::kMissing)
    LOG(WARNING) << "not reading " << path << ": " << file.Describe();
  return std::nullopt;
}

// The member `name` of the archive file at `path`, opened for this read.
std::optional<std::string> ReadMemberOfFile(const std::string& path, const std::string& password,
                                            const std::string& name) {
  // The whole archive file is loaded, up to kMaxResourceFileSize bytes, and opened over those
  // bytes, which stay alive until after the unzClose below.
  const std::optional<std::string> archive =
      ReadPlainFile(path, kMaxResourceFileSize, os::LinkPolicy::kFollow);
  if (!archive) return std::nullopt;
  unzFile zip = OpenZipFromMemory(archive->data(), archive->size());
  if (!zip) {
    LOG(WARNING) << "resource archive " << path << " is not a readable zip archive";
    return std::nullopt;
  }
  std::optional<std::string> bytes = ReadMember(zip, archive->size(), password, name);
  unzClose(zip);
  return bytes;
}

}  // namespace

void SetType(int type) {
  Settings& settings = TheSettings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  settings.type = type;
}

int GetType() {
  Settings& settings = TheSettings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  return settings.type;
}

void SetFolder(const std::string& folder) {
  Settings& settings = TheSettings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  settings.folder = folder;
  // For example "skins" becomes "skins/", so folder + name joins cleanly; an empty folder stays
  // empty and names the current folder.
  if (!settings.folder.empty() && settings.folder.back() != '/') settings.folder += '/';
}

std::string GetFolder() {
  Settings& settings = TheSettings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  return settings.folder;
}

bool InstallArchive(const void* data, size_t size, const std::string& password) {
  Settings& settings = TheSettings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  // The old archive is dropped before the new bytes are checked, so a failed install leaves
  // nothing installed.
  Forget(settings);
  unzFile archive = OpenZipFromMemory(data, size);
  if (!archive) {
    LOG(WARNING) << "resource archive in memory (" << size
                 << " bytes) is not a readable zip archive";
    return false;
  }
  settings.archive = archive;
  settings.archive_size = size;
  settings.archive_name = kMemoryArchiveName;
  settings.archive_password = password;
  return true;
}

void InstallArchiveFile(const std::string& file_name, const std::string& password) {
  Settings& settings = TheSettings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  Forget(settings);
  settings.archive_name = file_name;
  settings.archive_password = password;
}

void CloseArchive() {
  Settings& settings = TheSettings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  Forget(settings);
}

std::string ArchiveName() {
  Settings& settings = TheSettings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  return settings.archive_name;
}

std::string ArchivePassword() {
  Settings& settings = TheSettings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  return settings.archive_password;
}

bool IsArchiveHeld() {
  Settings& settings = TheSettings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  return settings.archive != nullptr;
}

unzFile HeldArchive() {
  Settings& settings = TheSettings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  return settings.archive;
}

uint64_t HeldArchiveSize() {
  Settings& settings = TheSettings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  return settings.archive_size;
}

std::unique_lock<std::recursive_mutex> LockArchive() {
  return std::unique_lock<std::recursive_mutex>(TheSettings().lock);
}

std::optional<std::string> Read(std::string_view raw_name, const ReadRules& rules) {
  std::string name(raw_name);
  std::replace(name.begin(), name.end(), '\\', '/');
  // For example "//a.xml" becomes "a.xml"; a name made only of slashes becomes empty and is
  // refused below.
  if (rules.strip_leading_slashes) name.erase(0, name.find_first_not_of('/'));
  if (name.empty()) return std::nullopt;
  // Decides whether a source's answer ends the search: under empty_is_missing an empty member or
  // file counts as missing and the next source is tried.
  const auto usable = [&](const std::optional<std::string>& bytes) {
    return bytes && !(rules.empty_is_missing && bytes->empty());
  };

  std::optional<std::string> bytes;
  std::string folder;
  std::string archive_file;
  std::string password;
  bool archive_installed = false;
  {
    Settings& settings = TheSettings();
    std::lock_guard<std::recursive_mutex> hold(settings.lock);
    folder = settings.folder;
    password = settings.archive_password;
    archive_installed = !settings.archive_name.empty();
    // The held handle is used under the lock because it keeps a current member; for a named
    // archive file only the path is built here, and the file is read after the lock is released.
    if (settings.archive)
      bytes = ReadMember(settings.archive, settings.archive_size, password, name);
    else if (archive_installed)
      archive_file = folder + settings.archive_name;
  }
  if (!archive_file.empty()) bytes = ReadMemberOfFile(archive_file, password, name);
  if (usable(bytes)) return bytes;

  // The folder is skipped when an archive is installed under current_folder_last, or when the
  // folder is unset under current_folder_last, since step three then reads the same path with
  // stricter rules. For example, with folder "" and current_folder_last, only the archive and then
  // "a.xml" as a plain path are tried.
  const bool folder_is_fallback = !archive_installed || !rules.current_folder_last;
  const bool folder_is_current = folder.empty() && rules.current_folder_last;
  if (folder_is_fallback && !folder_is_current) {
    bytes = ReadPlainFile(folder + name, kMaxResourceFileSize, os::LinkPolicy::kFollow);
    if (usable(bytes)) return bytes;
  }
  if (rules.current_folder_last) {
    // The current folder gets the smaller size limit, and a symbolic link there is not followed.
    bytes = ReadPlainFile(name, kMaxCurrentFolderFileSize, os::LinkPolicy::kNoFollow);
    if (usable(bytes)) return bytes;
  }
  return std::nullopt;
}

}  // namespace resource
