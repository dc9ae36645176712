/*
 * Defines the out-of-line virtual destructor of the dispatcher interface.
 */
#include "platform/base/message_pump_dispatcher.h"

namespace cr_base {

MessagePumpDispatcher::~MessagePumpDispatcher() = default;

}  // namespace cr_base
