#ifndef TESTS_PLATFORM_UI_CONTROLS_TEST_UTIL_H_
#define TESTS_PLATFORM_UI_CONTROLS_TEST_UTIL_H_

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/message_loop.h"
#include "platform/base/time.h"
#include "platform/ui/control_ui.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/notify_pump.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/ui_messages.h"
#include "ui_test_support.h"

// A control tree built from a layout text into a paint manager without a
// window, with input sent the way the window sends it and the notifications
// recorded.
namespace controls_test {

struct Notification {
  std::wstring type;
  CControlUI* sender;
  WPARAM wparam;
  LPARAM lparam;
};

class NotifyRecorder : public INotifyUI {
 public:
  void Notify(TNotifyUI& msg) override {
    notifications.push_back({msg.sType, msg.pSender, msg.wParam, msg.lParam});
  }
  // The recorded notifications of one type, in order.
  std::vector<Notification> Of(const std::wstring& type) const {
    std::vector<Notification> result;
    for (const Notification& n : notifications) {
      if (n.type == type)
        result.push_back(n);
    }
    return result;
  }
  std::vector<Notification> notifications;
};

class ControlsTest : public ::testing::Test {
 protected:
  // Builds `layout` (the body of a Window element) at `width` x `height`,
  // lays it out and paints it once (which sends "windowinit").
  void Build(const std::wstring& layout, int width = 300, int height = 200) {
    pm_.Init(nullptr, L"controls_test");
    CDialogBuilder builder;
    CControlUI* root = builder.Create(L"<Window>" + layout + L"</Window>", nullptr,
                                      nullptr, &pm_);
    ASSERT_NE(nullptr, root) << "layout did not build";
    ASSERT_TRUE(pm_.AttachDialog(root));
    pm_.AddNotifier(&recorder_);
    Send(WM_SIZE, 0, MAKELPARAM(width, height));
    pm_.PaintDirty();
  }

  template <class T = CControlUI>
  T* Find(const std::wstring& name) {
    CControlUI* control = pm_.FindControl(name);
    EXPECT_NE(nullptr, control) << "no control named " << std::string(name.begin(), name.end());
    return static_cast<T*>(control);
  }

  LRESULT Send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    LRESULT result = 0;
    pm_.MessageHandler(message, wparam, lparam, result);
    return result;
  }

  static POINT CenterOf(const CControlUI* control) {
    const RECT& rc = control->GetPos();
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }
  void MoveTo(POINT pt) { Send(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y)); }
  void Press(POINT pt) { Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); }
  void Release(POINT pt) { Send(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y)); }
  // Moves over the control, presses and releases at its centre.
  void Click(const CControlUI* control) {
    const POINT pt = CenterOf(control);
    MoveTo(pt);
    Press(pt);
    Release(pt);
  }
  void Key(WPARAM vk) {
    Send(WM_KEYDOWN, vk, 0);
    Send(WM_KEYUP, vk, 0);
  }

  // Runs the loop (timers) for `ms` milliseconds.
  void RunFor(int ms) {
    loop_.PostDelayedTask(FROM_HERE, [this] { loop_.Quit(); },
                          cr_base::TimeDelta::FromMilliseconds(ms));
    loop_.Run();
  }
  // Runs the loop until `done` holds (checked every millisecond); false when
  // that takes more than five seconds.
  bool RunUntil(const std::function<bool()>& done) {
    return ui_test_support::RunLoopUntil(loop_, done, std::chrono::seconds(5));
  }

  // The premultiplied pixel at (x, y) of the last paint.
  uint32_t Pixel(int x, int y) {
    pm_.PaintDirty();
    const uint8_t* row = reinterpret_cast<const uint8_t*>(pm_.GetOffscreenBits()) +
                         y * pm_.GetOffscreenStride();
    return reinterpret_cast<const uint32_t*>(row)[x];
  }

  // Timers and asynchronous notifications are tasks of this loop.
  cr_base::MessageLoop loop_;
  NotifyRecorder recorder_;
  CPaintManagerUI pm_;
};

}  // namespace controls_test

#endif  // TESTS_PLATFORM_UI_CONTROLS_TEST_UTIL_H_
