// The UI loop's SDL pump. Sections: the posted-message queue and the wake
// event; SDL events as window messages; the pump; installation.

#include "platform/ui/sdl_event_pump.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/base/logging.h"
#include "platform/base/message_loop.h"
#include "platform/ui/monitor.h"
#include "platform/ui/ui_messages.h"
#include "platform/ui/window_registry.h"
#include "platform/ui/window_wnd.h"

// The pump reports what the system did to a window through the window's own
// bookkeeping, so that a change the window made itself is not reported twice.
struct WindowWndAccess {
  static void ReportSize(CWindowWnd* window, WPARAM kind) { window->ReportSize(kind); }
  static void ReportPosition(CWindowWnd* window) { window->ReportPosition(); }
};

namespace ui {

namespace {

// SDL events taken per WaitForWork, so that a flood of input cannot hold up
// the loop's tasks.
constexpr int kMaxEventsPerWait = 64;

// ---------------------------------------------------------------------------
// The posted-message queue and the wake event.

struct PostedMessage {
  MSG msg;
  uint64_t serial;  // of msg.hwnd when posted; 0 for a message without window
};

std::atomic<bool> g_installed{false};
std::thread::id g_sdl_thread;
Uint32 g_wake_event_type = 0;
// One wake event in SDL's queue at a time: posting a thousand tasks must not
// put a thousand events there.
std::atomic<bool> g_wake_pending{false};
// The pump alive on the SDL thread, if any.
SdlEventPump* g_active_pump = nullptr;
// PostQuitMessage was called: the loop ends once the messages posted before
// it and the input pending with it are handled.
std::atomic<bool> g_quit_pending{false};

std::mutex g_posted_lock;
std::deque<PostedMessage>& PostedQueue() {
  static auto* queue = new std::deque<PostedMessage>;
  return *queue;
}

void Wake() {
  if (g_wake_pending.exchange(true))
    return;
  SDL_Event event{};
  event.type = g_wake_event_type;
  if (SDL_PushEvent(&event) != 1) {
    g_wake_pending.store(false);
    static std::once_flag logged;
    std::call_once(logged, [] {
      LOG(WARNING) << "Cannot wake the UI loop through SDL: " << SDL_GetError();
    });
  }
}

enum class Outcome { kIdle, kHandled, kStopped };

bool Deliver(const MSG& msg, cr_base::MessagePumpDispatcher* dispatcher) {
  if (dispatcher)
    return dispatcher->Dispatch(msg);
  UITranslateMessage(msg);
  UIDispatchMessage(msg);
  return true;
}

// Delivers the messages queued when it starts; those posted meanwhile wait
// for the next round, so that a window posting to itself cannot hold the
// loop.
Outcome DeliverPostedMessages(cr_base::MessagePumpDispatcher* dispatcher) {
  size_t count;
  {
    std::lock_guard<std::mutex> guard(g_posted_lock);
    count = PostedQueue().size();
  }
  Outcome outcome = Outcome::kIdle;
  for (size_t i = 0; i < count; ++i) {
    PostedMessage posted;
    {
      std::lock_guard<std::mutex> guard(g_posted_lock);
      if (PostedQueue().empty())
        break;
      posted = PostedQueue().front();
      PostedQueue().pop_front();
    }
    // A window that is gone, or another window at its address, gets nothing.
    if (posted.msg.hwnd && WindowSerial(static_cast<HWND>(posted.msg.hwnd)) != posted.serial)
      continue;
    outcome = Outcome::kHandled;
    if (!Deliver(posted.msg, dispatcher))
      return Outcome::kStopped;
  }
  return outcome;
}

// ---------------------------------------------------------------------------
// SDL events as window messages.

// The virtual key of an SDL key; 0 for keys without one.
WPARAM VirtualKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z)
    return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9)
    return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return VK_F1 + (key - SDLK_F1);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
    return 0x61 + (key - SDLK_KP_1);  // VK_NUMPAD1..9
  switch (key) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_PAUSE: return 0x13;
    case SDLK_CAPSLOCK: return 0x14;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_PRINTSCREEN: return 0x2C;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LGUI: return 0x5B;
    case SDLK_RGUI: return 0x5C;
    case SDLK_APPLICATION: return 0x5D;
    case SDLK_KP_0: return 0x60;
    case SDLK_KP_MULTIPLY: return 0x6A;
    case SDLK_KP_PLUS: return 0x6B;
    case SDLK_KP_MINUS: return 0x6D;
    case SDLK_KP_PERIOD: return 0x6E;
    case SDLK_KP_DIVIDE: return 0x6F;
    case SDLK_NUMLOCKCLEAR: return 0x90;
    case SDLK_SCROLLLOCK: return 0x91;
    case SDLK_SEMICOLON: return 0xBA;
    case SDLK_EQUALS: return 0xBB;
    case SDLK_COMMA: return 0xBC;
    case SDLK_MINUS: return 0xBD;
    case SDLK_PERIOD: return 0xBE;
    case SDLK_SLASH: return 0xBF;
    case SDLK_BACKQUOTE: return 0xC0;
    case SDLK_LEFTBRACKET: return 0xDB;
    case SDLK_BACKSLASH: return 0xDC;
    case SDLK_RIGHTBRACKET: return 0xDD;
    case SDLK_QUOTE: return 0xDE;
    default: return 0;
  }
}

