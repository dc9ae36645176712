#ifndef PLATFORM_UI_CONTROL_TIMER_H_
#define PLATFORM_UI_CONTROL_TIMER_H_

#include "platform/ui/ui_types.h"

class CControlUI;

namespace ui {

// A repeating timer of one control on its paint manager (UIEVENT_TIMER with
// the id), kept running only while the control wants it: animated controls
// step on it while they play and are shown.
class ControlTimer {
 public:
  static constexpr UINT kMinIntervalMs = 10;

  ControlTimer(CControlUI* owner, UINT id, UINT interval_ms);

  UINT id() const { return id_; }
  UINT interval() const { return interval_ms_; }
  // At least kMinIntervalMs; a running timer goes on at the new pace.
  void SetInterval(UINT ms);
  // Runs the timer when `want` holds and the control has a paint manager,
  // stops it otherwise.
  void Keep(bool want);
  bool IsRunning() const { return running_; }

 private:
  CControlUI* owner_;  // owns this
  UINT id_;
  UINT interval_ms_;
  bool running_ = false;
};

}  // namespace ui

#endif  // PLATFORM_UI_CONTROL_TIMER_H_
