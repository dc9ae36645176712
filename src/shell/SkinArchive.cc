#include "shell/SkinArchive.h"

#include <optional>

#include "platform/base/strings/sys_string_conversions.h"
#include "platform/os/resource_table.h"
#include "platform/resource/resource_reader.h"

namespace {

constexpr char kSkinResourceType[] = "ZIPRES";
constexpr char kSkinResourceName[] = "IDR_ZIPRES";

}  // namespace

void InstallSkinArchive() {
  // The host UI library reads its resource settings from the same place.
  resource::SetType(resource::kZipInMemory);
  if (resource::GetType() != resource::kZipInMemory)
    return;
  // The program's resources (those of GetResourceDll) are in the resource table.
  std::optional<std::span<const uint8_t>> archive =
      os::FindResource(kSkinResourceType, kSkinResourceName);
  if (!archive || archive->empty())
    return;
  resource::InstallArchive(archive->data(), archive->size(), std::string());
}

std::string ReadSkinFile(const std::wstring& relative_name) {
  // Empty files count as missing, and the name as a path of its own is the
  // last resort (the game's own settings file may sit in the current folder).
  return resource::Read(cr_base::SysWideToUTF8(relative_name),
                        {.empty_is_missing = true, .current_folder_last = true})
      .value_or(std::string());
}