// The buttons held, as the pump has seen them (pushed events do not change
// SDL's own mouse state).
Uint32 g_buttons = 0;

WPARAM MouseKeyFlags(Uint32 buttons) {
  const SDL_Keymod mods = SDL_GetModState();
  WPARAM flags = 0;
  if (buttons & SDL_BUTTON_LMASK) flags |= MK_LBUTTON;
  if (buttons & SDL_BUTTON_RMASK) flags |= MK_RBUTTON;
  if (buttons & SDL_BUTTON_MMASK) flags |= MK_MBUTTON;
  if (mods & KMOD_SHIFT) flags |= MK_SHIFT;
  if (mods & KMOD_CTRL) flags |= MK_CONTROL;
  return flags;
}

UINT ButtonMessage(const SDL_MouseButtonEvent& event) {
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  switch (event.button) {
    case SDL_BUTTON_LEFT:
      return down ? (event.clicks == 2 ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
    case SDL_BUTTON_RIGHT:
      return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case SDL_BUTTON_MIDDLE:
      return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default:
      return WM_NULL;
  }
}

// Window-state changes are sent to the window, as the system sends them;
// input and paint requests go through the loop's dispatcher.
void HandleWindowEvent(CWindowWnd* window, const SDL_WindowEvent& event,
                       bool* dispatch, MSG* msg) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (!window->IsMinimized())
        WindowWndAccess::ReportSize(window, SIZE_RESTORED);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      WindowWndAccess::ReportSize(window, SIZE_MINIMIZED);
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
      WindowWndAccess::ReportSize(window, SIZE_MAXIMIZED);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      WindowWndAccess::ReportSize(window, SIZE_RESTORED);
      break;
    case SDL_WINDOWEVENT_MOVED:
      WindowWndAccess::ReportPosition(window);
      window->CheckMonitorDPI();
      break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      window->CheckMonitorDPI();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      window->SendMessage(WM_SETFOCUS);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      window->SendMessage(WM_KILLFOCUS);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      window->SendMessage(WM_CLOSE);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      msg->message = WM_PAINT;
      *dispatch = true;
      break;
    case SDL_WINDOWEVENT_LEAVE:
      msg->message = WM_MOUSELEAVE;
      *dispatch = true;
      break;
    default:
      break;
  }
}

// Every window hears of it, then those whose display's DPI changed.
void OnDisplaysChanged() {
  ResetMonitorCache();
  for (HWND hwnd : LiveWindows()) {
    CWindowWnd* window = CWindowWnd::FromHandle(hwnd);
    if (!window)
      continue;
    SDL_DisplayMode mode{};
    const HMONITOR monitor = window->GetMonitor();
    if (monitor >= 0)
      SDL_GetCurrentDisplayMode(monitor, &mode);
    window->SendMessage(WM_DISPLAYCHANGE, SDL_BITSPERPIXEL(mode.format),
                        MAKELPARAM(mode.w, mode.h));
    if ((window = CWindowWnd::FromHandle(hwnd)))
      window->CheckMonitorDPI();
  }
}

// A pointer position in pixels of the SDL window as the client position of a
// mouse message (the shadow margin and a mirrored layout taken off).
LPARAM ClientLParam(const CWindowWnd& window, int x, int y) {
  const POINT pt = window.WindowPixelToClient(x, y);
  return MAKELPARAM(pt.x, pt.y);
}

