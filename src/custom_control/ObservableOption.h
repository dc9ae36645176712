#ifndef CUSTOM_CONTROL_OBSERVABLEOPTION_H_
#define CUSTOM_CONTROL_OBSERVABLEOPTION_H_

#include <utility>

#include "custom_control/ObservableButton.h"
#include "platform/ui/option_ui.h"

namespace observable_util {

// An option's wrapper: subscribes to changes of its selection.
class ObservableOption : public ObservableButton {
 public:
  explicit ObservableOption(COptionUI* option) : ObservableButton(option) {}

  // The "selectchanged" handler; a later one replaces it.
  void OnSelectChanged(NotifyHandler handler) {
    AddNotifyHandler(DUI_MSGTYPE_SELECTCHANGED, std::move(handler));
  }
};

}  // namespace observable_util

#endif  // CUSTOM_CONTROL_OBSERVABLEOPTION_H_
