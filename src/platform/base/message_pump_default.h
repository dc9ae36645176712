#ifndef PLATFORM_BASE_MESSAGE_PUMP_DEFAULT_H_
#define PLATFORM_BASE_MESSAGE_PUMP_DEFAULT_H_

#include <condition_variable>
#include <mutex>

#include "platform/base/message_pump.h"

namespace cr_base {

// The plain pump: a condition variable, no native messages.
class MessagePumpDefault : public NativeEventPump {
 public:
  MessagePumpDefault();
  ~MessagePumpDefault() override;

  void ScheduleWork() override;
  bool WaitForWork(TimeTicks deadline, MessagePumpDispatcher* dispatcher) override;

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool work_scheduled_ = false;
};

}  // namespace cr_base

#endif  // PLATFORM_BASE_MESSAGE_PUMP_DEFAULT_H_
