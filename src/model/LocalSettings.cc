#include "model/LocalSettings.h"

#include <string_view>

#include "model/OptionSettingList.h"
#include "platform/base/logging.h"
#include "platform/base/path_service.h"
#include "platform/base/strings/string_util.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/os/private_profile.h"

namespace {

constexpr char kLocalSettingsFileName[] = "VeDurAzazozEzavuv.ini";
constexpr char kSection[] = "/Script/Pal.PalGameWorldSettings";
constexpr char kKey[] = "OptionSettings";
constexpr wchar_t kGameSettingsFileName[] = L"PalWorldSettings.ini";
constexpr wchar_t kOptionSettingsLinePrefix[] = L"OptionSettings=";

// The value of the OptionSettings line of a game settings file, or the whole
// text when it has no such line.
std::wstring OptionSettingsValueOf(const std::wstring& file_text) {
  const std::wstring_view prefix = kOptionSettingsLinePrefix;
  size_t start = 0;
  while (start < file_text.size()) {
    size_t end = file_text.find_first_of(L"\r\n", start);
    if (end == std::wstring::npos) end = file_text.size();
    std::wstring line;
    cr_base::TrimWhitespace(file_text.substr(start, end - start), cr_base::TRIM_ALL, &line);
    if (cr_base::StartsWith(line, prefix)) return line.substr(prefix.size());
    start = end + 1;
  }
  return file_text;
}

}  // namespace

std::optional<cr_base::FilePath> LocalSettingsPath() {
  cr_base::FilePath folder;
  if (!cr_base::PathService::Get(cr_base::DIR_LOCAL_APP_SETTINGS, &folder)) return std::nullopt;
  return folder.Append(kLocalSettingsFileName);
}

void LoadOptionSettings(OptionSettingList* list, const SkinFileReader& read_skin_file) {
  if (const auto path = LocalSettingsPath()) {
    os::RemoveInterruptedProfileWrites(*path);
    const std::string value = os::GetPrivateProfileString(kSection, kKey, "", *path);
    if (list->ParseValue(cr_base::SysUTF8ToWide(value))) return;
  } else {
    LOG(WARNING) << "no folder for the local settings file; starting from the defaults";
  }
  // The game's own file format: the pairs are on the OptionSettings line.
  const std::string game_file = read_skin_file(kGameSettingsFileName);
  list->ParseValue(OptionSettingsValueOf(cr_base::SysUTF8ToWide(game_file)));
}

bool SaveOptionSettings(const OptionSettingList& list) {
  const auto path = LocalSettingsPath();
  if (!path) {
    LOG(WARNING) << "no folder for the local settings file; the custom settings are not remembered";
    return false;
  }
  return os::WritePrivateProfileString(kSection, kKey, cr_base::SysWideToUTF8(list.ToValueText()),
                                       *path);
}
