#ifndef PLATFORM_UI_SDL_EVENT_PUMP_H_
#define PLATFORM_UI_SDL_EVENT_PUMP_H_

#include <string>

#include "platform/base/message_pump.h"
#include "platform/base/native_message.h"
#include "platform/base/time.h"

namespace ui {

// The native pump of the UI loop: waits in SDL until input, posted work or the
// loop's next delayed task, and hands each SDL event, translated into a window
// message, to the loop's dispatcher (without one: UITranslateMessage, then
// UIDispatchMessage). Messages posted with PostMessage / PostUIMessage come
// in posting order; PostQuitMessage makes WaitForWork return false once the
// messages posted so far and the pending input are handled (WM_QUIT never
// reaches the dispatcher).
//
// Input (mouse, wheel, keys, text) and WM_PAINT go through the dispatcher;
// changes of a window's state (WM_SIZE, WM_MOVE, WM_SETFOCUS, WM_KILLFOCUS,
// WM_CLOSE, WM_DPICHANGED, WM_DISPLAYCHANGE) are sent to the window directly,
// as a desktop system sends them.
//
// Only the thread that installed the pump (InstallSdlEventPump) may run it:
// SDL's event queue is the process's one queue. UI loops of other threads
// wait on the plain pump.
class SdlEventPump : public cr_base::NativeEventPump {
 public:
  SdlEventPump();
  ~SdlEventPump() override;
  SdlEventPump(const SdlEventPump&) = delete;
  SdlEventPump& operator=(const SdlEventPump&) = delete;

  // cr_base::NativeEventPump:
  void ScheduleWork() override;
  bool WaitForWork(cr_base::TimeTicks deadline,
                   cr_base::MessagePumpDispatcher* dispatcher) override;
};

// Initialises SDL video (once per process) and makes SdlEventPump the pump of
// the UI loops made later on the calling thread. False when no display can be
// opened, with the reason in `why`, or in a log line when `why` is null; UI
// loops then keep the plain pump. SDL_VIDEODRIVER=offscreen counts as a
// display.
bool InstallSdlEventPump(std::string* why = nullptr);
// True once InstallSdlEventPump succeeded.
bool IsSdlEventPumpInstalled();

// Any thread: queues a window message (hwnd may be null: a message for the
// dispatcher only) for the UI loop. False when the SDL pump is not installed
// or `msg.hwnd` is not a live window.
bool PostUIMessage(const MSG& msg);

// UI thread, for tests and modal waits: handles the pending SDL events and
// posted messages now, without a loop (UITranslateMessage +
// UIDispatchMessage). False when a quit is pending; it is left for the
// loop.
bool ProcessPendingMessages();

}  // namespace ui

#endif  // PLATFORM_UI_SDL_EVENT_PUMP_H_
