/*
 * Declares a single-line edit wrapper; it derives from ObservableLabel, so casts to the label
 * wrapper also succeed on it.
 */
#ifndef CUSTOM_CONTROL_OBSERVABLEEDIT_H_
#define CUSTOM_CONTROL_OBSERVABLEEDIT_H_

#include "custom_control/ObservableLabel.h"
#include "platform/ui/edit_ui.h"

namespace observable_util {

// A single-line edit's wrapper.
class ObservableEdit : public ObservableLabel {
 public:
  explicit ObservableEdit(CEditUI* edit) : ObservableLabel(edit) {}
};

}  // namespace observable_util

#endif  // CUSTOM_CONTROL_OBSERVABLEEDIT_H_
