#ifndef TESTS_SUPPORT_UI_TEST_SUPPORT_H_
#define TESTS_SUPPORT_UI_TEST_SUPPORT_H_

#include <SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "log_collector.h"
#include "platform/base/message_loop.h"

// What the UI test executables share: the log lines written during a test,
// pointer clicks, keys and text pushed as SDL events, and running a UI loop
// until a condition holds.
namespace ui_test_support {

// The log lines written during a test (log_collector.h).
using LogCollector = test_support::LogCollector;

// Pushes a pointer move, press and release at (x, y) in pixels of the SDL
// window `window_id` (as the window system reports them). False when SDL's
// queue refused an event.
inline bool PushClick(Uint32 window_id, int x, int y) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.windowID = window_id;
  move.motion.x = x;
  move.motion.y = y;
  bool pushed = SDL_PushEvent(&move) == 1;
  for (const bool down : {true, false}) {
    SDL_Event button{};
    button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    button.button.windowID = window_id;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    button.button.clicks = 1;
    button.button.x = x;
    button.button.y = y;
    pushed = SDL_PushEvent(&button) == 1 && pushed;
  }
  return pushed;
}

// Pushes a key press and release of `key` with modifiers `mods` for the SDL
// window `window_id`, as a keyboard gives them. SDL keeps its modifier state
// from the device, not from pushed events: set it with SDL_SetModState where
// the receiver reads it (Shift+Tab). False when SDL's queue refused one.
inline bool PushKey(Uint32 window_id, SDL_Keycode key, Uint16 mods = KMOD_NONE) {
  bool pushed = true;
  for (const bool down : {true, false}) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = window_id;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mods;
    pushed = SDL_PushEvent(&event) == 1 && pushed;
  }
  return pushed;
}

// Pushes `utf8` (shorter than SDL_TEXTINPUTEVENT_TEXT_SIZE bytes) as typed
// text for the SDL window `window_id`.
inline bool PushText(Uint32 window_id, const std::string& utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  event.text.windowID = window_id;
  if (utf8.size() >= sizeof(event.text.text))
    return false;
  utf8.copy(event.text.text, utf8.size());
  return SDL_PushEvent(&event) == 1;
}

// Runs `loop` until `done` holds; false when it does not within `limit` (a
// guard against a hang, not a measurement). A quit posted by code under test
// only ends one round.
inline bool RunLoopUntil(cr_base::MessageLoop& loop, const std::function<bool()>& done,
                         std::chrono::milliseconds limit) {
  const auto give_up = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < give_up) {
    // A round can end early; its check task, still queued, must then do
    // nothing.
    auto active = std::make_shared<bool>(true);
    std::function<void()> check;
    check = [&, active] {
      if (!*active)
        return;
      if (done() || std::chrono::steady_clock::now() > give_up) {
        loop.Quit();
        return;
      }
      loop.PostDelayedTask(FROM_HERE, check, cr_base::TimeDelta::FromMilliseconds(2));
    };
    loop.PostTask(FROM_HERE, check);
    loop.Run();
    *active = false;
  }
  return done();
}

}  // namespace ui_test_support

#endif  // TESTS_SUPPORT_UI_TEST_SUPPORT_H_
