#include "custom_control/ObservableControl.h"

#include <utility>

namespace observable_util {

ObservableControl::ObservableControl(CControlUI* control) : control_(control) {
  // Both delegates keep the empty identity (null, null): they are the only
  // ones of that identity in the control's OnEvent and OnNotify sources, so
  // removing them finds exactly the stored copies.
  event_delegate_.SetFunction([this](void* param) {
    return param ? DispatchEvent(*static_cast<TEventUI*>(param)) : true;
  });
  notify_delegate_.SetFunction([this](void* param) {
    return param ? DispatchNotify(*static_cast<TNotifyUI*>(param)) : true;
  });
  if (control_) {
    control_->OnEvent += event_delegate_;
    control_->OnNotify += notify_delegate_;
  }
}

ObservableControl::~ObservableControl() {
  if (control_) {
    control_->OnEvent -= event_delegate_;
    control_->OnNotify -= notify_delegate_;
  }
}

bool ObservableControl::DispatchEvent(TEventUI& event) {
  auto it = event_handlers_.find(event.Type);
  if (it == event_handlers_.end() || !it->second)
    return true;
  // A copy: the handler may replace itself or destroy the control, and with
  // it this wrapper, while it runs.
  EventHandler handler = it->second;
  return handler(event);
}

bool ObservableControl::DispatchNotify(TNotifyUI& notify) {
  auto it = notify_handlers_.find(notify.sType);
  if (it == notify_handlers_.end() || !it->second)
    return true;
  NotifyHandler handler = it->second;  // see DispatchEvent
  handler(notify);
  return true;
}

void ObservableControl::AddEventHandler(int type, EventHandler handler) {
  event_handlers_[type] = std::move(handler);
}

void ObservableControl::AddNotifyHandler(const CDuiString& type, NotifyHandler handler) {
  notify_handlers_[type] = std::move(handler);
}

void ObservableControl::RemoveNotifyHandler(const CDuiString& type) {
  notify_handlers_.erase(type);
}

void ObservableControl::AddDestroyHandler(DestroyHandler handler) {
  if (!control_ || !handler)
    return;
  control_->OnDestroy += CDelegateCallback(
      [handler = std::move(handler)](void*) {
        handler();
        return true;
      });
}

}  // namespace observable_util
