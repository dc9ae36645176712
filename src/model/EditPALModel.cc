/*
 * Binds the "configs" array, so the schema document parses into its entries.
 */
#include "model/EditPALModel.h"

EditPALModel::EditPALModel() { RegisterField("configs", &EditPALModel::configs); }
