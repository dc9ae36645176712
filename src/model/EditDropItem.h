#ifndef MODEL_EDITDROPITEM_H_
#define MODEL_EDITDROPITEM_H_

#include <string>

#include "platform/base/json/json_object.h"

// One choice of a drop-down schema entry.
struct EditDropItem : public json::Object {
  EditDropItem();
  const char* GetClassName() const override { return "EditDropItem"; }

  std::wstring name;   // caption in the drop-down list
  std::wstring value;  // written as the setting's value when chosen
};

#endif  // MODEL_EDITDROPITEM_H_
