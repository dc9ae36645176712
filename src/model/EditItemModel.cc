/*
 * Binds each schema entry member to its JSON key, so parsing a pal.json entry fills the struct.
 */
#include "model/EditItemModel.h"

EditItemModel::EditItemModel() {
  RegisterField("name", &EditItemModel::name);
  RegisterField("key", &EditItemModel::key);
  RegisterField("allowed_range", &EditItemModel::allowed_range);
  RegisterField("default_value", &EditItemModel::default_value);
  RegisterField("type", &EditItemModel::type);
  RegisterField("is_string", &EditItemModel::is_string);
  // Nested drop-down choices are read through EditDropItem's own registered fields.
  RegisterField("drop_values", &EditItemModel::drop_values);
}
