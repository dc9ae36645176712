#ifndef CTL_SERVICECALL_H_
#define CTL_SERVICECALL_H_

#include <memory>
#include <string>

#include "service/EasyHttpRequest.h"

struct ServiceReply {
  bool success = false;  // HTTP 200
  std::string body;
};

// Sends `request` and waits for its reply: the transfer runs on the blocking
// pool and the reply comes back on a message loop run here on the calling
// thread, which must have none of its own. The transport's time limits end
// a request the service never answers.
ServiceReply RunServiceRequest(std::shared_ptr<EasyHttpRequest> request);

#endif  // CTL_SERVICECALL_H_
