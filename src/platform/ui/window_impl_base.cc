/*
 * Drives a layout-built window through its messages. HandleMessage sends each known message to its
 * On* hook, then anything still unhandled to HandleCustomMessage, the paint manager and finally
 * CWindowWnd. OnCreate binds m_pm to the window, builds and attaches the layout and registers this
 * object as pre-message filter and notifier, and OnFinalMessage removes both again. The default
 * hooks answer hit testing, size limits and three system commands.
 */
#include "platform/ui/window_impl_base.h"

#include "platform/base/logging.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/control_ui.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/dpi.h"
#include "platform/ui/monitor.h"
#include "platform/ui/vertical_layout_ui.h"

WindowImplBase::WindowImplBase() = default;

WindowImplBase::~WindowImplBase() = default;

const wchar_t* WindowImplBase::GetSuperClassName() const {
  return CWindowWnd::GetSuperClassName();
}

UINT WindowImplBase::GetClassStyle() const {
  return CWindowWnd::GetClassStyle();
}

void WindowImplBase::InitResource() {}

void WindowImplBase::InitWindow() {}

// A null sender gives an empty name, which matches neither button.
void WindowImplBase::OnClick(TNotifyUI& msg) {
  const std::wstring name = msg.pSender ? msg.pSender->GetName() : std::wstring();
  if (name == L"closebtn")
    Close(0);
  else if (name == L"minbtn")
    Minimize();
}

// Walks from the control up through every parent, so a label inside a button still counts as a
// click target; only a chain with no flags and no Button interface anywhere answers true.
bool WindowImplBase::IsInStaticControl(CControlUI* control) {
  for (CControlUI* c = control; c; c = c->GetParent()) {
    if (c->GetControlFlags() != 0 || c->GetInterface(L"Button"))
      return false;
  }
  return true;
}

const wchar_t* WindowImplBase::GetSkinType() {
  return nullptr;
}

std::wstring WindowImplBase::GetSkinFolder() {
  return std::wstring();
}

const wchar_t* WindowImplBase::GetManagerName() {
  return GetWindowClassName();
}

LRESULT WindowImplBase::ResponseDefaultKeyEvent(WPARAM /*wparam*/) {
  return 0;
}

DWORD WindowImplBase::GetStyle() {
  return 0;
}

// Removes the filter and notifier OnCreate added, and every timer of m_pm.
void WindowImplBase::OnFinalMessage(HWND /*hwnd*/) {
  m_pm.RemovePreMessageFilter(this);
  m_pm.RemoveNotifier(this);
  m_pm.RemoveAllTimers();
}

// A click goes to OnClick and then still to NotifyPump; other notifications go to NotifyPump only.
void WindowImplBase::Notify(TNotifyUI& msg) {
  if (msg.sType == DUI_MSGTYPE_CLICK)
    OnClick(msg);
  NotifyPump(msg);
}

// Only a Return or Escape key-down that ResponseDefaultKeyEvent answers nonzero sets handled;
// anything else leaves it as it came.
LRESULT WindowImplBase::MessageHandler(UINT msg, WPARAM wparam, LPARAM /*lparam*/,
                                       bool& handled) {
  if (msg == WM_KEYDOWN && (wparam == VK_RETURN || wparam == VK_ESCAPE)) {
    if (ResponseDefaultKeyEvent(wparam) != 0) {
      handled = true;
      return 0;
    }
  }
  return 0;
}

CControlUI* WindowImplBase::CreateControl(const wchar_t* /*class_name*/) {
  return nullptr;
}

