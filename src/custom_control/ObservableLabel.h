/*
 * Declares a label wrapper that adds nothing to ObservableControl; the edit and rolling text
 * wrappers derive from it.
 */
#ifndef CUSTOM_CONTROL_OBSERVABLELABEL_H_
#define CUSTOM_CONTROL_OBSERVABLELABEL_H_

#include "custom_control/ObservableControl.h"
#include "platform/ui/label_ui.h"

namespace observable_util {

// A label's wrapper.
class ObservableLabel : public ObservableControl {
 public:
  // The base constructor subscribes to the label's sources when non-null.
  explicit ObservableLabel(CLabelUI* label) : ObservableControl(label) {}
};

}  // namespace observable_util

#endif  // CUSTOM_CONTROL_OBSERVABLELABEL_H_
