/*
 * Turns an asynchronous request into a blocking call by running a message loop until the request's
 * callback quits it.
 */
#include "ctl/ServiceCall.h"

#include "platform/base/message_loop.h"

ServiceReply RunServiceRequest(std::shared_ptr<EasyHttpRequest> request) {
  cr_base::MessageLoop loop;
  ServiceReply reply;
  request->DoRequestAsync([&reply, &loop](bool success, std::string* body) {
    reply.success = success;
    if (body)
      reply.body = *body;
    loop.Quit();
  });
  request.reset();
  loop.Run();
  return reply;
}
