#ifndef CTL_CUSTOMSET_H_
#define CTL_CUSTOMSET_H_

#include <optional>
#include <string>
#include <vector>

#include "model/EditItemModel.h"
#include "model/OptionSettingList.h"

// The custom settings set as the panel keeps it, and what a settings file
// given on the command line does to it.

// A value the settings rules refuse.
struct Refusal {
  std::wstring key;
  std::wstring value;
  std::wstring reason;
};

// One setting a new set changes: `before` is absent for a key the old set
// does not hold.
struct Change {
  std::wstring key;
  std::optional<std::wstring> before;
  std::wstring after;
};

// The schema entries of "pal.json" in the skin, in document order.
std::vector<EditItemModel> LoadSchema();

// What the panel's custom save would remember and send if the user changed
// nothing: the remembered list, then every schema key it lacks with the
// schema's default, in schema order (the editor's rows start from these).
OptionSettingList RememberedCustomSet(const std::vector<EditItemModel>& schema);

// The pairs of the one OptionSettings line of a settings file's text (UTF-8,
// a byte-order mark allowed): a game settings file, or any text with an
// "OptionSettings=(...)" line. False with `error` set when there is no such
// line, more than one, or one without pairs.
bool ParseSettingsText(const std::string& text, OptionSettingList* pairs, std::string* error);

// `base` with each pair of `pairs` set on it, in order: changed keys keep
// their place, new keys are appended.
OptionSettingList MergeSettings(const OptionSettingList& base, const OptionSettingList& pairs);

// Every value of `set` whose key the schema knows and whose value the
// schema's rules refuse, in list order. Keys the schema does not know are
// taken as they are.
std::vector<Refusal> CheckSettings(const std::vector<EditItemModel>& schema,
                                   const OptionSettingList& set);

// The settings `after` adds or changes against `before`, in `after`'s order.
std::vector<Change> Differences(const OptionSettingList& before, const OptionSettingList& after);

#endif  // CTL_CUSTOMSET_H_
