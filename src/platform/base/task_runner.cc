#include "platform/base/task_runner.h"

#include <memory>
#include <utility>

#include "platform/base/message_loop_proxy.h"

namespace cr_base {

namespace {

// Carries a reply from the thread that runs the task back to the loop that
// posted it. A reply that never ran is destroyed on that loop when it still
// exists, so whatever the reply holds is released on its own thread.
struct PostTaskAndReplyRelay {
  PostTaskAndReplyRelay(const tracked_objects::Location& from, Closure t, Closure r,
                        scoped_refptr<MessageLoopProxy> origin)
      : from_here(from), task(std::move(t)), reply(std::move(r)), origin_loop(std::move(origin)) {}

  ~PostTaskAndReplyRelay() {
    if (reply && !origin_loop->RunsTasksOnCurrentThread())
      origin_loop->PostTask(from_here, [doomed = std::move(reply)] {});
  }

  void RunTaskAndPostReply() {
    task();
    task = nullptr;  // release what the task holds here, before the reply runs
    origin_loop->PostTask(from_here, std::move(reply));
    reply = nullptr;
  }

  tracked_objects::Location from_here;
  Closure task;
  Closure reply;
  scoped_refptr<MessageLoopProxy> origin_loop;
};

}  // namespace

TaskRunner::TaskRunner() = default;
TaskRunner::~TaskRunner() = default;

bool TaskRunner::PostTask(const tracked_objects::Location& from_here, Closure task) {
  return PostDelayedTask(from_here, std::move(task), TimeDelta());
}

bool TaskRunner::PostTaskAndReply(const tracked_objects::Location& from_here,
                                  Closure task,
                                  Closure reply) {
  scoped_refptr<MessageLoopProxy> origin_loop = MessageLoopProxy::current();
  if (!origin_loop)
    return false;
  auto relay = std::make_shared<PostTaskAndReplyRelay>(from_here, std::move(task),
                                                       std::move(reply), std::move(origin_loop));
  return PostTask(from_here, [relay] { relay->RunTaskAndPostReply(); });
}

}  // namespace cr_base
