/*
 * Binds the two members read from the service's error replies.
 */
#include "model/ErrorCommon.h"

ErrorCommon::ErrorCommon() {
  RegisterField("error_code", &ErrorCommon::error_code);
  RegisterField("error_msg", &ErrorCommon::error_msg);
}
