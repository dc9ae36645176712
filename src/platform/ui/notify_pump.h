#ifndef PLATFORM_UI_NOTIFY_PUMP_H_
#define PLATFORM_UI_NOTIFY_PUMP_H_

#include <map>
#include <string>

#include "platform/ui/ui_defines.h"

class CControlUI;

// Receives the notifications of a paint manager (AddNotifier).
class INotifyUI {
 public:
  virtual ~INotifyUI() = default;
  virtual void Notify(TNotifyUI& msg) = 0;
};

// Sees a window's messages before (AddPreMessageFilter) or after
// (AddMessageFilter) the paint manager's routing; setting `handled` stops
// the message there with the returned result.
class IMessageFilterUI {
 public:
  virtual ~IMessageFilterUI() = default;
  virtual LRESULT MessageHandler(UINT msg, WPARAM wparam, LPARAM lparam,
                                 bool& handled) = 0;
};

// Creates the controls of layout elements the builder does not know;
// `class_name` is the element name ("RoundButton"). Null when unknown.
class IDialogBuilderCallback {
 public:
  virtual ~IDialogBuilderCallback() = default;
  virtual CControlUI* CreateControl(const wchar_t* class_name) = 0;
};

// Routes notifications to sub-handlers by the sender's "virtualwnd" name.
class CNotifyPump {
 public:
  virtual ~CNotifyPump() = default;

  // `pump` handles notifications whose sVirtualWnd is `name` (not owned).
  bool AddVirtualWnd(const std::wstring& name, CNotifyPump* pump);
  bool RemoveVirtualWnd(const std::wstring& name);
  // Hands `msg` to the virtual window it names, else to LoopDispatch.
  void NotifyPump(TNotifyUI& msg);

 protected:
  // Handles a notification; false when it was not handled. Nothing here.
  virtual bool LoopDispatch(TNotifyUI& msg);

 private:
  std::map<std::wstring, CNotifyPump*> virtual_wnds_;
};

#endif  // PLATFORM_UI_NOTIFY_PUMP_H_
