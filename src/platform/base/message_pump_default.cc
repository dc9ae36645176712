/*
 * Waits on a condition variable for a flag that ScheduleWork sets, so a wake that arrives before
 * WaitForWork is kept, not lost.
 */
#include "platform/base/message_pump_default.h"

namespace cr_base {

MessagePumpDefault::MessagePumpDefault() = default;
MessagePumpDefault::~MessagePumpDefault() = default;

void MessagePumpDefault::ScheduleWork() {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    work_scheduled_ = true;
  }
  cv_.notify_one();
}

// The dispatcher is ignored, since this pump has no native messages.
bool MessagePumpDefault::WaitForWork(TimeTicks deadline, MessagePumpDispatcher*) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto woken = [this] { return work_scheduled_; };
  if (deadline.is_null())
    cv_.wait(lock, woken);
  else
    cv_.wait_until(lock, deadline.ToSteadyTimePoint(), woken);
  // Cleared even after a timeout, so each ScheduleWork causes at most one wake.
  work_scheduled_ = false;
  return true;
}

}  // namespace cr_base
