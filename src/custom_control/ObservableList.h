#ifndef CUSTOM_CONTROL_OBSERVABLELIST_H_
#define CUSTOM_CONTROL_OBSERVABLELIST_H_

#include "custom_control/ObservableControl.h"

namespace observable_util {

// The wrapper of a control of class "ListExUI". It takes the control as it
// comes: that class name is shared by lists of more than one make, so no
// host list class is assumed.
class ObservableList : public ObservableControl {
 public:
  explicit ObservableList(CControlUI* list) : ObservableControl(list) {}
};

}  // namespace observable_util

#endif  // CUSTOM_CONTROL_OBSERVABLELIST_H_
