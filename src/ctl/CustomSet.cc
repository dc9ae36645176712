/*
 * Works out the custom settings the panel would send and what a settings file does to them. The
 * schema comes from the skin's pal.json, and the remembered list plus the schema defaults forms
 * the starting set. A file's single OptionSettings line is parsed into pairs, merged over that
 * set, checked against the schema's rules and compared with it. Each step takes and returns lists,
 * so callers chain them in that order.
 */
#include "ctl/CustomSet.h"

#include <map>
#include <set>

#include "model/EditPALModel.h"
#include "model/LocalSettings.h"
#include "model/SettingValidation.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "shell/SkinArchive.h"

namespace {


// The value of the first pair with `key`, or nullopt when none has it (an
// empty value is still a value).
std::optional<std::wstring> ValueOf(const OptionSettingList& list, const std::wstring& key) {
  for (const OptionSetting& pair : list.settings()) {
    if (pair.key == key)
      return pair.value;
  }
  return std::nullopt;
}

}  // namespace

std::vector<EditItemModel> LoadSchema() {
  EditPALModel schema;
  schema.Parse(ReadSkinFile(L"pal.json"));
  return schema.configs;
}

OptionSettingList RememberedCustomSet(const std::vector<EditItemModel>& schema) {
  OptionSettingList set;
  LoadOptionSettings(&set, ReadSkinFile);
  for (const EditItemModel& entry : schema) {
    // A key the schema lists twice is added once, since the second lookup finds the default added
    // for the first.
    if (!ValueOf(set, entry.key))
      set.Set(OptionSetting{entry.key, entry.default_value});
  }
  return set;
}

bool ParseSettingsText(const std::string& text, OptionSettingList* pairs, std::string* error) {
  const std::vector<std::wstring> values = OptionSettingsLineValues(cr_base::SysUTF8ToWide(text));
  // More than one line is checked before none, so each case gets its own message.
  if (values.size() > 1) {
    *error = "文件中有不止一行 OptionSettings=，无法确定用哪一行";
    return false;
  }
  if (values.empty()) {
    *error = "文件中没有 OptionSettings=(...) 一行";
    return false;
  }
  const std::wstring& value = values.front();
  // The size check guards front and back; "()" passes here and is refused below if it yields no
  // pairs.
  if (value.size() < 2 || value.front() != L'(' || value.back() != L')') {
    *error = "OptionSettings 的取值须写在一对圆括号内";
    return false;
  }
  OptionSettingList parsed;
  parsed.ParseValue(value);
  if (parsed.empty()) {
    *error = "OptionSettings 中没有任何设置";
    return false;
  }
  *pairs = std::move(parsed);
  return true;
}

OptionSettingList MergeSettings(const OptionSettingList& base, const OptionSettingList& pairs) {
  OptionSettingList merged = base;
  for (const OptionSetting& pair : pairs.settings())
    merged.Set(pair);
  return merged;
}

std::vector<Refusal> CheckSettings(const std::vector<EditItemModel>& schema,
                                   const OptionSettingList& set) {
  // A key's rules are those of its first entry (both entries of a key that
  // stands twice take the same values).
  std::map<std::wstring, const EditItemModel*> entries;
  // emplace keeps an existing entry, which is what makes the first entry of a key win.
  for (const EditItemModel& entry : schema)
    entries.emplace(entry.key, &entry);
  std::vector<Refusal> refusals;
  for (const OptionSetting& pair : set.settings()) {
    const auto entry = entries.find(pair.key);
    // Keys outside the schema are never refused.
    if (entry == entries.end())
      continue;
    if (std::optional<std::wstring> reason = setting_validation::ValueProblem(*entry->second,
                                                                              pair.value))
      refusals.push_back(Refusal{pair.key, pair.value, std::move(*reason)});
  }
  return refusals;
}

std::vector<Change> Differences(const OptionSettingList& before, const OptionSettingList& after) {
  std::vector<Change> changes;
  std::set<std::wstring> seen;
  for (const OptionSetting& pair : after.settings()) {
    // Each key is judged once, by its first value in each list, even when it stands twice.
    if (!seen.insert(pair.key).second)
      continue;
    const std::wstring now = *ValueOf(after, pair.key);
    const std::optional<std::wstring> earlier = ValueOf(before, pair.key);
    // An absent earlier value never equals a present one, so a new key is always listed with
    // before absent; keys found only in `before` are never reported.
    if (earlier != now)
      changes.push_back(Change{pair.key, earlier, now});
  }
  return changes;
}
