/*
 * Routes one window's messages through the paint manager: MessageHandler offers each message first
 * to input overlays (topmost first), then to the message filters, then handles paint and size
 * itself and passes mouse and key messages to HandleMouse and HandleKey. Those pick a target with
 * FindInputControl, which respects disabled controls and a modal subtree, and deliver TEventUI
 * events through SendEvent. Shared state ties the calls together: click_ holds the pressed control
 * until the release or CancelPress, hover_ holds the control under the pointer, whose ancestor
 * chain gets enter and leave events, and focus_ holds the keyboard target. A DepthGuard around
 * MessageHandler and SetFocus keeps controls removed meanwhile alive until the outermost handler
 * ends.
 */
#include "platform/ui/paint_manager.h"

#include <SDL.h>

#include <algorithm>
#include <cwctype>

#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/container_ui.h"
#include "platform/ui/control_ui.h"
#include "platform/ui/notify_pump.h"
#include "platform/ui/tooltip.h"
#include "platform/ui/ui_messages.h"
#include "platform/ui/window_wnd.h"

// The paint manager's message handling: paint and size, mouse and keyboard
// routing, focus and cursor.

// ---- messages and input ----

namespace {

// Offers the message to each filter of `list` in order (a filter may remove
// itself or others meanwhile); true with `result` when one handled it.
bool RunFilters(const std::vector<IMessageFilterUI*>& list, UINT msg, WPARAM wparam,
                LPARAM lparam, LRESULT& result) {
  // Iterating a copy lets a filter add or remove filters without invalidating the loop, and the
  // lookup in the live list skips any filter an earlier one removed.
  const std::vector<IMessageFilterUI*> filters = list;
  for (IMessageFilterUI* filter : filters) {
    if (std::find(list.begin(), list.end(), filter) == list.end())
      continue;
    bool handled = false;
    // handled starts false and the filter sets it to claim the message; the first claim ends the
    // loop, so later filters never see the message.
    const LRESULT r = filter->MessageHandler(msg, wparam, lparam, handled);
    if (handled) {
      result = r;
      return true;
    }
  }
  return false;
}

}  // namespace

bool CPaintManagerUI::PreMessageHandler(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  return RunFilters(pre_filters_, msg, wparam, lparam, result);
}

bool CPaintManagerUI::MessageHandler(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  // Counts this handler for its whole run, so a control removed from inside an event handler below
  // is destroyed only after the outermost handler returns.
  DepthGuard guard(this);
  // Overlays that take input see the message first, the topmost first;
  // under a modal subtree only those opened from inside it.
  const std::vector<Overlay> overlays = overlays_;
  const bool modal = GetModal() != nullptr;
  // Walks the copy from the back so the last added overlay goes first; IsOverlay drops one that an
  // earlier handler removed, and under a modal state an overlay whose modal_serial is not the
  // current one (opened before it, or 0) is skipped.
  for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
    if (!it->input || !IsOverlay(it->control) ||
        (modal && it->modal_serial != modal_serial_))
      continue;
    bool handled = false;
    const LRESULT r = it->input->MessageHandler(msg, wparam, lparam, handled);
    if (handled) {
      result = r;
      return true;
    }
  }
  if (RunFilters(filters_, msg, wparam, lparam, result))
    return true;
  switch (msg) {
    case WM_PAINT:
      PaintDirty();
      result = 0;
      return true;
    case WM_SIZE:
      // A minimize leaves the last client size and layout untouched.
      if (wparam != SIZE_MINIMIZED) {
        // The low 16 bits hold the width and the high 16 bits the height, e.g. lparam 0x01E00280
        // gives 640 x 480; returning false lets the window handle WM_SIZE too.
        client_size_ = SIZE{LOWORD(static_cast<uintptr_t>(lparam)),
                            HIWORD(static_cast<uintptr_t>(lparam))};
        NeedUpdate();
        Invalidate();
      }
      return false;
    case WM_KILLFOCUS:
      // The window lost the keyboard: a press in progress ends here.
      CancelPress();
      return false;
    case WM_SETCURSOR:
      UpdateCursor();
      return false;
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEWHEEL:
      HandleMouse(msg, wparam, lparam);
      // The tooltip hears of every mouse message after routing, whether or not a control used it.
      tooltip_->OnInput(msg);
      return false;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_UI_TEXTINPUT:
    case WM_UI_TEXTEDITING:
      tooltip_->OnInput(msg);
      return HandleKey(msg, wparam, lparam);
    default:
      return false;
  }
}

