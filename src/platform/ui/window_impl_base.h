#ifndef PLATFORM_UI_WINDOW_IMPL_BASE_H_
#define PLATFORM_UI_WINDOW_IMPL_BASE_H_

#include <string>

#include "platform/ui/notify_pump.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/window_wnd.h"

// A window built from a layout: on WM_CREATE the paint manager is bound to
// the window, the layout named by GetSkinFile is built (its Window
// attributes set the window's size and limits), attached, and InitWindow
// runs. Messages then go through the On* hooks below and the paint manager.
// Closing (Close or WM_CLOSE) destroys the window; whether that ends the
// program is the program's choice (PostQuitMessage).
class WindowImplBase : public CWindowWnd,
                       public CNotifyPump,
                       public INotifyUI,
                       public IMessageFilterUI,
                       public IDialogBuilderCallback {
 public:
  WindowImplBase();
  ~WindowImplBase() override;

  CPaintManagerUI& GetPaintManager() { return m_pm; }

  // CWindowWnd (GetWindowClassName stays abstract).
  const wchar_t* GetSuperClassName() const override;
  UINT GetClassStyle() const override;
  LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
  void OnFinalMessage(HWND hwnd) override;

  // Resources the window needs before its layout (nothing here).
  virtual void InitResource();
  // Runs once the layout is built and attached.
  virtual void InitWindow();
  // "click" notifications (Notify calls it).
  virtual void OnClick(TNotifyUI& msg);
  // True when a press on `control` may drag the window from the caption
  // area: controls that take clicks (buttons, edits: any control with
  // control flags or a "Button" interface) answer false.
  virtual bool IsInStaticControl(CControlUI* control);
  // The resource type handed to the builder (null: a resource name).
  virtual const wchar_t* GetSkinType();
  virtual std::wstring GetSkinFile() = 0;
  // A folder for plain-file resources; empty keeps the resource path.
  virtual std::wstring GetSkinFolder();
  // The paint manager's name (the window class name by default).
  virtual const wchar_t* GetManagerName();
  // Return and Escape: true when handled (nothing here).
  virtual LRESULT ResponseDefaultKeyEvent(WPARAM wparam);

  // Message hooks. `handled` starts true for the hooks that answer by
  // default and false for the others; a hook that leaves it false lets the
  // message go on to the paint manager and the window.
  virtual LRESULT OnCreate(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnDestroy(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnNcHitTest(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnGetMinMaxInfo(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnMouseWheel(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnSize(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnChar(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnSysCommand(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnKeyDown(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnKillFocus(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnSetFocus(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnLButtonDown(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnLButtonUp(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnMouseMove(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual LRESULT OnMouseHover(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled);
  // Any other message, before the paint manager.
  virtual LRESULT HandleCustomMessage(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled);
  virtual DWORD GetStyle();

  // INotifyUI: "click" -> OnClick, then the notify pump.
  void Notify(TNotifyUI& msg) override;
  // IMessageFilterUI: Return/Escape through ResponseDefaultKeyEvent.
  LRESULT MessageHandler(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;
  // IDialogBuilderCallback: null (no own classes).
  CControlUI* CreateControl(const wchar_t* class_name) override;

 protected:
  CPaintManagerUI m_pm;  // named as the window classes built on this expect
};

#endif  // PLATFORM_UI_WINDOW_IMPL_BASE_H_
