/*
 * Reads the preset settings file for a mode number from the skin.
 */
#include "model/PresetText.h"

#include "platform/base/strings/stringprintf.h"
#include "platform/base/strings/sys_string_conversions.h"

std::wstring LoadPresetText(int mode, const SkinFileReader& read_skin_file) {
  if (mode < 0 || mode > 2) return std::wstring();
  // The file name is shifted by one: mode 0 reads PalWorldSettings1.ini, mode 2 reads
  // PalWorldSettings3.ini.
  return cr_base::SysUTF8ToWide(
      read_skin_file(cr_base::StringPrintf(L"PalWorldSettings%d.ini", mode + 1)));
}
