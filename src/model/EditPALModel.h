#ifndef MODEL_EDITPALMODEL_H_
#define MODEL_EDITPALMODEL_H_

#include <vector>

#include "model/EditItemModel.h"
#include "platform/base/json/json_object.h"

// The settings schema document "pal.json": {"configs": [entries...]}.
struct EditPALModel : public json::Object {
  EditPALModel();
  const char* GetClassName() const override { return "EditPALModel"; }

  std::vector<EditItemModel> configs;  // in document order
};

#endif  // MODEL_EDITPALMODEL_H_
