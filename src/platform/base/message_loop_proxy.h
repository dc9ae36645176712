#ifndef PLATFORM_BASE_MESSAGE_LOOP_PROXY_H_
#define PLATFORM_BASE_MESSAGE_LOOP_PROXY_H_

#include "platform/base/lock.h"
#include "platform/base/task_runner.h"

namespace cr_base {

class MessageLoop;

// A task runner bound to one message loop that may outlive it: posting after
// the loop is gone returns false and destroys the task.
class MessageLoopProxy : public TaskRunner {
 public:
  // The proxy of the calling thread's loop; null without a loop.
  static scoped_refptr<MessageLoopProxy> current();

  bool PostDelayedTask(const tracked_objects::Location& from_here,
                       Closure task,
                       TimeDelta delay) override;
  bool PostNonNestableDelayedTask(const tracked_objects::Location& from_here,
                                  Closure task,
                                  TimeDelta delay);
  bool RunsTasksOnCurrentThread() const override;

 private:
  friend class MessageLoop;
  friend class Thread;

  explicit MessageLoopProxy(MessageLoop* target);
  ~MessageLoopProxy() override;

  bool PostTaskHelper(const tracked_objects::Location& from_here,
                      Closure task,
                      TimeDelta delay,
                      bool nestable);
  // Called by the loop's destructor; later posts fail.
  void WillDestroyCurrentMessageLoop();
  // Any thread: makes the loop quit after its current task, if it still
  // exists.
  void QuitLoopSoon();

  mutable Lock lock_;
  MessageLoop* target_;
};

}  // namespace cr_base

#endif  // PLATFORM_BASE_MESSAGE_LOOP_PROXY_H_
