#include "shell/SkinArchive.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <optional>

#include "platform/base/file_path.h"
#include "platform/base/file_util.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/os/resource_table.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/zip_memory_reader.h"

namespace {

constexpr char kSkinResourceType[] = "ZIPRES";
constexpr char kSkinResourceName[] = "IDR_ZIPRES";

// The whole plain file, or an empty string when it is missing, empty or
// cannot be read in full.
std::string ReadWholeFile(const std::string& path) {
  // A missing file is the usual case, not a fault worth a log line.
  const cr_base::FilePath file(path);
  std::string contents;
  if (path.empty() || !file_util::PathExists(file) ||
      !file_util::ReadFileToString(file, &contents))
    return std::string();
  return contents;
}

// The bytes of member `name`; nullopt when it is missing, empty or damaged.
std::optional<std::string> ReadMember(unzFile zip, uint64_t archive_size,
                                      const std::string& name,
                                      const std::string& password) {
  if (!ui::LocateZipMember(zip, name))
    return std::nullopt;
  std::optional<std::string> contents = ui::ExtractCurrentZipMember(
      zip, archive_size, password.empty() ? nullptr : password.c_str());
  if (!contents || contents->empty())
    return std::nullopt;
  return contents;
}

// Reads member `name` from the archive the host library names: its open
// handle when it holds one, else the archive file under its resource folder,
// opened for this read only.
std::optional<std::string> ReadFromInstalledArchive(const std::string& name) {
  std::string archive_path;
  std::string password;
  {
    auto hold = CPaintManagerUI::LockResourceZip();
    password = CPaintManagerUI::GetResourceZipPwd();
    if (CPaintManagerUI::IsCachedResourceZip()) {
      return ReadMember(CPaintManagerUI::GetResourceZipHandle(),
                        CPaintManagerUI::GetResourceZipSize(), name, password);
    }
    archive_path =
        CPaintManagerUI::GetResourcePath() + CPaintManagerUI::GetResourceZip();
  }
  std::error_code error;
  const uint64_t archive_size = std::filesystem::file_size(archive_path, error);
  if (error)
    return std::nullopt;
  unzFile zip = unzOpen64(archive_path.c_str());
  if (!zip)
    return std::nullopt;
  std::optional<std::string> contents = ReadMember(zip, archive_size, name, password);
  unzClose(zip);
  return contents;
}

}  // namespace

void InstallSkinArchive() {
  CPaintManagerUI::SetResourceType(CPaintManagerUI::kResourceZipInMemory);
  if (CPaintManagerUI::GetResourceType() != CPaintManagerUI::kResourceZipInMemory)
    return;
  // The program's resources (those of GetResourceDll) are in the resource table.
  std::optional<std::span<const uint8_t>> archive =
      os::FindResource(kSkinResourceType, kSkinResourceName);
  if (!archive || archive->empty() || archive->size() > UINT_MAX)
    return;
  CPaintManagerUI::SetResourceZip(archive->data(),
                                  static_cast<unsigned>(archive->size()));
}

std::string ReadSkinFile(const std::wstring& relative_name) {
  std::string name = cr_base::SysWideToUTF8(relative_name);
  std::replace(name.begin(), name.end(), '\\', '/');
  if (name.empty())
    return std::string();

  if (CPaintManagerUI::GetResourceZip().empty()) {
    std::string contents = ReadWholeFile(CPaintManagerUI::GetResourcePath() + name);
    if (!contents.empty())
      return contents;
  } else if (std::optional<std::string> contents = ReadFromInstalledArchive(name)) {
    return std::move(*contents);
  }
  // Last, the name as a path of its own (relative to the current folder).
  return ReadWholeFile(name);
}
