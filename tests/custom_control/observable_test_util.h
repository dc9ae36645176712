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

// Collects the text of the log lines written while it lives (keeping them
// off stderr).
class LogCollector {
 public:
  LogCollector() {
    current() = this;
    logging::SetLogMessageHandler(&Collect);
  }
  ~LogCollector() {
    logging::SetLogMessageHandler(nullptr);
    current() = nullptr;
  }
  LogCollector(const LogCollector&) = delete;
  LogCollector& operator=(const LogCollector&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  static LogCollector*& current() {
    static LogCollector* collector = nullptr;
    return collector;
  }
  static bool Collect(int, const char*, int, size_t start, const std::string& line) {
    if (current())
      current()->lines_.push_back(line.substr(start));
    return true;
  }
  std::vector<std::string> lines_;
};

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
    const Uint32 id = SDL_GetWindowID(window_->GetSDLWindow());
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = id;
    move.motion.x = x;
    move.motion.y = y;
    Push(move);
    for (const bool down : {true, false}) {
      SDL_Event button{};
      button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      button.button.windowID = id;
      button.button.button = SDL_BUTTON_LEFT;
      button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
      button.button.clicks = 1;
      button.button.x = x;
      button.button.y = y;
      Push(button);
    }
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
