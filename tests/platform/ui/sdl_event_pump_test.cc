// The UI loop's SDL pump: SDL events as window messages, the dispatcher,
// quitting, and waiting for tasks and events together.

#include "platform/ui/sdl_event_pump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/message_pump_dispatcher.h"
#include "platform/ui/window_wnd.h"
#include "window_test_util.h"

namespace ui_test {
namespace {

using std::chrono::milliseconds;

// The state mask becomes the button flags in wparam, as the move_with_left_held case expects
// MK_LBUTTON.
SDL_Event Motion(int x, int y, Uint32 state) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  event.motion.state = state;
  return event;
}

// A clicks count of 2 is what the double_click case expects to arrive as WM_LBUTTONDBLCLK.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint8 clicks = 1) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = clicks;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// With SDL_MOUSEWHEEL_FLIPPED the sign is reversed, so the wheel_flipped case expects 2 notches as
// −2 × WHEEL_DELTA.
SDL_Event Wheel(float notches, int x, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = static_cast<Sint32>(notches);
  event.wheel.preciseY = notches;
  event.wheel.direction = direction;
  event.wheel.mouseX = x;
  event.wheel.mouseY = y;
  return event;
}

// For a nonzero repeat, the digit_repeat case expects bit 30 of lparam set. The low word carries a
// repeat count of 1 in every key case.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint16 mods = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mods;
  return event;
}

SDL_Event WindowEvent(Uint8 what, Sint32 data1 = 0, Sint32 data2 = 0) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  event.window.data1 = data1;
  event.window.data2 = data2;
  return event;
}

// Sets the window of an event for the kinds the table uses.
SDL_Event ForWindow(SDL_Event event, Uint32 id) {
  // Events of other kinds, such as display events, carry no window and pass through unchanged.
  switch (event.type) {
    case SDL_MOUSEMOTION: event.motion.windowID = id; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: event.button.windowID = id; break;
    case SDL_MOUSEWHEEL: event.wheel.windowID = id; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: event.key.windowID = id; break;
    case SDL_WINDOWEVENT: event.window.windowID = id; break;
    default: break;
  }
  return event;
}

// These are bits 30 and 31 of a key message's lparam, the previous-state and transition flags, and
// both are set for a key release.
constexpr LPARAM kKeyUpBits = (LPARAM{1} << 30) | (LPARAM{1} << 31);

// The events are pushed in order and only the first message of the given number is compared, so a
// down/up pair can test either half.
struct InputCase {
  const char* name;
  std::vector<SDL_Event> events;
  // The first message of this number the window gets, and its parameters.
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
};

// Lets gtest print a failing parameter by its name instead of its bytes.
std::ostream& operator<<(std::ostream& out, const InputCase& item) {
  return out << item.name;
}

class SdlInputTest : public SdlWindowTest,
                     public ::testing::WithParamInterface<InputCase> {};

TEST_P(SdlInputTest, ArrivesAsTheWindowMessage) {
  const InputCase& item = GetParam();
  auto window = MakeWindow();
  for (const SDL_Event& event : item.events)
    Push(ForWindow(event, IdOf(*window)));
  // The quit is posted after the events, and the loop delivers what was queued before ending, so
  // every pushed event reaches the window.
  PostQuitMessage(0);
  RunLoop();
  const std::vector<Message> got = window->Of(item.message);
  ASSERT_FALSE(got.empty()) << "no message " << std::hex << item.message;
  EXPECT_EQ(item.wparam, got[0].wparam);
  EXPECT_EQ(item.lparam, got[0].lparam);
}