// False when the dispatcher asked to stop.
bool HandleSdlEvent(const SDL_Event& event, cr_base::MessagePumpDispatcher* dispatcher) {
  if (event.type == g_wake_event_type) {
    g_wake_pending.store(false);
    return true;
  }
  if (event.type == SDL_DISPLAYEVENT) {
    OnDisplaysChanged();
    return true;
  }

  Uint32 window_id = 0;
  switch (event.type) {
    case SDL_MOUSEMOTION: window_id = event.motion.windowID; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: window_id = event.button.windowID; break;
    case SDL_MOUSEWHEEL: window_id = event.wheel.windowID; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: window_id = event.key.windowID; break;
    case SDL_TEXTINPUT: window_id = event.text.windowID; break;
    case SDL_TEXTEDITING: window_id = event.edit.windowID; break;
    case SDL_WINDOWEVENT: window_id = event.window.windowID; break;
    default: return true;  // SDL_QUIT among others: windows get WM_CLOSE
  }
  CWindowWnd* window = CWindowWnd::FromHandle(WindowFromSdlId(window_id));
  if (!window)
    return true;

  MSG msg{window, WM_NULL, 0, 0, event.common.timestamp};
  bool dispatch = true;
  switch (event.type) {
    case SDL_MOUSEMOTION:
      msg.message = WM_MOUSEMOVE;
      msg.wParam = MouseKeyFlags(event.motion.state);
      msg.lParam = ClientLParam(*window, event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      msg.message = ButtonMessage(event.button);
      const Uint32 mask = SDL_BUTTON(event.button.button);
      g_buttons = event.type == SDL_MOUSEBUTTONDOWN ? (g_buttons | mask) : (g_buttons & ~mask);
      msg.wParam = MouseKeyFlags(g_buttons);
      msg.lParam = ClientLParam(*window, event.button.x, event.button.y);
      dispatch = msg.message != WM_NULL;
      break;
    }
    case SDL_MOUSEWHEEL: {
      // Up (away from the user) is positive, one notch WHEEL_DELTA.
      const float notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                                ? -event.wheel.preciseY : event.wheel.preciseY;
      const int delta = static_cast<int>(notches * WHEEL_DELTA);
      msg.message = WM_MOUSEWHEEL;
      msg.wParam = MAKEWPARAM(static_cast<int>(MouseKeyFlags(g_buttons)), delta);
      msg.lParam = ClientLParam(*window, event.wheel.mouseX, event.wheel.mouseY);
      dispatch = delta != 0;
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = event.type == SDL_KEYDOWN;
      const Uint16 mods = event.key.keysym.mod;
      // Alt without Ctrl (Ctrl+Alt is AltGr) makes it a system key.
      const bool system = (mods & KMOD_ALT) && !(mods & KMOD_CTRL);
      msg.message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
      msg.wParam = VirtualKey(event.key.keysym.sym);
      // Repeat count 1; bit 30: the key was down before; bit 31: released.
      msg.lParam = 1 | ((event.key.repeat || !down) ? (1 << 30) : 0) |
                   (down ? 0 : static_cast<LPARAM>(1u << 31));
      dispatch = msg.wParam != 0;
      break;
    }
    case SDL_TEXTINPUT:
      msg.message = WM_UI_TEXTINPUT;
      msg.wParam = reinterpret_cast<WPARAM>(event.text.text);
      break;
    case SDL_TEXTEDITING:
      msg.message = WM_UI_TEXTEDITING;
      msg.wParam = reinterpret_cast<WPARAM>(event.edit.text);
      msg.lParam = MAKELPARAM(event.edit.start, event.edit.length);
      break;
    case SDL_WINDOWEVENT:
      dispatch = false;
      HandleWindowEvent(window, event.window, &dispatch, &msg);
      break;
  }
  return !dispatch || Deliver(msg, dispatcher);
}

// Waits up to `timeout_ms` (-1: no limit) for SDL events, then handles them
// and the pending ones after them.
Outcome PumpSdlEvents(int timeout_ms, cr_base::MessagePumpDispatcher* dispatcher) {
  SDL_Event event;
  int have_event = SDL_WaitEventTimeout(&event, timeout_ms);
  Outcome outcome = Outcome::kIdle;
  for (int handled = 0; have_event && handled < kMaxEventsPerWait; ++handled) {
    outcome = Outcome::kHandled;
    if (!HandleSdlEvent(event, dispatcher))
      return Outcome::kStopped;
    if (handled + 1 < kMaxEventsPerWait)
      have_event = SDL_PollEvent(&event);
  }
  return outcome;
}

// Milliseconds until `deadline`, rounded up (waking early would only spin);
// -1 for no deadline.
int TimeoutUntil(cr_base::TimeTicks deadline) {
  if (deadline.is_null())
    return -1;
  const int64_t micros = (deadline - cr_base::TimeTicks::Now()).InMicroseconds();
  if (micros <= 0)
    return 0;
  return static_cast<int>(std::min<int64_t>((micros + 999) / 1000, INT_MAX));
}

}  // namespace

// ---------------------------------------------------------------------------
// The pump.

