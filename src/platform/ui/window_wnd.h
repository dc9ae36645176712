#ifndef PLATFORM_UI_WINDOW_WND_H_
#define PLATFORM_UI_WINDOW_WND_H_

#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/native_message.h"
#include "platform/ui/ui_messages.h"
#include "platform/ui/ui_types.h"

struct SDL_Window;

// A top-level window of the library on an SDL window: borderless (the layout
// draws its own frame and caption), made hidden, driven by window messages.
//
// Messages reach HandleMessage in two ways: sent (SendMessage, synchronous,
// UI thread) or posted (PostMessage, any thread, delivered in posting order
// by the UI loop's SDL pump). Input and window events come from the pump,
// translated into the classic messages of ui_messages.h. All mouse positions
// in messages are client pixels (WM_MOUSEWHEEL and WM_NCHITTEST too: there is
// no screen-to-client conversion here).
//
// The handle of a window (HWND) is the object itself while its SDL window
// exists; FromHandle tells live handles from stale ones, and every message
// for a handle that is no longer live is dropped.
//
// All members are for the UI thread (the one that installed the SDL pump),
// except PostMessage.
class CWindowWnd {
 public:
  CWindowWnd();
  // Tears down a window that still exists without sending it anything.
  virtual ~CWindowWnd();
  CWindowWnd(const CWindowWnd&) = delete;
  CWindowWnd& operator=(const CWindowWnd&) = delete;

  // This window while it exists, else null.
  HWND GetHWND() const;
  operator HWND() const { return GetHWND(); }

  // There are no window classes on SDL; kept for callers that register one.
  bool RegisterWindowClass() { return true; }

  // Makes the window, hidden, with `name` as its title, then sends WM_CREATE
  // before returning. A WM_CREATE handler sizes the window with
  // ResizeClient; CW_USEDEFAULT for a position lets SDL place the window and
  // for a size gives 640 x 480 until then. The WS_* styles are taken and not
  // used: the window is borderless and, WS_VISIBLE or not, stays hidden until
  // ShowWindow, so that it can be placed before it appears. Returns the
  // handle, or null when SDL cannot make the window (logged) or the WM_CREATE
  // handler answered -1 (the window is destroyed again).
  HWND Create(HWND parent, const std::wstring& name, DWORD style, DWORD exstyle,
              int x = CW_USEDEFAULT, int y = CW_USEDEFAULT,
              int cx = CW_USEDEFAULT, int cy = CW_USEDEFAULT);
  HWND Create(HWND parent, const std::wstring& name, DWORD style, DWORD exstyle,
              const RECT& rc);

  // Shows (raising it and taking the keyboard focus when `take_focus`) or
  // hides the window.
  void ShowWindow(bool show = true, bool take_focus = true);
  // Posts WM_CLOSE with wParam = `ret`. Unless a handler says otherwise,
  // WM_CLOSE destroys the window.
  void Close(UINT ret = 1);
  // Sends WM_DESTROY, destroys the SDL window, then calls OnFinalMessage,
  // once no message of this window is being handled any more (so a handler
  // may close its own window and an OnFinalMessage may delete the object).
  void DestroyWindow();

  // Centres the window over its parent when that is visible, else on the
  // usable area of its display, keeping the top-left corner inside it.
  void CenterWindow();

  // Window icon: the PNG named in the icon table for `res` (SetIconResourceName),
  // "icon.png" for an id without an entry, read through the icon loader
  // (SetWindowIconLoader). A missing or unreadable image is logged and the
  // icon left as it was.
  void SetIcon(UINT res);
  // The icon from PNG bytes. False (logged) when they are not a readable PNG.
  bool SetIconFromPng(const std::string& png_bytes);

  // Sets the client size; -1 keeps that side. Sends WM_SIZE when it changed.
  void ResizeClient(int cx = -1, int cy = -1);
  // (0, 0, width, height).
  bool GetClientRect(RECT* rect) const;
  // The window in screen coordinates (the client area: there is no frame).
  bool GetWindowRect(RECT* rect) const;
  // Moves and sizes the window (SWP_NOMOVE, SWP_NOSIZE, SWP_SHOWWINDOW,
  // SWP_HIDEWINDOW and SWP_NOACTIVATE are honoured; there is no z-order
  // but the top: `insert_after` is ignored). Sends WM_MOVE / WM_SIZE for
  // what changed.
  bool SetWindowPos(HWND insert_after, int x, int y, int cx, int cy, UINT flags);
  bool MoveWindow(const RECT& rect);

  bool IsWindowVisible() const;
  bool IsMinimized() const;
  void Minimize();
  // Restores a minimised window and shows a hidden one.
  void Restore();
  // Raises the window above the others and gives it the focus.
  void BringToFront();

  // Hands the message to HandleMessage now; 0 for a window that is gone.
  LRESULT SendMessage(UINT message, WPARAM wparam = 0, LPARAM lparam = 0);
  // Any thread: queues the message for the UI loop; messages are delivered in
  // posting order. False when the window is gone or no SDL pump was
  // installed.
  bool PostMessage(UINT message, WPARAM wparam = 0, LPARAM lparam = 0);

