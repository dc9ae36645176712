#ifndef MODEL_PRESETTEXT_H_
#define MODEL_PRESETTEXT_H_

#include <string>

#include "model/SkinFileReader.h"

// The preset settings text of `mode` (0 standard, 1 very high drop rate,
// 2 hardcore): the whole skin file "PalWorldSettings<mode + 1>.ini" as
// `read_skin_file` gives it, converted from UTF-8 and otherwise unchanged.
// Empty when the file is missing or the mode is not one of the three.
std::wstring LoadPresetText(int mode, const SkinFileReader& read_skin_file);

#endif  // MODEL_PRESETTEXT_H_
