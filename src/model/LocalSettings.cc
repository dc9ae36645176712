/*
 * Keeps the custom option list in a local profile file and reads it back. LoadOptionSettings tries
 * the remembered profile value first and, when that gives nothing usable, falls back to the game's
 * own settings-file format read from the skin. SaveOptionSettings writes the list's value text
 * under the same section and key, so the next load reads what was saved.
 */
#include "model/LocalSettings.h"

#include "model/OptionSettingList.h"
#include "platform/base/logging.h"
#include "platform/base/path_service.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/os/private_profile.h"

namespace {

constexpr char kLocalSettingsFileName[] = "VeDurAzazozEzavuv.ini";
constexpr char kSection[] = "/Script/Pal.PalGameWorldSettings";
constexpr char kKey[] = "OptionSettings";
constexpr wchar_t kGameSettingsFileName[] = L"PalWorldSettings.ini";

// The value of the first OptionSettings line of a game settings file, or the
// whole text when it has no such line.
std::wstring OptionSettingsValueOf(const std::wstring& file_text) {
  std::vector<std::wstring> values = OptionSettingsLineValues(file_text);
  // A text without an OptionSettings line is tried whole, so a bare value text such as "(A=1)"
  // still parses.
  return values.empty() ? file_text : values.front();
}

}  // namespace

std::optional<cr_base::FilePath> LocalSettingsPath() {
  cr_base::FilePath folder;
  if (!cr_base::PathService::Get(cr_base::DIR_LOCAL_APP_SETTINGS, &folder)) return std::nullopt;
  return folder.Append(kLocalSettingsFileName);
}

void LoadOptionSettings(OptionSettingList* list, const SkinFileReader& read_skin_file) {
  if (const auto path = LocalSettingsPath()) {
    // Runs before the read, so the value read is what the last completed save left.
    os::RemoveInterruptedProfileWrites(*path);
    const std::string value = os::GetPrivateProfileString(kSection, kKey, "", *path);
    // A missing or malformed value makes ParseValue return false without touching the list, so the
    // fallback below still runs.
    if (list->ParseValue(cr_base::SysUTF8ToWide(value))) return;
  } else {
    LOG(WARNING) << "no folder for the local settings file; starting from the defaults";
  }
  // The game's own file format: the pairs are on the OptionSettings line.
  const std::string game_file = read_skin_file(kGameSettingsFileName);
  // The result of this parse is not checked: when the game file is absent or malformed, the list
  // stays as it was.
  list->ParseValue(OptionSettingsValueOf(cr_base::SysUTF8ToWide(game_file)));
}

bool SaveOptionSettings(const OptionSettingList& list) {
  const auto path = LocalSettingsPath();
  if (!path) {
    LOG(WARNING) << "no folder for the local settings file; the custom settings are not remembered";
    return false;
  }
  // The value text is stored as UTF-8, matching the SysUTF8ToWide conversion on load.
  return os::WritePrivateProfileString(kSection, kKey, cr_base::SysWideToUTF8(list.ToValueText()),
                                       *path);
}
