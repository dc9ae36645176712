#include "platform/ui/control_timer.h"

#include <algorithm>

#include "platform/ui/control_ui.h"
#include "platform/ui/paint_manager.h"

namespace ui {

ControlTimer::ControlTimer(CControlUI* owner, UINT id, UINT interval_ms)
    : owner_(owner), id_(id), interval_ms_(std::max(interval_ms, kMinIntervalMs)) {}

void ControlTimer::SetInterval(UINT ms) {
  interval_ms_ = std::max(ms, kMinIntervalMs);
  if (running_ && owner_->GetManager())
    owner_->GetManager()->SetTimer(owner_, id_, interval_ms_);
}

void ControlTimer::Keep(bool want) {
  CPaintManagerUI* manager = owner_->GetManager();
  if (!manager) {
    // Without a manager no timer of this control exists (a manager that
    // goes forgets them).
    running_ = false;
    return;
  }
  if (want && !running_) {
    running_ = manager->SetTimer(owner_, id_, interval_ms_);
  } else if (!want && running_) {
    manager->KillTimer(owner_, id_);
    running_ = false;
  }
}

}  // namespace ui
