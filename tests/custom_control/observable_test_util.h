#ifndef TESTS_CUSTOM_CONTROL_OBSERVABLE_TEST_UTIL_H_
#define TESTS_CUSTOM_CONTROL_OBSERVABLE_TEST_UTIL_H_

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/logging.h"
#include "platform/base/message_loop.h"
#include "platform/ui/control_ui.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/sdl_event_pump.h"
#include "platform/ui/window_impl_base.h"
#include "ui_test_support.h"

// Real windows (SDL's offscreen driver) built from a layout text, with input
// pushed as SDL events and handled through the SDL pump, and a collector of
// the log lines written meanwhile.
namespace observable_test {

class LayoutWindow : public WindowImplBase {
 public:
  explicit LayoutWindow(std::wstring layout) : layout_(std::move(layout)) {}
  const wchar_t* GetWindowClassName() const override { return L"ObservableTestWindow"; }
  std::wstring GetSkinFile() override { return layout_; }

 private:
  std::wstring layout_;
};

using LogCollector = ui_test_support::LogCollector;

class ObservableWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_TRUE(ui::InstallSdlEventPump());
    loop_ = std::make_unique<cr_base::MessageLoopForUI>();
  }

  void TearDown() override {
    window_.reset();
    loop_.reset();
  }

  // Opens a 320 x 200 window holding `body` (the elements inside Window).
  void Open(const std::wstring& body) {
    window_ = std::make_unique<LayoutWindow>(L"<Window size='320,200'>" + body + L"</Window>");
    ASSERT_NE(nullptr, window_->Create(nullptr, L"Observable test", 0, 0));
    window_->ShowWindow();
    ui::ProcessPendingMessages();
    pm().PaintDirty();
  }

  CPaintManagerUI& pm() { return window_->GetPaintManager(); }

  template <class T = CControlUI>
  T* Find(const std::wstring& name) {
    auto* control = dynamic_cast<T*>(pm().FindControl(name));
    EXPECT_NE(nullptr, control) << "no control of that class named "
                                << std::string(name.begin(), name.end());
    return control;
  }

  // A pointer move, press and release at the centre of `control`, handled.
  void Click(const CControlUI* control) {
    const RECT& rc = control->GetPos();
    const int x = (rc.left + rc.right) / 2;
    const int y = (rc.top + rc.bottom) / 2;
    ASSERT_TRUE(ui_test_support::PushClick(SDL_GetWindowID(window_->GetSDLWindow()), x, y));
    ui::ProcessPendingMessages();
  }

  // Text typed into the focused control, handled.
  void Type(const char* utf8) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = SDL_GetWindowID(window_->GetSDLWindow());
    SDL_strlcpy(text.text.text, utf8, sizeof(text.text.text));
    Push(text);
    ui::ProcessPendingMessages();
  }

  static void Push(SDL_Event event) { ASSERT_EQ(1, SDL_PushEvent(&event)); }

  std::unique_ptr<cr_base::MessageLoopForUI> loop_;
  std::unique_ptr<LayoutWindow> window_;
};

}  // namespace observable_test

#endif  // TESTS_CUSTOM_CONTROL_OBSERVABLE_TEST_UTIL_H_