CControlUI* CPaintManagerUI::FindInputControl(POINT pt) const {
  CControlUI* control = FindControl(pt);
  // A disabled control, or anything inside a disabled container, takes no
  // input, nor does anything outside a modal subtree: the event is
  // swallowed, not passed to what lies beneath.
  if (!control || !control->IsEnabled() || control->GetManager() != this ||
      !IsInputAllowed(control))
    return nullptr;
  return control;
}

void CPaintManagerUI::SendEvent(CControlUI* control, int type, POINT pt, WPARAM wparam,
                                LPARAM lparam, wchar_t key, WORD key_state) {
  // A null control is a no-op, so callers pass FindInputControl's result without checking it.
  if (!control)
    return;
  TEventUI event;
  event.Type = type;
  event.pSender = control;
  event.dwTimestamp = NowMs();
  event.ptMouse = pt;
  event.chKey = key;
  event.wKeyState = key_state;
  event.wParam = wparam;
  event.lParam = lparam;
  control->Event(event);
}

void CPaintManagerUI::CancelPress() {
  if (!click_)
    return;
  // Clearing click_ before the event means a handler that starts a new press, or calls CancelPress
  // again, never sees the old one; the point, half of INT32_MIN on both axes, lies outside any
  // control's rectangle.
  CControlUI* control = click_;
  click_ = nullptr;
  ReleaseCapture();
  // Released far outside: the control does not act on it.
  SendEvent(control, UIEVENT_BUTTONUP, POINT{INT32_MIN / 2, INT32_MIN / 2});
}

void CPaintManagerUI::UpdateHover(CControlUI* new_hover, POINT pt, WORD key_state) {
  if (new_hover == hover_)
    return;
  // Enter and leave go to the whole chain: a container stays hot while the
  // pointer is over one of its children.
  std::vector<CControlUI*> old_chain;
  for (CControlUI* c = hover_; c; c = c->GetParent())
    old_chain.push_back(c);
  std::vector<CControlUI*> new_chain;
  for (CControlUI* c = new_hover; c; c = c->GetParent())
    new_chain.push_back(c);
  // hover_ is set before the events so handlers see the new hover. Example: the pointer moves from
  // button B in panel P to label L in P, giving chains B,P,root and L,P,root; only B gets leave
  // and only L gets enter. Leave goes child first, enter root first.
  hover_ = new_hover;
  for (CControlUI* c : old_chain) {
    if (std::find(new_chain.begin(), new_chain.end(), c) == new_chain.end())
      SendEvent(c, UIEVENT_MOUSELEAVE, pt, 0, 0, 0, key_state);
  }
  for (auto it = new_chain.rbegin(); it != new_chain.rend(); ++it) {
    if (std::find(old_chain.begin(), old_chain.end(), *it) == old_chain.end())
      SendEvent(*it, UIEVENT_MOUSEENTER, pt, 0, 0, 0, key_state);
  }
}

