#ifndef MODEL_EDITITEMMODEL_H_
#define MODEL_EDITITEMMODEL_H_

#include <string>
#include <vector>

#include "model/EditDropItem.h"
#include "platform/base/json/json_object.h"

// One entry of the settings schema "pal.json": one key of the game's
// OptionSettings line and how the editor shows it.
struct EditItemModel : public json::Object {
  EditItemModel();
  const char* GetClassName() const override { return "EditItemModel"; }

  std::wstring name;                      // caption of the editor row
  std::wstring key;                       // OptionSettings key, case-sensitive
  std::wstring allowed_range;             // "" or "<min>-<max>", text rows only
  std::wstring default_value;             // in the settings text's own form ("1.000000", "\"\"")
  int type = 0;                           // an EditItemType
  bool is_string = false;                 // the value is written inside double quotes
  std::vector<EditDropItem> drop_values;  // drop-down choices in display order
};

#endif  // MODEL_EDITITEMMODEL_H_
