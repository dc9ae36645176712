#ifndef CUSTOM_CONTROL_CREATEOBSERVABLE_H_
#define CUSTOM_CONTROL_CREATEOBSERVABLE_H_

#include <memory>

#include "custom_control/ObservableControl.h"

class CControlUI;

namespace observable_util {

// A new wrapper for `control`, chosen by its class name (GetClass, exact
// case): "ButtonUI" an ObservableButton, "OptionUI" an ObservableOption,
// "RichEditUI" an ObservableRichEdit, and so on for the stock classes;
// "ListExUI" an ObservableList on the control as it is. The typed wrappers
// need the control to be of the host class its name stands for: a control
// that names a class it is not (checked at run time) gets a plain
// ObservableControl and a log line, as does any other name. Null for null.
//
// The wrapper subscribes to the control at once and must be destroyed
// before it; GetObservable keeps one per control and does that for you.
std::unique_ptr<ObservableControl> CreateObservable(CControlUI* control);

}  // namespace observable_util

#endif  // CUSTOM_CONTROL_CREATEOBSERVABLE_H_