void CPaintManagerUI::HandleMouse(UINT msg, WPARAM wparam, LPARAM lparam) {
  const POINT pt{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  const WORD keys = static_cast<WORD>(LOWORD(wparam));
  if (msg != WM_MOUSELEAVE)
    last_mouse_ = pt;
  switch (msg) {
    case WM_MOUSEMOVE: {
      // While a press lasts, moves go to the pressed control wherever the pointer is, else to the
      // hovered one.
      UpdateHover(FindInputControl(pt), pt, keys);
      if (click_)
        SendEvent(click_, UIEVENT_MOUSEMOVE, pt, wparam, lparam, 0, keys);
      else if (hover_)
        SendEvent(hover_, UIEVENT_MOUSEMOVE, pt, wparam, lparam, 0, keys);
      UpdateCursor();
      break;
    }
    case WM_MOUSELEAVE:
      // During a press the hover and cursor stay as they are, so the release still goes to the
      // pressed control.
      if (!click_) {
        UpdateHover(nullptr, last_mouse_, keys);
        SetCursorShape(DUI_CURSOR_ARROW);
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      CControlUI* target = FindInputControl(pt);
      UpdateHover(target, pt, keys);
      if (!target)
        break;
      // The focus goes to the nearest control that takes it, else nowhere.
      CControlUI* focus = nullptr;
      // Walks up from the hit control, e.g. a label inside a tab-stop edit gives the edit the
      // focus; with no tab stop in the chain the focus is cleared.
      for (CControlUI* c = target; c; c = c->GetParent()) {
        if ((c->GetControlFlags() & UIFLAG_TABSTOP) != 0 && c->IsKeyboardEnabled()) {
          focus = c;
          break;
        }
      }
      SetFocus(focus);
      // SetFocus runs kill-focus and set-focus handlers that may hide, disable or move controls,
      // so the press starts only if the same control is still under the pointer.
      if (FindInputControl(pt) != target)
        break;  // the focus change took it away
      click_ = target;
      SetCapture();
      // A double click sends UIEVENT_DBLCLICK in place of UIEVENT_BUTTONDOWN, not in addition to
      // it.
      SendEvent(target, msg == WM_LBUTTONDBLCLK ? UIEVENT_DBLCLICK : UIEVENT_BUTTONDOWN, pt, wparam,
                lparam, 0, keys);
      break;
    }
    case WM_LBUTTONUP: {
      if (click_) {
        CControlUI* control = click_;
        click_ = nullptr;
        ReleaseCapture();
        SendEvent(control, UIEVENT_BUTTONUP, pt, wparam, lparam, 0, keys);
      }
      // With click_ now cleared, UpdateCursor no longer returns early, so the hovered control sets
      // the cursor again.
      UpdateHover(FindInputControl(pt), pt, keys);
      UpdateCursor();
      break;
    }
    case WM_RBUTTONDOWN: {
      CControlUI* target = FindInputControl(pt);
      UpdateHover(target, pt, keys);
      // The right press takes no capture; rclick_ may be null, and then the release sends only the
      // context-menu event to whatever lies under the pointer at that moment.
      rclick_ = target;
      SendEvent(target, UIEVENT_RBUTTONDOWN, pt, wparam, lparam, 0, keys);
      break;
    }
    case WM_RBUTTONUP: {
      if (rclick_) {
        CControlUI* control = rclick_;
        rclick_ = nullptr;
        SendEvent(control, UIEVENT_RBUTTONUP, pt, wparam, lparam, 0, keys);
      }
      SendEvent(FindInputControl(pt), UIEVENT_CONTEXTMENU, pt, 0, 0, 0, keys);
      break;
    }
    case WM_MOUSEWHEEL:
      // To the control under the pointer; controls pass what they do not
      // use to their parents, so a scrolling container gets it.
      SendEvent(FindInputControl(pt), UIEVENT_SCROLLWHEEL, pt, wparam, lparam, 0, keys);
      break;
    default:
      break;
  }
}

bool CPaintManagerUI::HandleKey(UINT msg, WPARAM wparam, LPARAM lparam) {
  // Modifier state is read from SDL when the message is handled, not from the message; only Shift
  // and Ctrl go into the key state.
  const bool shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
  const WORD keys = static_cast<WORD>((shift ? MK_SHIFT : 0) |
                                      ((SDL_GetModState() & KMOD_CTRL) != 0 ? MK_CONTROL : 0));
  // A hidden or disabled focus control gets no key events (SendEvent with null does nothing).
  CControlUI* focus =
      focus_ && focus_->IsVisible() && focus_->IsEnabled() ? focus_ : nullptr;
  switch (msg) {
    case WM_KEYDOWN:
      // Tab is always consumed, even when no tab stop exists; Shift reverses the direction.
      if (wparam == VK_TAB) {
        SetNextTabControl(!shift);
        return true;
      }
      // Esc activates the cancel control only under a modal subtree that named one; otherwise it
      // is an ordinary key.
      if (wparam == VK_ESCAPE && GetModal() && modal_cancel_) {
        modal_cancel_->Activate();
        return true;
      }
      SendEvent(focus, UIEVENT_KEYDOWN, last_mouse_, wparam, lparam, static_cast<wchar_t>(wparam),
                keys);
      return false;
    case WM_KEYUP:
      SendEvent(focus, UIEVENT_KEYUP, last_mouse_, wparam, lparam, static_cast<wchar_t>(wparam),
                keys);
      return false;
    case WM_CHAR:
      SendEvent(focus, UIEVENT_CHAR, last_mouse_, wparam, lparam, static_cast<wchar_t>(wparam),
                keys);
      return false;
    case WM_SYSKEYDOWN: {
      // Alt + letter: the control with that shortcut acts.
      const wchar_t key = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(wparam)));
      CControlUI* scope = GetModal() ? GetModal() : root_.get();
      CControlUI* target = scope ? scope->FindControl(
                                       [](CControlUI* c, void* data) -> CControlUI* {
                                         const wchar_t want = *static_cast<wchar_t*>(data);
                                         const wchar_t have = static_cast<wchar_t>(
                                             std::towupper(static_cast<wint_t>(c->GetShortcut())));
                                         return have != 0 && have == want ? c : nullptr;
                                       },
                                       const_cast<wchar_t*>(&key), UIFIND_VISIBLE | UIFIND_ENABLED |
                                                                    UIFIND_ME_FIRST)
                                 : nullptr;
      if (target) {
        // Only a tab stop takes the focus; any match is activated and the key consumed.
        if ((target->GetControlFlags() & UIFLAG_TABSTOP) != 0)
          SetFocus(target);
        target->Activate();
        return true;
      }
      SendEvent(focus, UIEVENT_SYSKEY, last_mouse_, wparam, lparam, static_cast<wchar_t>(wparam),
                keys);
      return false;
    }
    case WM_UI_TEXTINPUT:
    case WM_UI_TEXTEDITING: {
      // wparam carries a pointer to UTF-8 text, null read as empty; the wide copy lives only
      // during this call, so a control must copy the text it receives in wParam.
      const char* utf8 = reinterpret_cast<const char*>(wparam);
      const std::wstring text = cr_base::SysUTF8ToWide(utf8 ? utf8 : "");
      SendEvent(focus, msg == WM_UI_TEXTINPUT ? UIEVENT_TEXTINPUT : UIEVENT_TEXTEDITING,
                last_mouse_, reinterpret_cast<WPARAM>(text.c_str()), lparam, 0, keys);
      return false;
    }
    default:
      return false;
  }
}

