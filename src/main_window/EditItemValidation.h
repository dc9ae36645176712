#ifndef MAIN_WINDOW_EDITITEMVALIDATION_H_
#define MAIN_WINDOW_EDITITEMVALIDATION_H_

// The editor's rows check their text with the model's setting rules, which
// the command-line tool shares.
#include "model/SettingValidation.h"

namespace edit_item_validation = setting_validation;

#endif  // MAIN_WINDOW_EDITITEMVALIDATION_H_
