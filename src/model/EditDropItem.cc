/*
 * Maps the JSON members "name" and "value" onto one drop-down choice.
 */
#include "model/EditDropItem.h"

EditDropItem::EditDropItem() {
  RegisterField("name", &EditDropItem::name);
  RegisterField("value", &EditDropItem::value);
}
