/*
 * Declares a combo wrapper that adds nothing to ObservableControl beyond its type.
 */
#ifndef CUSTOM_CONTROL_OBSERVABLECOMBO_H_
#define CUSTOM_CONTROL_OBSERVABLECOMBO_H_

#include "custom_control/ObservableControl.h"
#include "platform/ui/combo_ui.h"

namespace observable_util {

// A combo's wrapper.
class ObservableCombo : public ObservableControl {
 public:
  // The base constructor subscribes to the combo's sources when the pointer is non-null.
  explicit ObservableCombo(CComboUI* combo) : ObservableControl(combo) {}
};

}  // namespace observable_util

#endif  // CUSTOM_CONTROL_OBSERVABLECOMBO_H_
