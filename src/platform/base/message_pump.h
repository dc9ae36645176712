#ifndef PLATFORM_BASE_MESSAGE_PUMP_H_
#define PLATFORM_BASE_MESSAGE_PUMP_H_

#include "platform/base/message_pump_dispatcher.h"
#include "platform/base/time.h"

namespace cr_base {

// How a message loop waits. The host UI library implements it over its native
// event queue and installs a factory with MessageLoop::SetUIPumpFactory; every
// other loop waits on MessagePumpDefault.
class NativeEventPump {
 public:
  virtual ~NativeEventPump();

  // Any thread: wakes WaitForWork, now or at its next call.
  virtual void ScheduleWork() = 0;

  // Loop thread: waits until native input arrives, ScheduleWork is called or
  // `deadline` passes (null: no deadline). A deadline that is not after now
  // means: handle what is pending without waiting. Hands each native message
  // to `dispatcher` when it is not null. False when the dispatcher asked to
  // stop.
  virtual bool WaitForWork(TimeTicks deadline, MessagePumpDispatcher* dispatcher) = 0;
};

}  // namespace cr_base

#endif  // PLATFORM_BASE_MESSAGE_PUMP_H_
