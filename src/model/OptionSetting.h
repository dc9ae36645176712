#ifndef MODEL_OPTIONSETTING_H_
#define MODEL_OPTIONSETTING_H_

#include <string>

// One key=value pair of the game's OptionSettings line. The value is held in
// the exact form the settings text uses: "1.000000", "True", "All", or a
// string with its double quotes.
struct OptionSetting {
  std::wstring key;
  std::wstring value;

  bool operator==(const OptionSetting&) const = default;
};

#endif  // MODEL_OPTIONSETTING_H_
