#ifndef CUSTOM_CONTROL_OBSERVABLEBUTTON_H_
#define CUSTOM_CONTROL_OBSERVABLEBUTTON_H_

#include <utility>

#include "custom_control/ObservableControl.h"
#include "platform/ui/button_ui.h"

namespace observable_util {

// A button's wrapper: subscribes to its clicks.
class ObservableButton : public ObservableControl {
 public:
  explicit ObservableButton(CButtonUI* button) : ObservableControl(button) {}

  // The "click" handler; a later one replaces it.
  void OnClick(NotifyHandler handler) {
    AddNotifyHandler(DUI_MSGTYPE_CLICK, std::move(handler));
  }
};

}  // namespace observable_util

#endif  // CUSTOM_CONTROL_OBSERVABLEBUTTON_H_
