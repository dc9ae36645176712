/*
 * Declares a rolling text wrapper; it derives from ObservableLabel, so casts to the label wrapper
 * also succeed on it.
 */
#ifndef CUSTOM_CONTROL_OBSERVABLEROLLTEXT_H_
#define CUSTOM_CONTROL_OBSERVABLEROLLTEXT_H_

#include "custom_control/ObservableLabel.h"
#include "platform/ui/roll_text_ui.h"

namespace observable_util {

// A rolling text's wrapper.
class ObservableRollText : public ObservableLabel {
 public:
  explicit ObservableRollText(CRollTextUI* text) : ObservableLabel(text) {}
};

}  // namespace observable_util

#endif  // CUSTOM_CONTROL_OBSERVABLEROLLTEXT_H_