  // Copies the `dirty` part of a premultiplied ARGB32 image (`stride` bytes a
  // row, top-down, the size of the whole window: the client area plus the
  // shadow margin on each side; `dirty` in the same pixels) to the window
  // and shows it. Windows without per-pixel alpha show the image over black;
  // the client area of a window that is not layered is shown opaque.
  void PresentFrame(const uint32_t* argb, int stride, int width, int height,
                    const RECT& dirty);

  // A translucent band `margin` pixels wide around the client area, where
  // the drop shadow is drawn: the window grows around its client area, which
  // keeps its size and place on the screen. Client coordinates, the client
  // and window rectangles, SetWindowPos, WM_SIZE and WM_MOVE all describe the
  // client area; only PresentFrame works in pixels of the whole window, and
  // mouse positions in the band lie outside the client area (WM_NCHITTEST is
  // not asked there).
  void SetShadowMargin(int margin);
  int GetShadowMargin() const { return shadow_margin_; }
  // Right-to-left layout: client x runs from the right edge leftwards (the
  // paint manager mirrors its drawing the same way), mouse positions too.
  void SetLayoutRTL(bool rtl) { layout_rtl_ = rtl; }
  bool IsLayoutRTL() const { return layout_rtl_; }
  // Per-pixel alpha in the client area (the layout's "bktrans"); without it
  // the client area is shown opaque even where nothing was painted.
  void SetLayered(bool layered) { layered_ = layered; }
  // A position in pixels of the whole window (as SDL reports the pointer) in
  // client coordinates, and a client rectangle in pixels of the whole window
  // (as SDL_SetTextInputRect takes it).
  POINT WindowPixelToClient(int x, int y) const;
  RECT ClientToWindowPixels(const RECT& rc) const;

  // The mouse pointer shape by name: "arrow", "hand", "ibeam", "wait",
  // "cross", "sizewe", "sizens", "sizeall", "no"; others give the arrow.
  void SetCursor(const std::wstring& name);

  // The display the window is on, -1 when it has none.
  HMONITOR GetMonitor() const;

  // Sends WM_DPICHANGED when the DPI of the window's display is no longer the
  // one the window was last told (the SDL pump and the DPI test override
  // call it).
  void CheckMonitorDPI();

  // The live window behind `hwnd`, else null (also for stale handles).
  static CWindowWnd* FromHandle(HWND hwnd);

  SDL_Window* GetSDLWindow() const { return window_; }

  // The window's own handling; the base answers WM_CLOSE by destroying the
  // window, WM_NCHITTEST with HTCLIENT and everything else with 0.
  virtual LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  // Called once the window is destroyed; the object may delete itself here.
  virtual void OnFinalMessage(HWND hwnd);
  virtual const wchar_t* GetWindowClassName() const = 0;
  virtual const wchar_t* GetSuperClassName() const;
  virtual UINT GetClassStyle() const;

 private:
  friend struct WindowWndAccess;
  // Marks a stretch during which OnFinalMessage must wait (it may delete the
  // object); delivers a final message that came due when the stretch ends.
  class HandlingScope;

  // Send WM_SIZE / WM_MOVE when the size or position differs from what the
  // window was last told; the SDL pump reports the system's changes through
  // these too.
  void ReportSize(WPARAM kind);
  void ReportPosition();

  SDL_Window* window_ = nullptr;
  HWND parent_ = nullptr;
  // What the window was last told.
  SIZE reported_size_{-1, -1};
  WPARAM reported_size_kind_ = SIZE_RESTORED;
  POINT reported_position_{INT32_MIN, INT32_MIN};
  int reported_dpi_ = 0;
  int shadow_margin_ = 0;
  // The SDL surface last presented to, and its size.
  const void* presented_surface_ = nullptr;
  SIZE presented_size_;
  bool layout_rtl_ = false;
  bool layered_ = false;
  // Nesting of HandlingScope.
  int handling_depth_ = 0;
  bool final_message_pending_ = false;
  bool destroying_ = false;
};

// Key to char translation: WM_KEYDOWN of Return, Backspace, Tab and Escape
// posts a WM_CHAR with that control character. Printable text arrives as
// WM_UI_TEXTINPUT from the SDL text events instead. True when it posted.
bool UITranslateMessage(const MSG& msg);
// Hands `msg` to its window's HandleMessage; 0 for a window that is gone.
LRESULT UIDispatchMessage(const MSG& msg);
// Ends the UI loop's Run once the messages posted so far and the pending
// input are handled, as a WM_QUIT would (the loop keeps no exit code). Without
// the SDL pump, quits the calling thread's loop after its queued tasks.
void PostQuitMessage(int exit_code);

namespace ui {

// Reads a resource by name (for window icons): its bytes, empty when missing.
using ResourceBytesLoader = std::function<std::string(const std::wstring& name)>;
// Where CWindowWnd::SetIcon reads icons from; the program sets it once.
void SetWindowIconLoader(ResourceBytesLoader loader);
// Names the image that icon resource `id` stands for ("icon.png").
void SetIconResourceName(UINT id, const std::wstring& resource_name);

}  // namespace ui

#endif  // PLATFORM_UI_WINDOW_WND_H_