// Each case name becomes the test's suffix, so names must stay unique and made of letters, digits
// and underscores. The table pins the key translations: letters and digits as their upper-case
// virtual keys and F5 as VK_F1 + 4. The keypad Enter becomes VK_RETURN, and Alt turns a key into
// WM_SYSKEYDOWN while Ctrl with right Alt stays WM_KEYDOWN. Return and Backspace produce WM_CHAR
// directly.
INSTANTIATE_TEST_SUITE_P(
    Input, SdlInputTest,
    ::testing::Values(
        InputCase{"move_with_left_held", {Motion(12, 34, SDL_BUTTON_LMASK)},
                  WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(12, 34)},
        InputCase{"left_down",
                  {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6),
                   Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 6)},
                  WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6)},
        InputCase{"left_up",
                  {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 7, 8),
                   Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 7, 8)},
                  WM_LBUTTONUP, 0, MAKELPARAM(7, 8)},
        InputCase{"double_click",
                  {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 9, 9, 2),
                   Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 9, 9, 2)},
                  WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(9, 9)},
        InputCase{"right_down",
                  {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 3, 4),
                   Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 3, 4)},
                  WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 4)},
        InputCase{"wheel_away", {Wheel(1, 40, 50)},
                  WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(40, 50)},
        InputCase{"wheel_flipped", {Wheel(2, 1, 2, SDL_MOUSEWHEEL_FLIPPED)},
                  WM_MOUSEWHEEL, MAKEWPARAM(0, -2 * WHEEL_DELTA), MAKELPARAM(1, 2)},
        InputCase{"letter", {Key(SDL_KEYDOWN, SDLK_a)}, WM_KEYDOWN, 'A', 1},
        InputCase{"digit_repeat", {Key(SDL_KEYDOWN, SDLK_7, KMOD_NONE, 1)},
                  WM_KEYDOWN, '7', 1 | (LPARAM{1} << 30)},
        InputCase{"letter_up", {Key(SDL_KEYUP, SDLK_q)}, WM_KEYUP, 'Q', 1 | kKeyUpBits},
        InputCase{"function_key", {Key(SDL_KEYDOWN, SDLK_F5)}, WM_KEYDOWN, VK_F1 + 4, 1},
        InputCase{"arrow", {Key(SDL_KEYDOWN, SDLK_LEFT)}, WM_KEYDOWN, VK_LEFT, 1},
        InputCase{"keypad_enter", {Key(SDL_KEYDOWN, SDLK_KP_ENTER)}, WM_KEYDOWN, VK_RETURN, 1},
        InputCase{"delete", {Key(SDL_KEYDOWN, SDLK_DELETE)}, WM_KEYDOWN, VK_DELETE, 1},
        InputCase{"alt_f4", {Key(SDL_KEYDOWN, SDLK_F4, KMOD_LALT)},
                  WM_SYSKEYDOWN, VK_F1 + 3, 1},
        InputCase{"altgr_is_no_system_key", {Key(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL | KMOD_RALT)},
                  WM_KEYDOWN, 'Q', 1},
        InputCase{"return_gives_char", {Key(SDL_KEYDOWN, SDLK_RETURN)}, WM_CHAR, 0x0D, 1},
        InputCase{"backspace_gives_char", {Key(SDL_KEYDOWN, SDLK_BACKSPACE)}, WM_CHAR, 0x08, 1},
        InputCase{"pointer_leaves", {WindowEvent(SDL_WINDOWEVENT_LEAVE)}, WM_MOUSELEAVE, 0, 0},
        InputCase{"exposed", {WindowEvent(SDL_WINDOWEVENT_EXPOSED)}, WM_PAINT, 0, 0},
        InputCase{"focus_gained", {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}, WM_SETFOCUS, 0, 0},
        InputCase{"focus_lost", {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}, WM_KILLFOCUS, 0, 0}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

// SDLK_F24 maps to no virtual key, so only x yields a WM_KEYDOWN.
TEST_F(SdlWindowTest, KeysWithoutVirtualKeyAndPrintableKeysMakeNoKeyOrCharMessage) {
  auto window = MakeWindow();
  Push(ForWindow(Key(SDL_KEYDOWN, SDLK_F24), IdOf(*window)));
  Push(ForWindow(Key(SDL_KEYDOWN, SDLK_x), IdOf(*window)));
  PostQuitMessage(0);
  RunLoop();
  ASSERT_EQ(1u, window->Of(WM_KEYDOWN).size());
  EXPECT_EQ(WPARAM{'X'}, window->Of(WM_KEYDOWN)[0].wparam);
  EXPECT_TRUE(window->Of(WM_CHAR).empty()) << "printable text comes from text events";
}

TEST_F(SdlWindowTest, TextAndCompositionArriveAsUtf8DuringDispatch) {
  auto window = MakeWindow();
  std::string committed;
  std::string composing;
  // wparam points at UTF-8 bytes to be read during dispatch, so the handler copies them into
  // strings at once.
  window->on_message = [&](UINT message, WPARAM wparam, LPARAM, LRESULT*) {
    if (message == WM_UI_TEXTINPUT)
      committed = reinterpret_cast<const char*>(wparam);
    if (message == WM_UI_TEXTEDITING)
      composing = reinterpret_cast<const char*>(wparam);
    return false;
  };
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = IdOf(*window);
  SDL_strlcpy(text.text.text, "中文ab", sizeof(text.text.text));
  SDL_Event edit{};
  edit.type = SDL_TEXTEDITING;
  edit.edit.windowID = IdOf(*window);
  SDL_strlcpy(edit.edit.text, "zhong", sizeof(edit.edit.text));
  edit.edit.start = 2;
  edit.edit.length = 3;
  Push(text);
  Push(edit);
  PostQuitMessage(0);
  RunLoop();
  EXPECT_EQ("中文ab", committed);
  EXPECT_EQ("zhong", composing);
  ASSERT_EQ(1u, window->Of(WM_UI_TEXTEDITING).size());
  // The composition's start and length, 2 and 3, are packed into lparam as its low and high words.
  EXPECT_EQ(MAKELPARAM(2, 3), window->Of(WM_UI_TEXTEDITING)[0].lparam);
}

