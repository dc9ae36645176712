#ifndef CUSTOM_CONTROL_ATTRIBUTETABLE_H_
#define CUSTOM_CONTROL_ATTRIBUTETABLE_H_

#include <span>
#include <string_view>

#include "platform/ui/attribute_util.h"

// Attribute dispatch of the decorated controls: an ordered table of rows,
// each naming an attribute, how its name is compared, what it stores and
// whether the host class sees the attribute afterwards. The first row whose
// name matches decides.
namespace attribute_table {

enum class NameMatch {
  kExact,       // "roundcorner" only
  kIgnoreCase,  // "bkblur", "BkBlur", "BKBLUR"
};

template <class Target>
struct Row {
  const wchar_t* name;
  NameMatch match;
  // True when the attribute goes on to the style and the host class after
  // it was stored.
  bool forward;
  void (*apply)(Target& target, std::wstring_view value);
};

inline bool Matches(std::wstring_view row_name, NameMatch match,
                    std::wstring_view name) {
  return match == NameMatch::kExact ? row_name == name
                                    : ui::EqualsNoCase(row_name, name);
}

// The first row matching `name`, null when none does.
template <class Target>
const Row<Target>* Find(std::span<const Row<Target>> rows,
                        std::wstring_view name) {
  for (const Row<Target>& row : rows) {
    if (Matches(row.name, row.match, name))
      return &row;
  }
  return nullptr;
}

// Applies `name` to `target` through the table. True when the attribute is
// to be passed on (a forwarding row, or a name no row knows).
template <class Target>
bool Apply(std::span<const Row<Target>> rows, Target& target,
           std::wstring_view name, std::wstring_view value) {
  const Row<Target>* row = Find(rows, name);
  if (!row)
    return true;
  row->apply(target, value);
  return row->forward;
}

}  // namespace attribute_table

#endif  // CUSTOM_CONTROL_ATTRIBUTETABLE_H_
