#ifndef TESTS_PLATFORM_UI_WINDOW_TEST_UTIL_H_
#define TESTS_PLATFORM_UI_WINDOW_TEST_UTIL_H_

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/message_loop.h"
#include "platform/base/time.h"
#include "platform/ui/sdl_event_pump.h"
#include "platform/ui/window_wnd.h"

namespace ui_test {

struct Message {
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
};

// A window that records the messages it handles. `on_message` may answer
// one itself (returning true); the rest go to the base handling.
class RecordingWindow : public CWindowWnd {
 public:
  using Handler = std::function<bool(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result)>;

  const wchar_t* GetWindowClassName() const override { return L"RecordingWindow"; }

  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
    messages.push_back({message, wparam, lparam});
    LRESULT result = 0;
    if (on_message && on_message(message, wparam, lparam, &result))
      return result;
    return CWindowWnd::HandleMessage(message, wparam, lparam);
  }

  void OnFinalMessage(HWND hwnd) override {
    ++final_messages;
    if (on_final)
      on_final(hwnd);
  }

  // The recorded messages with number `message`, in order.
  std::vector<Message> Of(UINT message) const {
    std::vector<Message> result;
    for (const Message& item : messages) {
      if (item.message == message)
        result.push_back(item);
    }
    return result;
  }

  std::vector<Message> messages;
  Handler on_message;
  std::function<void(HWND)> on_final;
  int final_messages = 0;
};

// The SDL pump (on the offscreen driver unless the environment names another)
// and a UI loop running on it.
class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_TRUE(ui::InstallSdlEventPump());
    loop_ = std::make_unique<cr_base::MessageLoopForUI>();
  }

  void TearDown() override { loop_.reset(); }

  // A hidden window with that client size at (x, y).
  std::unique_ptr<RecordingWindow> MakeWindow(int width = 200, int height = 100,
                                              int x = 10, int y = 20) {
    auto window = std::make_unique<RecordingWindow>();
    EXPECT_NE(nullptr, window->Create(nullptr, L"Test window", 0, 0, x, y, width, height));
    return window;
  }

  // Runs the loop until it quits; fails (and quits it from another thread)
  // when that takes longer than `limit`.
  void RunLoop(std::chrono::seconds limit = std::chrono::seconds(20)) {
    std::mutex lock;
    std::condition_variable done_cv;
    bool done = false;
    bool timed_out = false;
    cr_base::MessageLoop* loop = loop_.get();
    std::thread watchdog([&] {
      std::unique_lock<std::mutex> guard(lock);
      if (!done_cv.wait_for(guard, limit, [&] { return done; })) {
        timed_out = true;
        loop->Quit();
      }
    });
    loop_->Run();
    {
      std::lock_guard<std::mutex> guard(lock);
      done = true;
    }
    done_cv.notify_one();
    watchdog.join();
    EXPECT_FALSE(timed_out) << "the loop did not quit in time";
  }

  static void Push(SDL_Event event) { ASSERT_EQ(1, SDL_PushEvent(&event)); }

  static Uint32 IdOf(const CWindowWnd& window) {
    return SDL_GetWindowID(window.GetSDLWindow());
  }

  std::unique_ptr<cr_base::MessageLoopForUI> loop_;
};

}  // namespace ui_test

#endif  // TESTS_PLATFORM_UI_WINDOW_TEST_UTIL_H_