SdlEventPump::SdlEventPump() {
  DCHECK(std::this_thread::get_id() == g_sdl_thread) << "the SDL pump runs on SDL's thread only";
  DCHECK(!g_active_pump) << "one SDL pump at a time";
  g_active_pump = this;
  // Said when the first loop starts rather than at installation, which a
  // program may do before its log is open.
  static std::once_flag logged;
  std::call_once(logged, [] {
    LOG(INFO) << "Windows on SDL video driver \"" << SDL_GetCurrentVideoDriver() << "\"";
  });
}

SdlEventPump::~SdlEventPump() {
  if (g_active_pump == this)
    g_active_pump = nullptr;
}

void SdlEventPump::ScheduleWork() {
  Wake();
}

bool SdlEventPump::WaitForWork(cr_base::TimeTicks deadline,
                               cr_base::MessagePumpDispatcher* dispatcher) {
  const Outcome posted = DeliverPostedMessages(dispatcher);
  if (posted == Outcome::kStopped)
    return false;
  // Having delivered something, or when quitting, only take in what is
  // pending: the loop's tasks (or the quit) come next.
  const int timeout = posted == Outcome::kIdle && !g_quit_pending.load()
                          ? TimeoutUntil(deadline) : 0;
  if (PumpSdlEvents(timeout, dispatcher) == Outcome::kStopped)
    return false;
  // What was posted while waiting (it woke us) or by handling the input
  // (the characters of keys).
  if (DeliverPostedMessages(dispatcher) == Outcome::kStopped)
    return false;
  return !g_quit_pending.exchange(false);
}

bool ProcessPendingMessages() {
  if (!g_installed.load() || std::this_thread::get_id() != g_sdl_thread)
    return true;
  DeliverPostedMessages(nullptr);
  PumpSdlEvents(0, nullptr);
  DeliverPostedMessages(nullptr);
  return !g_quit_pending.load();
}

bool PostUIMessage(const MSG& msg) {
  if (!g_installed.load())
    return false;
  uint64_t serial = 0;
  if (msg.hwnd) {
    serial = WindowSerial(static_cast<HWND>(msg.hwnd));
    if (!serial)
      return false;
  }
  {
    std::lock_guard<std::mutex> guard(g_posted_lock);
    PostedQueue().push_back({msg, serial});
  }
  Wake();
  return true;
}

// ---------------------------------------------------------------------------
// Installation.

bool IsSdlEventPumpInstalled() {
  return g_installed.load();
}

bool InstallSdlEventPump(std::string* why) {
  static std::mutex install_lock;
  std::lock_guard<std::mutex> guard(install_lock);
  if (g_installed.load())
    return true;

  // A desktop program: X11 or Wayland unless SDL_VIDEODRIVER says otherwise
  // (tests use "offscreen"); never SDL's fall-back drivers that show nothing
  // or take over the console.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_DEFAULT);
  // The program has its own handling of SIGINT and SIGTERM.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A window closing is the program's business, not a quit event.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // An ordinary window: the compositor stays on, the screensaver allowed.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Frames are drawn by cairo in memory and copied to the window: SDL's
  // own software framebuffer (shared memory on X11) does that without
  // bringing up a GPU driver and a GL context for every window.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // A click that activates a window also acts on it.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Input methods draw their own candidate lists.
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");

  const auto fail = [why](const std::string& reason) {
    if (why)
      *why = reason;
    else
      LOG(WARNING) << "No display for windows: " << reason;
    return false;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return fail(SDL_GetError());
  g_wake_event_type = SDL_RegisterEvents(1);
  if (g_wake_event_type == static_cast<Uint32>(-1)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("SDL has no user events left");
  }
  g_sdl_thread = std::this_thread::get_id();
  g_installed.store(true);
  cr_base::MessageLoop::SetUIPumpFactory([]() -> std::unique_ptr<cr_base::NativeEventPump> {
    // UI loops of other threads wait on the plain pump.
    if (std::this_thread::get_id() != g_sdl_thread || g_active_pump)
      return nullptr;
    return std::make_unique<SdlEventPump>();
  });
  return true;
}

}  // namespace ui

void PostQuitMessage(int /*exit_code*/) {
  // WM_QUIT is for the SDL pump when it runs this thread's loop.
  if (ui::IsSdlEventPumpInstalled() && std::this_thread::get_id() == ui::g_sdl_thread &&
      ui::g_active_pump) {
    ui::g_quit_pending.store(true);
    ui::Wake();
    return;
  }
  if (cr_base::MessageLoop* loop = cr_base::MessageLoop::current())
    loop->PostTask(FROM_HERE, [loop] { loop->Quit(); });
}
