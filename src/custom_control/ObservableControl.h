#ifndef CUSTOM_CONTROL_OBSERVABLECONTROL_H_
#define CUSTOM_CONTROL_OBSERVABLECONTROL_H_

#include <functional>
#include <map>

#include "custom_control/DelegateCallback.h"
#include "platform/ui/control_ui.h"
#include "platform/ui/ui_defines.h"

namespace observable_util {

// Function-object subscriptions to one host control: a table of event
// handlers (by TEventUI::Type) and one of notification handlers (by
// TNotifyUI::sType), fed by two delegates that the wrapper keeps in the
// control's OnEvent and OnNotify sources for as long as it lives.
//
// Wrappers are made and owned by ObservableRegistry, which destroys a
// wrapper when its control is destroyed; get them with GetObservable. UI
// thread only.
class ObservableControl {
 public:
  using EventHandler = std::function<bool(TEventUI&)>;
  using NotifyHandler = std::function<void(TNotifyUI&)>;
  using DestroyHandler = std::function<void()>;

  explicit ObservableControl(CControlUI* control);
  virtual ~ObservableControl();
  ObservableControl(const ObservableControl&) = delete;
  ObservableControl& operator=(const ObservableControl&) = delete;

  // The wrapped control; null once the control is gone.
  CControlUI* GetControl() const { return control_; }

  // Runs the handler of `event.Type`; its answer decides whether the event
  // goes on to the control (true without a handler).
  virtual bool DispatchEvent(TEventUI& event);
  // Runs the handler of `notify.sType`, if any. Always true: a notification
  // goes on to the other subscribers.
  virtual bool DispatchNotify(TNotifyUI& notify);

  // One handler per event type; a later one replaces it. A handler answering
  // false keeps the event from the control.
  void AddEventHandler(int type, EventHandler handler);
  // One handler per notification type; a later one replaces it.
  void AddNotifyHandler(const CDuiString& type, NotifyHandler handler);
  void RemoveNotifyHandler(const CDuiString& type);
  // Runs `handler` when the control is destroyed. It joins the control's
  // destruction source, so it does not depend on the wrapper: handlers run
  // in the order they were added, after the registry has destroyed the
  // wrapper.
  void AddDestroyHandler(DestroyHandler handler);

 private:
  friend class ObservableRegistry;

  // The control is going away without the wrapper having been told through
  // its destruction source: forget it, so that the destructor leaves the
  // control's sources alone.
  void DetachFromControl() { control_ = nullptr; }

  CControlUI* control_;
  CDelegateCallback event_delegate_;
  CDelegateCallback notify_delegate_;
  std::map<int, EventHandler> event_handlers_;
  std::map<CDuiString, NotifyHandler> notify_handlers_;
};

}  // namespace observable_util

#endif  // CUSTOM_CONTROL_OBSERVABLECONTROL_H_
