#ifndef MODEL_OPTIONSETTINGLIST_H_
#define MODEL_OPTIONSETTINGLIST_H_

#include <string>
#include <vector>

#include "model/OptionSetting.h"

// The game's OptionSettings list in memory, in insertion order. Keys compare
// exactly; a key may occur more than once: lookups read its first occurrence,
// updates write every occurrence, so no stale copy is left for the game to read.
class OptionSettingList {
 public:
  // Reads a value text "(Key=Value,Key=Value,...)" and appends its pairs.
  // The enclosing parentheses are dropped and the rest is split at commas,
  // except commas inside a double-quoted value or inside a parenthesised
  // value such as "(Steam,Xbox,PS5,Mac)" (a quote or parenthesis that never
  // closes protects nothing). Each piece is split at its first "=", so a
  // value may hold "="; pieces without "=" are dropped.
  // What ToValueText composes reads back as the same pairs.
  // Returns false, changing nothing, for a text of fewer than 3 characters
  // or one that does not start with "(" and end with ")".
  bool ParseValue(const std::wstring& text);

  // The value of the first pair with `key`, or "" when there is none.
  std::wstring Find(const std::wstring& key) const;

  // Gives every pair with the same key the new value, or appends the pair
  // when the key is absent. Order and duplicates are kept.
  void Set(const OptionSetting& pair);

  // "(" + pairs as key=value joined by "," + ")". Values are written as held.
  std::wstring ToValueText() const;
  // "[/Script/Pal.PalGameWorldSettings]" CR LF "OptionSettings=" + the value
  // text; no line break at the end.
  std::wstring ToFileText() const;

  const std::vector<OptionSetting>& settings() const { return settings_; }
  bool empty() const { return settings_.empty(); }

 private:
  std::vector<OptionSetting> settings_;
};

// The values of the "OptionSettings=" lines of a game settings file, in file
// order, each line trimmed of blanks (a leading byte order mark is ignored).
// CR, LF and CR LF end lines.
std::vector<std::wstring> OptionSettingsLineValues(const std::wstring& file_text);

#endif  // MODEL_OPTIONSETTINGLIST_H_
