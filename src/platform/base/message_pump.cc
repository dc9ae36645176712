/*
 * Defines the out-of-line virtual destructor of the pump interface.
 */
#include "platform/base/message_pump.h"

namespace cr_base {

NativeEventPump::~NativeEventPump() = default;

}  // namespace cr_base