// ---- focus and cursor ----

void CPaintManagerUI::SetFocus(CControlUI* control) {
  if (control == focus_)
    return;
  // A control of another manager, a hidden or disabled one, or one outside the modal subtree is
  // refused and the focus stays where it was.
  if (control && (control->GetManager() != this || !control->IsVisible() ||
                  !control->IsEnabled() || !IsInputAllowed(control)))
    return;
  DepthGuard guard(this);
  if (CControlUI* old = focus_) {
    // focus_ is cleared before the kill-focus event, so its handlers see no focus; the event's
    // wParam carries the control about to get it.
    focus_ = nullptr;
    SendEvent(old, UIEVENT_KILLFOCUS, last_mouse_, reinterpret_cast<WPARAM>(control));
    SendNotify(old, DUI_MSGTYPE_KILLFOCUS);
  }
  // The kill-focus handlers run first and may move the control to another manager, so its manager
  // is checked again.
  if (control && control->GetManager() == this) {
    focus_ = control;
    // Scrolling containers around it bring it into view.
    for (CControlUI* p = control->GetParent(); p; p = p->GetParent()) {
      if (auto* container = dynamic_cast<CContainerUI*>(p))
        container->EnsureVisible(control);
    }
    SendEvent(control, UIEVENT_SETFOCUS, last_mouse_);
    SendNotify(control, DUI_MSGTYPE_SETFOCUS);
  }
}

bool CPaintManagerUI::SetNextTabControl(bool forward) {
  CControlUI* scope = GetModal() ? GetModal() : root_.get();
  if (!scope)
    return false;
  std::vector<CControlUI*> stops;
  // Collects every visible, enabled, keyboard-enabled tab stop of the scope in tree order, parents
  // before children; the callback returns null so the whole scope is visited.
  scope->FindControl(
      [](CControlUI* c, void* data) -> CControlUI* {
        if ((c->GetControlFlags() & UIFLAG_TABSTOP) != 0 && c->IsKeyboardEnabled() &&
            c->IsEnabled())
          static_cast<std::vector<CControlUI*>*>(data)->push_back(c);
        return nullptr;
      },
      &stops, UIFIND_VISIBLE | UIFIND_ME_FIRST);
  if (stops.empty())
    return false;
  const int count = static_cast<int>(stops.size());
  const auto it = std::find(stops.begin(), stops.end(), focus_);
  int next;
  // With no current stop the first (or last) is chosen. Example: 3 stops, focus at index 0,
  // backward gives (0 + 2) % 3 = 2, the last.
  if (it == stops.end())
    next = forward ? 0 : count - 1;
  else
    next = (static_cast<int>(it - stops.begin()) + (forward ? 1 : count - 1)) % count;
  SetFocus(stops[next]);
  // SetFocus may refuse the control, so the result reports whether the focus actually landed
  // there.
  return focus_ == stops[next];
}

void CPaintManagerUI::SetCapture() {
  captured_ = true;
}

void CPaintManagerUI::ReleaseCapture() {
  captured_ = false;
}

void CPaintManagerUI::UpdateCursor() {
  // While pressed, the cursor keeps its shape even when the pointer leaves the pressed control.
  if (click_)
    return;  // keeps its shape while pressed
  if (hover_)
    SendEvent(hover_, UIEVENT_SETCURSOR, last_mouse_);
  else
    SetCursorShape(DUI_CURSOR_ARROW);
}

void CPaintManagerUI::SetCursorShape(const std::wstring& name) {
  // Unchanged names skip the window call; the window is found from hwnd_, so with no window only
  // the name is stored.
  if (name == cursor_shape_)
    return;
  cursor_shape_ = name;
  if (CWindowWnd* window = CWindowWnd::FromHandle(hwnd_))
    window->SetCursor(name);
}