TEST_F(SdlWindowTest, TheSystemClosingAWindowDestroysIt) {
  auto window = MakeWindow();
  Push(ForWindow(WindowEvent(SDL_WINDOWEVENT_CLOSE), IdOf(*window)));
  PostQuitMessage(0);
  RunLoop();
  // The close request arrives as WM_CLOSE, after which the window is destroyed: its handle is
  // cleared and final_messages counts one.
  EXPECT_EQ(1u, window->Of(WM_CLOSE).size());
  EXPECT_EQ(nullptr, window->GetHWND());
  EXPECT_EQ(1, window->final_messages);
}

// A size the window set itself was reported then; only a change made by the
// system is news.
TEST_F(SdlWindowTest, SizeChangesAreReportedOnce) {
  // Creation reports the 200 × 100 size once, and a system event repeating that size must not add
  // a second WM_SIZE.
  auto window = MakeWindow(200, 100);
  ASSERT_EQ(1u, window->Of(WM_SIZE).size());
  Push(ForWindow(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 200, 100), IdOf(*window)));
  PostQuitMessage(0);
  RunLoop();
  EXPECT_EQ(1u, window->Of(WM_SIZE).size());

  // Resizing through SDL itself queues a size event with a new size, which the loop reports as
  // SIZE_RESTORED with width and height in lparam's low and high words.
  SDL_SetWindowSize(window->GetSDLWindow(), 260, 130);  // as a window manager would
  PostQuitMessage(0);
  RunLoop();
  const std::vector<Message> sizes = window->Of(WM_SIZE);
  ASSERT_EQ(2u, sizes.size());
  EXPECT_EQ(SIZE_RESTORED, sizes[1].wparam);
  EXPECT_EQ(MAKELPARAM(260, 130), sizes[1].lparam);
}

TEST_F(SdlWindowTest, DisplayReconfigurationReachesEveryWindow) {
  auto first = MakeWindow();
  auto second = MakeWindow();
  SDL_Event event{};
  // A display event names no window, so the pump sends WM_DISPLAYCHANGE to each open window.
  event.type = SDL_DISPLAYEVENT;
  event.display.display = 0;
  event.display.event = SDL_DISPLAYEVENT_CONNECTED;
  Push(event);
  PostQuitMessage(0);
  RunLoop();
  EXPECT_EQ(1u, first->Of(WM_DISPLAYCHANGE).size());
  EXPECT_EQ(1u, second->Of(WM_DISPLAYCHANGE).size());
}

// Input goes to the loop's dispatcher, which decides whether the window gets
// it and whether the loop goes on.
class RecordingDispatcher : public cr_base::MessagePumpDispatcher {
 public:
  // Returning false ends the loop. For WM_KEYDOWN it returns before UIDispatchMessage, so the
  // window never gets that key and the next pushed key stays queued.
  bool Dispatch(const MSG& msg) override {
    seen.push_back(msg.message);
    if (msg.message == WM_KEYDOWN)
      return false;
    UIDispatchMessage(msg);
    return true;
  }
  std::vector<UINT> seen;
};

TEST_F(SdlWindowTest, TheDispatcherSeesInputFirstAndCanStopTheLoop) {
  auto window = MakeWindow();
  Push(ForWindow(Motion(1, 1, 0), IdOf(*window)));
  Push(ForWindow(Key(SDL_KEYDOWN, SDLK_b), IdOf(*window)));
  Push(ForWindow(Key(SDL_KEYDOWN, SDLK_c), IdOf(*window)));
  RecordingDispatcher dispatcher;
  loop_->RunWithDispatcher(&dispatcher);
  // The key c is never seen, because the loop stopped on b.
  EXPECT_EQ((std::vector<UINT>{WM_MOUSEMOVE, WM_KEYDOWN}), dispatcher.seen);
  EXPECT_EQ(1u, window->Of(WM_MOUSEMOVE).size());
  EXPECT_TRUE(window->Of(WM_KEYDOWN).empty());
  ASSERT_TRUE(ui::ProcessPendingMessages());  // the rest, for the next test's sake
}

// As with a desktop system's WM_QUIT: the messages posted before and after
// it are delivered first.
TEST_F(SdlWindowTest, PostQuitMessageEndsRunOnceThePostedMessagesAreDelivered) {
  auto window = MakeWindow();
  window->PostMessage(WM_USER + 1);
  PostQuitMessage(3);
  window->PostMessage(WM_USER + 2);
  RunLoop();
  EXPECT_EQ(1u, window->Of(WM_USER + 1).size());
  EXPECT_EQ(1u, window->Of(WM_USER + 2).size());
}

