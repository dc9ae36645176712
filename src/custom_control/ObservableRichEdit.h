#ifndef CUSTOM_CONTROL_OBSERVABLERICHEDIT_H_
#define CUSTOM_CONTROL_OBSERVABLERICHEDIT_H_

#include <utility>

#include "custom_control/ObservableControl.h"
#include "platform/ui/rich_edit_ui.h"

namespace observable_util {

// A rich edit's wrapper: subscribes to changes of its text.
class ObservableRichEdit : public ObservableControl {
 public:
  explicit ObservableRichEdit(CRichEditUI* edit) : ObservableControl(edit) {}

  // The "textchanged" handler; a later one replaces it.
  void OnTextChanged(NotifyHandler handler) {
    AddNotifyHandler(DUI_MSGTYPE_TEXTCHANGED, std::move(handler));
  }
};

}  // namespace observable_util

#endif  // CUSTOM_CONTROL_OBSERVABLERICHEDIT_H_
