#include "model/PresetText.h"

#include "platform/base/strings/stringprintf.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "shell/SkinArchive.h"

std::wstring LoadPresetText(int mode) {
  if (mode < 0 || mode > 2) return std::wstring();
  return cr_base::SysUTF8ToWide(
      ReadSkinFile(cr_base::StringPrintf(L"PalWorldSettings%d.ini", mode + 1)));
}
