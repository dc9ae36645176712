#ifndef MODEL_ERRORCOMMON_H_
#define MODEL_ERRORCOMMON_H_

#include <string>

#include "platform/base/json/json_object.h"

// The error envelope of the hosting service's replies. Parse succeeds for
// any JSON object; a member sent with another JSON type (an error_code sent
// as a number) stays empty while the other member is still read.
struct ErrorCommon : public json::Object {
  ErrorCommon();
  const char* GetClassName() const override { return "ErrorCommon"; }

  std::wstring error_code;
  std::wstring error_msg;  // shown to the user as it stands
};

#endif  // MODEL_ERRORCOMMON_H_