// handled starts true, so a hook must clear it to pass a message on; the default branch clears it
// for messages without a hook.
LRESULT WindowImplBase::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  bool handled = true;
  switch (msg) {
    case WM_CREATE: result = OnCreate(msg, wparam, lparam, handled); break;
    case WM_CLOSE: result = OnClose(msg, wparam, lparam, handled); break;
    case WM_DESTROY: result = OnDestroy(msg, wparam, lparam, handled); break;
    case WM_NCHITTEST: result = OnNcHitTest(msg, wparam, lparam, handled); break;
    case WM_GETMINMAXINFO: result = OnGetMinMaxInfo(msg, wparam, lparam, handled); break;
    case WM_MOUSEWHEEL: result = OnMouseWheel(msg, wparam, lparam, handled); break;
    case WM_SIZE: result = OnSize(msg, wparam, lparam, handled); break;
    case WM_CHAR: result = OnChar(msg, wparam, lparam, handled); break;
    case WM_SYSCOMMAND: result = OnSysCommand(msg, wparam, lparam, handled); break;
    case WM_KEYDOWN: result = OnKeyDown(msg, wparam, lparam, handled); break;
    case WM_KILLFOCUS: result = OnKillFocus(msg, wparam, lparam, handled); break;
    case WM_SETFOCUS: result = OnSetFocus(msg, wparam, lparam, handled); break;
    case WM_LBUTTONUP: result = OnLButtonUp(msg, wparam, lparam, handled); break;
    case WM_LBUTTONDOWN: result = OnLButtonDown(msg, wparam, lparam, handled); break;
    case WM_MOUSEMOVE: result = OnMouseMove(msg, wparam, lparam, handled); break;
    case WM_MOUSEHOVER: result = OnMouseHover(msg, wparam, lparam, handled); break;
    default: handled = false; break;
  }
  // Reached by messages without a hook and by hooked ones left unhandled (OnSize, OnChar and the
  // like), so HandleCustomMessage sees those too and its result replaces the hook's.
  if (!handled)
    result = HandleCustomMessage(msg, wparam, lparam, handled);
  if (handled)
    return result;
  // If the paint manager declines as well, CWindowWnd's default handling runs.
  if (m_pm.MessageHandler(msg, wparam, lparam, result))
    return result;
  return CWindowWnd::HandleMessage(msg, wparam, lparam);
}

LRESULT WindowImplBase::OnCreate(UINT /*msg*/, WPARAM /*wparam*/, LPARAM /*lparam*/,
                                 bool& handled) {
  // InitResource runs before the paint manager is bound, so what it loads is ready for the build
  // below.
  InitResource();
  m_pm.Init(GetHWND(), GetManagerName() ? GetManagerName() : L"");
  m_pm.AddPreMessageFilter(this);
  const std::wstring folder = GetSkinFolder();
  // The folder becomes the resource path only when it is not empty and resources are plain files.
  if (!folder.empty() && CPaintManagerUI::GetResourceType() == CPaintManagerUI::kResourceFile)
    CPaintManagerUI::SetResourcePath(cr_base::SysWideToUTF8(folder));

  CDialogBuilder builder;
  const std::wstring skin = GetSkinFile();
  // This object is the builder's callback, so its CreateControl (null here) is consulted during
  // the build.
  CControlUI* root = builder.Create(skin, GetSkinType(), this, &m_pm);
  if (!root) {
    // The window still opens, empty, so the program goes on and says why.
    LOG(ERROR) << "the layout " << cr_base::SysWideToUTF8(skin)
               << " built no control; the window opens empty";
    root = new CVerticalLayoutUI;
  }
  // The notifier is added only once the root is attached, and InitWindow runs last.
  m_pm.AttachDialog(root);
  m_pm.AddNotifier(this);
  InitWindow();
  handled = true;
  return 0;
}

