/*
 * Routes a notification either to the pump registered under its sVirtualWnd name or to this pump's
 * own LoopDispatch, which subclasses override.
 */
#include "platform/ui/notify_pump.h"

bool CNotifyPump::AddVirtualWnd(const std::wstring& name, CNotifyPump* pump) {
  // emplace keeps an existing entry, so a name already registered returns false.
  if (name.empty() || !pump || pump == this)
    return false;
  return virtual_wnds_.emplace(name, pump).second;
}

bool CNotifyPump::RemoveVirtualWnd(const std::wstring& name) {
  return virtual_wnds_.erase(name) > 0;
}

void CNotifyPump::NotifyPump(TNotifyUI& msg) {
  if (!msg.sVirtualWnd.empty()) {
    auto it = virtual_wnds_.find(msg.sVirtualWnd);
    if (it != virtual_wnds_.end()) {
      it->second->NotifyPump(msg);
      return;
    }
  }
  LoopDispatch(msg);
}

bool CNotifyPump::LoopDispatch(TNotifyUI& /*msg*/) {
  return false;
}
