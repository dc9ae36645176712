#ifndef PLATFORM_UI_UI_DEFINES_H_
#define PLATFORM_UI_UI_DEFINES_H_

#include <cstdint>

#include "platform/ui/ui_types.h"

// Events, notifications and flags shared by the controls, the paint manager
// and the layout builder.

class CControlUI;

using WORD = uint16_t;

// Events a control receives (TEventUI::Type). The numbering is part of the
// interface: code compares against raw values (a timer is 27).
enum EVENTTYPE_UI {
  UIEVENT__FIRST = 1,
  UIEVENT__KEYBEGIN,
  UIEVENT_KEYDOWN,
  UIEVENT_KEYUP,
  UIEVENT_CHAR,
  UIEVENT_SYSKEY,
  UIEVENT__KEYEND,
  UIEVENT__MOUSEBEGIN,
  UIEVENT_MOUSEMOVE,
  UIEVENT_MOUSELEAVE,
  UIEVENT_MOUSEENTER,
  UIEVENT_MOUSEHOVER,
  UIEVENT_BUTTONDOWN,
  UIEVENT_BUTTONUP,
  UIEVENT_RBUTTONDOWN,
  UIEVENT_RBUTTONUP,
  UIEVENT_MBUTTONDOWN,
  UIEVENT_MBUTTONUP,
  UIEVENT_DBLCLICK,
  UIEVENT_CONTEXTMENU,
  UIEVENT_SCROLLWHEEL,
  UIEVENT__MOUSEEND,
  UIEVENT_KILLFOCUS,
  UIEVENT_SETFOCUS,
  UIEVENT_WINDOWSIZE,
  UIEVENT_SETCURSOR,
  UIEVENT_TIMER,
  UIEVENT_TEXTINPUT,    // wParam: const wchar_t* of the committed text
  UIEVENT_TEXTEDITING,  // wParam: const wchar_t* of the composition, lParam: caret
  UIEVENT__LAST,
};
static_assert(UIEVENT_TIMER == 27, "timer events carry the number 27");

// An event delivered to CControlUI::Event. Type comes first: delegates read it
// through an untyped pointer.
struct TEventUI {
  int Type = 0;
  CControlUI* pSender = nullptr;
  DWORD dwTimestamp = 0;  // milliseconds of the steady clock
  POINT ptMouse;          // client pixels
  wchar_t chKey = 0;      // UIEVENT_CHAR: the character; key events: the VK code
  WORD wKeyState = 0;     // MK_* for mouse events
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

// A notification sent to the notifiers of a paint manager and to the
// sender's OnNotify source. sType comes first (read through a void*).
struct TNotifyUI {
  CDuiString sType;
  CDuiString sVirtualWnd;
  CControlUI* pSender = nullptr;
  DWORD dwTimestamp = 0;
  POINT ptMouse;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

// Notification types.
#define DUI_MSGTYPE_MENU L"menu"
#define DUI_MSGTYPE_LINK L"link"
#define DUI_MSGTYPE_TIMER L"timer"
#define DUI_MSGTYPE_CLICK L"click"
#define DUI_MSGTYPE_RETURN L"return"
#define DUI_MSGTYPE_SCROLL L"scroll"
#define DUI_MSGTYPE_PREDROPDOWN L"predropdown"
#define DUI_MSGTYPE_DROPDOWN L"dropdown"
#define DUI_MSGTYPE_SETFOCUS L"setfocus"
#define DUI_MSGTYPE_KILLFOCUS L"killfocus"
#define DUI_MSGTYPE_ITEMCLICK L"itemclick"
#define DUI_MSGTYPE_ITEMACTIVATE L"itemactivate"
#define DUI_MSGTYPE_ITEMSELECT L"itemselect"
#define DUI_MSGTYPE_HEADERCLICK L"headerclick"
#define DUI_MSGTYPE_TABSELECT L"tabselect"
#define DUI_MSGTYPE_SELECTCHANGED L"selectchanged"
#define DUI_MSGTYPE_TEXTCHANGED L"textchanged"
#define DUI_MSGTYPE_VALUECHANGED L"valuechanged"
#define DUI_MSGTYPE_WINDOWINIT L"windowinit"

// State bits a control keeps (CControlUI::GetButtonState).
inline constexpr UINT UISTATE_FOCUSED = 0x01;
inline constexpr UINT UISTATE_SELECTED = 0x02;
inline constexpr UINT UISTATE_DISABLED = 0x04;
inline constexpr UINT UISTATE_HOT = 0x08;
inline constexpr UINT UISTATE_PUSHED = 0x10;
inline constexpr UINT UISTATE_READONLY = 0x20;
inline constexpr UINT UISTATE_CAPTURED = 0x40;

// CControlUI::GetControlFlags.
inline constexpr UINT UIFLAG_TABSTOP = 0x01;
inline constexpr UINT UIFLAG_SETCURSOR = 0x02;
inline constexpr UINT UIFLAG_WANTRETURN = 0x04;

// CControlUI::FindControl flags.
inline constexpr UINT UIFIND_ALL = 0x00000000;
inline constexpr UINT UIFIND_VISIBLE = 0x00000001;
inline constexpr UINT UIFIND_ENABLED = 0x00000002;
inline constexpr UINT UIFIND_HITTEST = 0x00000004;
inline constexpr UINT UIFIND_UPDATETEST = 0x00000008;
inline constexpr UINT UIFIND_TOP_FIRST = 0x00000010;
inline constexpr UINT UIFIND_ME_FIRST = 0x80000000;

// Called for each control FindControl visits; a non-null result ends the walk.
using FINDCONTROLPROC = CControlUI* (*)(CControlUI* control, void* data);

// Text style flags (CRenderEngine::DrawText, a label's "align"/"valign").
inline constexpr UINT DT_LEFT = 0x00000000;
inline constexpr UINT DT_TOP = 0x00000000;
inline constexpr UINT DT_CENTER = 0x00000001;
inline constexpr UINT DT_RIGHT = 0x00000002;
inline constexpr UINT DT_VCENTER = 0x00000004;
inline constexpr UINT DT_BOTTOM = 0x00000008;
inline constexpr UINT DT_WORDBREAK = 0x00000010;
inline constexpr UINT DT_SINGLELINE = 0x00000020;
inline constexpr UINT DT_EXPANDTABS = 0x00000040;
inline constexpr UINT DT_NOCLIP = 0x00000100;
inline constexpr UINT DT_CALCRECT = 0x00000400;
inline constexpr UINT DT_NOPREFIX = 0x00000800;
inline constexpr UINT DT_PATH_ELLIPSIS = 0x00004000;
inline constexpr UINT DT_END_ELLIPSIS = 0x00008000;
inline constexpr UINT DT_RTLREADING = 0x00020000;

// Layout direction of a drawing context (GetLayout in paint_manager.h).
inline constexpr DWORD LAYOUT_LTR = 0;
inline constexpr DWORD LAYOUT_RTL = 1;

// Cursor names of the "cursor" attribute; the window maps them to system
// cursors (CWindowWnd::SetCursor).
#define DUI_CURSOR_ARROW L"arrow"
#define DUI_CURSOR_HAND L"hand"
#define DUI_CURSOR_IBEAM L"ibeam"
#define DUI_CURSOR_WAIT L"wait"
#define DUI_CURSOR_CROSS L"cross"
#define DUI_CURSOR_SIZEWE L"sizewe"
#define DUI_CURSOR_SIZENS L"sizens"
#define DUI_CURSOR_SIZEALL L"sizeall"
#define DUI_CURSOR_NO L"no"

#endif  // PLATFORM_UI_UI_DEFINES_H_
