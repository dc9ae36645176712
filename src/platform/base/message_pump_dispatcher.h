#ifndef PLATFORM_BASE_MESSAGE_PUMP_DISPATCHER_H_
#define PLATFORM_BASE_MESSAGE_PUMP_DISPATCHER_H_

#include "platform/base/native_message.h"

namespace cr_base {

// Receives the native messages a UI loop's pump takes in.
class MessagePumpDispatcher {
 public:
  virtual ~MessagePumpDispatcher();

  // True to go on; false makes the loop quit.
  virtual bool Dispatch(const MSG& msg) = 0;
};

}  // namespace cr_base

#endif  // PLATFORM_BASE_MESSAGE_PUMP_DISPATCHER_H_