LRESULT WindowImplBase::OnClose(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

LRESULT WindowImplBase::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

LRESULT WindowImplBase::OnNcHitTest(UINT /*msg*/, WPARAM /*wparam*/, LPARAM lparam,
                                    bool& handled) {
  handled = true;
  // Coordinates are the signed 16-bit halves of lparam, so points left of or above the window come
  // out negative.
  const POINT pt{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  RECT client;
  if (!GetClientRect(&client))
    return HTCLIENT;
  const CDPI* dpi = m_pm.GetDPIObj();

  // Edges that resize, only where the window can change size.
  const SIZE min_info = m_pm.GetMinInfo();
  const SIZE max_info = m_pm.GetMaxInfo();
  // Fixed only when both minimum sides are positive and equal the maximum: 400x300 for both is
  // fixed, 0x0 for both is not.
  const bool fixed_size = min_info.cx > 0 && min_info.cy > 0 && min_info == max_info;
  if (!IsMinimized() && !fixed_size) {
    // Each side of the box is the border width on that side, scaled for DPI. With a client of
    // 0,0,800,600 and a box of 4: (2,2) is top and left, so HTTOPLEFT; (400,598) is only bottom
    // since 598 >= 596, so HTBOTTOM. Corners are tested before sides.
    const RECT box = dpi->Scale(m_pm.GetSizeBox());
    const bool left = pt.x < client.left + box.left;
    const bool right = pt.x >= client.right - box.right;
    const bool top = pt.y < client.top + box.top;
    const bool bottom = pt.y >= client.bottom - box.bottom;
    if (top && left) return HTTOPLEFT;
    if (top && right) return HTTOPRIGHT;
    if (bottom && left) return HTBOTTOMLEFT;
    if (bottom && right) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
  }

  // caption.left and caption.right are insets from the client's sides, while caption.top and
  // caption.bottom are compared to y as they are; a caption of 0,0,0,32 on an 800-wide client
  // covers x 0..799 and y 0..31.
  const RECT caption = dpi->Scale(m_pm.GetCaptionRect());
  if (pt.x >= client.left + caption.left && pt.x < client.right - caption.right &&
      pt.y >= caption.top && pt.y < caption.bottom) {
    CControlUI* control = m_pm.FindControl(pt);
    // Only a spot over a static control drags the window, so buttons in the caption stay
    // clickable; a spot with no control is HTCLIENT.
    if (control && IsInStaticControl(control))
      return HTCAPTION;
  }
  return HTCLIENT;
}

LRESULT WindowImplBase::OnGetMinMaxInfo(UINT /*msg*/, WPARAM /*wparam*/, LPARAM lparam,
                                        bool& handled) {
  handled = true;
  // lparam carries the MINMAXINFO to fill; a null one is claimed without change.
  auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
  if (!info)
    return 0;
  ui::MonitorInfo monitor;
  const bool have_monitor = ui::GetMonitorInfo(ui::MonitorFromWindow(GetHWND()), &monitor);
  const RECT work = have_monitor ? monitor.rcWork : RECT{0, 0, 0, 0};
  const int work_cx = work.right - work.left;
  const int work_cy = work.bottom - work.top;
  if (have_monitor) {
    // The maximized position is relative to the monitor's origin: a monitor at 1920,0,3840,1080
    // with work area 1920,0,3840,1040 gives position 0,0 and size 1920x1040. Without a monitor
    // these fields keep the caller's values.
    info->ptMaxPosition = POINT{work.left - monitor.rcMonitor.left, work.top - monitor.rcMonitor.top};
    info->ptMaxSize = POINT{work_cx, work_cy};
    info->ptMaxTrackSize = POINT{work_cx, work_cy};
  }
  const SIZE min_info = m_pm.GetDPIObj()->Scale(m_pm.GetMinInfo());
  const SIZE max_info = m_pm.GetDPIObj()->Scale(m_pm.GetMaxInfo());
  // The layout's limits, scaled for DPI, override only sides set above zero; a zero side keeps the
  // monitor or caller value.
  if (min_info.cx > 0)
    info->ptMinTrackSize.x = min_info.cx;
  if (min_info.cy > 0)
    info->ptMinTrackSize.y = min_info.cy;
  if (max_info.cx > 0)
    info->ptMaxTrackSize.x = max_info.cx;
  if (max_info.cy > 0)
    info->ptMaxTrackSize.y = max_info.cy;
  return 0;
}

LRESULT WindowImplBase::OnMouseWheel(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

LRESULT WindowImplBase::OnSize(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

LRESULT WindowImplBase::OnChar(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

LRESULT WindowImplBase::OnSysCommand(UINT /*msg*/, WPARAM wparam, LPARAM /*lparam*/,
                                     bool& handled) {
  handled = true;
  // The low four bits are masked off, so 0xF062 still matches SC_CLOSE; SC_MAXIMIZE and any other
  // command go on unhandled.
  switch (wparam & 0xFFF0) {
    case SC_CLOSE:
      Close(0);
      return 0;
    case SC_MINIMIZE:
      Minimize();
      return 0;
    case SC_RESTORE:
      Restore();
      return 0;
    default:
      handled = false;
      return 0;
  }
}

LRESULT WindowImplBase::OnKeyDown(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

LRESULT WindowImplBase::OnKillFocus(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

LRESULT WindowImplBase::OnSetFocus(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

LRESULT WindowImplBase::OnLButtonDown(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

LRESULT WindowImplBase::OnLButtonUp(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

LRESULT WindowImplBase::OnMouseMove(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

LRESULT WindowImplBase::OnMouseHover(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

LRESULT WindowImplBase::HandleCustomMessage(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}
