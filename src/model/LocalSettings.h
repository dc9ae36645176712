#ifndef MODEL_LOCALSETTINGS_H_
#define MODEL_LOCALSETTINGS_H_

#include <optional>

#include "model/SkinFileReader.h"
#include "platform/base/file_path.h"

class OptionSettingList;

// The panel's one remembered thing: the custom mode's option list, kept as
// the value text of OptionSettings in section /Script/Pal.PalGameWorldSettings
// of the profile file "VeDurAzazozEzavuv.ini".

// The file in the local settings folder (path service key 4), worked out
// afresh on each call; nullopt when that folder cannot be had.
std::optional<cr_base::FilePath> LocalSettingsPath();

// Fills `list` from the remembered value. Without one (first run, no key, a
// value of fewer than 3 characters, a file that is not a regular file of at
// most 1 MiB), falls back to the OptionSettings line of a game settings file
// "PalWorldSettings.ini" read with `read_skin_file`, which normally does not
// exist, leaving the list empty. First removes what an interrupted save left.
void LoadOptionSettings(OptionSettingList* list, const SkinFileReader& read_skin_file);

// Remembers `list` (its ToValueText), replacing the file atomically with mode
// 0600. True when written; a failure is logged and leaves the earlier file. A
// file there that cannot be read is moved aside and a fresh one written.
bool SaveOptionSettings(const OptionSettingList& list);

#endif  // MODEL_LOCALSETTINGS_H_
