#ifndef MODEL_OPTIONSETTINGLIST_H_
#define MODEL_OPTIONSETTINGLIST_H_

#include <string>
#include <vector>

#include "model/OptionSetting.h"

// The game's OptionSettings list in memory, in insertion order. Keys compare
// exactly; a key may occur more than once, and lookups and updates act on
// its first occurrence.
class OptionSettingList {
 public:
  // Reads a value text "(Key=Value,Key=Value,...)" and appends its pairs.
  // The first and last characters (the parentheses) are dropped and the rest
  // is split at commas, except commas inside a double-quoted value or inside
  // a parenthesised value such as "(Steam,Xbox,PS5,Mac)" (a quote or
  // parenthesis that never closes protects nothing). Each piece is split at
  // its first "=", so a value may hold "="; pieces without "=" are dropped.
  // What ToValueText composes reads back as the same pairs.
  // Returns false, changing nothing, for a text of fewer than 3 characters.
  bool ParseValue(const std::wstring& text);

  // The value of the first pair with `key`, or "" when there is none.
  std::wstring Find(const std::wstring& key) const;

  // Gives the first pair with the same key the new value, or appends it.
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

#endif  // MODEL_OPTIONSETTINGLIST_H_