// Runs on its own thread with a plain loop and no SDL pump. PostQuitMessage from a task still ends
// Run, and the loop can run tasks again afterward.
TEST(SdlPumplessLoopTest, PostQuitMessageQuitsALoopOfAnotherKind) {
  std::thread thread([] {
    cr_base::MessageLoop loop;
    bool ran_after = false;
    loop.PostTask(FROM_HERE, [] { PostQuitMessage(0); });
    loop.Run();
    loop.PostTask(FROM_HERE, [&ran_after] { ran_after = true; });
    loop.RunUntilIdle();
    EXPECT_TRUE(ran_after);
  });
  thread.join();
}

// SDL's queue belongs to the thread that installed the pump: a UI loop of
// another thread (the File thread's) waits on the plain pump and leaves SDL's
// events alone.
TEST_F(SdlWindowTest, AUiLoopOfAnotherThreadNeverTakesSdlEvents) {
  auto window = MakeWindow();
  Push(ForWindow(Key(SDL_KEYDOWN, SDLK_m), IdOf(*window)));
  bool delayed_ran = false;
  std::thread other([&delayed_ran] {
    // This loop is created on another thread, so it uses the plain pump. Its delayed task quits it
    // after 20 ms while the pushed key waits in SDL's queue.
    cr_base::MessageLoopForUI loop;
    loop.PostDelayedTask(FROM_HERE, [&delayed_ran] {
      delayed_ran = true;
      PostQuitMessage(0);  // not the SDL pump's quit: this loop's
    }, cr_base::TimeDelta::FromMilliseconds(20));
    loop.Run();
  });
  other.join();
  EXPECT_TRUE(delayed_ran);
  EXPECT_TRUE(window->Of(WM_KEYDOWN).empty());
  // Running the UI thread's loop now drains the key that the other thread left.
  PostQuitMessage(0);
  RunLoop();
  EXPECT_EQ(1u, window->Of(WM_KEYDOWN).size()) << "the event stayed for the UI thread";
}

// The pump waits for the next delayed task, not longer.
TEST_F(SdlWindowTest, ADelayedTaskDueWhileThePumpWaitsRuns) {
  // Taken before posting, so the measured delay can only be longer than the task's own.
  const cr_base::TimeTicks posted = cr_base::TimeTicks::Now();
  cr_base::TimeTicks ran;
  loop_->PostDelayedTask(FROM_HERE, [&] {
    ran = cr_base::TimeTicks::Now();
    PostQuitMessage(0);
  }, cr_base::TimeDelta::FromMilliseconds(40));
  RunLoop();
  ASSERT_FALSE(ran.is_null());
  // The task ran no earlier than its 40 ms delay, so the pump waited with that deadline rather
  // than blocking on SDL events alone.
  EXPECT_GE((ran - posted).InMilliseconds(), 40);
}

// ...and an event does not wait for a far deadline.
TEST_F(SdlWindowTest, AnEventDoesNotWaitForAFarDelayedTask) {
  auto window = MakeWindow();
  window->on_message = [](UINT message, WPARAM, LPARAM, LRESULT*) {
    if (message == WM_KEYDOWN)
      PostQuitMessage(0);
    return false;
  };
  // The 60 s task sets a far deadline. If the pump slept until it, the key could not end the run
  // first and the failure would be reported.
  loop_->PostDelayedTask(FROM_HERE, [] { ADD_FAILURE() << "the far task ran"; },
                         cr_base::TimeDelta::FromSeconds(60));
  const Uint32 id = IdOf(*window);
  // SDL_PushEvent may be called from another thread. The key arrives about 30 ms into the wait,
  // and its WM_KEYDOWN quits the loop.
  std::thread typist([id] {
    std::this_thread::sleep_for(milliseconds(30));
    SDL_Event key = ForWindow(Key(SDL_KEYDOWN, SDLK_k), id);
    SDL_PushEvent(&key);
  });
  RunLoop(std::chrono::seconds(20));
  typist.join();
  EXPECT_EQ(1u, window->Of(WM_KEYDOWN).size());
}

TEST_F(SdlWindowTest, ATaskPostedFromAnotherThreadWakesThePump) {
  // The proxy posts to the UI loop from another thread. The pump, idle with no events or due
  // tasks, must wake to run the task 30 ms later.
  auto proxy = loop_->message_loop_proxy();
  bool ran = false;
  std::thread poster([proxy, &ran] {
    std::this_thread::sleep_for(milliseconds(30));
    proxy->PostTask(FROM_HERE, [&ran] {
      ran = true;
      PostQuitMessage(0);
    });
  });
  RunLoop();
  poster.join();
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace ui_test
