/*
 * Declares a combo box wrapper that is also an ObservableCombo, so casts to either wrapper type
 * succeed on it.
 */
#ifndef CUSTOM_CONTROL_OBSERVABLECOMBOBOX_H_
#define CUSTOM_CONTROL_OBSERVABLECOMBOBOX_H_

#include "custom_control/ObservableCombo.h"
#include "platform/ui/combo_ui.h"

namespace observable_util {

// A combo box's wrapper.
class ObservableComboBox : public ObservableCombo {
 public:
  explicit ObservableComboBox(CComboBoxUI* combo) : ObservableCombo(combo) {}
};

}  // namespace observable_util

#endif  // CUSTOM_CONTROL_OBSERVABLECOMBOBOX_H_
