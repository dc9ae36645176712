#include "platform/ui/paint_manager.h"

#include <vector>

#include "platform/ui/control_ui.h"
#include "platform/ui/notify_pump.h"
#include "platform/ui/ui_messages.h"

// The paint manager's modal subtree: while it is shown, input reaches only
// its controls (and overlays opened from them). The routing itself asks
// IsInputAllowed and GetModal (paint_manager_input.cc).

void CPaintManagerUI::BeginModal(CControlUI* subtree, CControlUI* cancel) {
  if (!subtree || subtree->GetManager() != this)
    return;
  DepthGuard guard(this);
  // A modal state replacing another keeps the focus from before the first.
  if (!modal_)
    focus_before_modal_ = focus_;
  modal_ = subtree;
  modal_cancel_ = cancel;
  modal_serial_ = next_modal_serial_++;

  // What was under way beneath ends: open lists close, a press is let go,
  // the pointer no longer hovers there.
  const std::vector<Overlay> overlays = overlays_;
  for (const Overlay& overlay : overlays) {
    if (overlay.input && IsOverlay(overlay.control)) {
      bool handled = false;
      overlay.input->MessageHandler(WM_CANCELMODE, 0, 0, handled);
    }
  }
  if (click_ && !IsInputAllowed(click_))
    CancelPress();
  if (rclick_ && !IsInputAllowed(rclick_))
    rclick_ = nullptr;
  UpdateHover(FindInputControl(last_mouse_), last_mouse_, 0);
  UpdateCursor();

  if (!focus_ || !IsInputAllowed(focus_)) {
    SetFocus(nullptr);
    SetNextTabControl(true);
  }
}

void CPaintManagerUI::EndModal() {
  if (!modal_)
    return;
  DepthGuard guard(this);
  CControlUI* const modal = modal_;
  CControlUI* const restore = focus_before_modal_;
  modal_ = nullptr;
  modal_cancel_ = nullptr;
  focus_before_modal_ = nullptr;
  modal_serial_ = 0;

  bool focus_inside = false;
  for (CControlUI* c = focus_; c; c = c->GetParent())
    focus_inside = focus_inside || c == modal;
  if (restore)
    SetFocus(restore);
  if (focus_inside && focus_ != restore)
    SetFocus(nullptr);
  UpdateHover(FindInputControl(last_mouse_), last_mouse_, 0);
  UpdateCursor();
}

CControlUI* CPaintManagerUI::GetModal() const {
  return modal_ && modal_->IsVisible() ? modal_ : nullptr;
}

bool CPaintManagerUI::IsInputAllowed(const CControlUI* control) const {
  const CControlUI* modal = GetModal();
  if (!modal)
    return true;
  const CControlUI* top = control;
  for (const CControlUI* c = control; c; c = c->GetParent()) {
    if (c == modal)
      return true;
    top = c;
  }
  // An overlay (an open list) has no parent: it belongs to the modal state
  // it was opened in.
  for (const Overlay& overlay : overlays_) {
    if (overlay.control == top)
      return overlay.modal_serial == modal_serial_;
  }
  return false;
}
