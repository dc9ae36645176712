#ifndef TESTS_CUSTOM_CONTROL_KIT_TEST_UTIL_H_
#define TESTS_CUSTOM_CONTROL_KIT_TEST_UTIL_H_

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "custom_control/ControlRegistry.h"
#include "platform/base/message_loop.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/control_ui.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/sdl_event_pump.h"
#include "platform/ui/ui_messages.h"
#include "platform/ui/window_impl_base.h"
#include "ui_test_support.h"

// Control-kit layouts built by the host's layout builder in real windows on
// SDL's offscreen driver, with the kit's classes registered as start-up
// registers them.
namespace kit_test {

// A window whose layout is the text it was made with.
class LayoutWindow : public WindowImplBase {
 public:
  explicit LayoutWindow(std::wstring layout) : layout_(std::move(layout)) {}
  const wchar_t* GetWindowClassName() const override { return L"KitTestWindow"; }
  std::wstring GetSkinFile() override { return layout_; }

 private:
  std::wstring layout_;
};

class KitWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_TRUE(ui::InstallSdlEventPump());
    loop_ = std::make_unique<cr_base::MessageLoopForUI>();
    CPaintManagerUI::SetResourcePath(OXBROOK_CUSTOM_CONTROL_TEST_DATA);
    RegisterControlClasses();
  }

  void TearDown() override {
    window_.reset();
    loop_.reset();
    CPaintManagerUI::SetResourcePath("");
  }

  // Opens a window on `body` (the content of a Window element) and paints
  // it once, so that every control has its position.
  void Open(const std::wstring& body, int width = 300, int height = 400) {
    window_ = std::make_unique<LayoutWindow>(
        L"<Window size=\"" + std::to_wstring(width) + L"," + std::to_wstring(height) + L"\">" +
        body + L"</Window>");
    ASSERT_NE(nullptr, window_->Create(nullptr, L"Kit test", 0, 0));
    ui::ProcessPendingMessages();
    pm().PaintDirty();
  }

  CPaintManagerUI& pm() { return window_->GetPaintManager(); }

  template <class T = CControlUI>
  T* Find(const std::wstring& name) {
    CControlUI* control = pm().FindControl(name);
    EXPECT_NE(nullptr, control) << "no control named " << cr_base::SysWideToUTF8(name);
    T* typed = dynamic_cast<T*>(control);
    EXPECT_NE(nullptr, typed) << cr_base::SysWideToUTF8(name) << " is not of the expected class";
    return typed;
  }

  void Send(UINT message, WPARAM wparam, LPARAM lparam) {
    LRESULT result = 0;
    pm().MessageHandler(message, wparam, lparam, result);
  }
  static POINT CenterOf(const CControlUI* control) {
    const RECT& rc = control->GetPos();
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }
  void MoveOnto(const CControlUI* control) {
    const POINT pt = CenterOf(control);
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
  }
  void PressOn(const CControlUI* control) {
    const POINT pt = CenterOf(control);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  }

  // Runs the UI loop until `done` holds; false when it does not within
  // `limit` (a guard against a hang, not a measurement).
  bool RunUntil(const std::function<bool()>& done,
                std::chrono::seconds limit = std::chrono::seconds(10)) {
    return ui_test_support::RunLoopUntil(*loop_, done, limit);
  }

  std::unique_ptr<cr_base::MessageLoopForUI> loop_;
  std::unique_ptr<LayoutWindow> window_;
};

}  // namespace kit_test

#endif  // TESTS_CUSTOM_CONTROL_KIT_TEST_UTIL_H_
