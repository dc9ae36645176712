/*
 * Declares a tab layout wrapper that adds nothing to ObservableControl beyond its type.
 */
#ifndef CUSTOM_CONTROL_OBSERVABLETAB_H_
#define CUSTOM_CONTROL_OBSERVABLETAB_H_

#include "custom_control/ObservableControl.h"
#include "platform/ui/tab_layout_ui.h"

namespace observable_util {

// A tab layout's wrapper.
class ObservableTab : public ObservableControl {
 public:
  // The base constructor subscribes to the tab's sources when the pointer is non-null.
  explicit ObservableTab(CTabLayoutUI* tab) : ObservableControl(tab) {}
};

}  // namespace observable_util

#endif  // CUSTOM_CONTROL_OBSERVABLETAB_H_
