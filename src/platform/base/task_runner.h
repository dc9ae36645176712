#ifndef PLATFORM_BASE_TASK_RUNNER_H_
#define PLATFORM_BASE_TASK_RUNNER_H_

#include "platform/base/callback.h"
#include "platform/base/location.h"
#include "platform/base/ref_counted.h"
#include "platform/base/time.h"

namespace cr_base {

// Something tasks can be posted to: a loop's proxy, a worker pool.
class TaskRunner : public RefCountedThreadSafe<TaskRunner> {
 public:
  // True when the task was taken; otherwise it is destroyed unrun.
  virtual bool PostDelayedTask(const tracked_objects::Location& from_here,
                               Closure task,
                               TimeDelta delay) = 0;
  bool PostTask(const tracked_objects::Location& from_here, Closure task);

  virtual bool RunsTasksOnCurrentThread() const = 0;

  // Runs `task` here, then `reply` on the loop of the calling thread. False
  // when the caller has no loop or this runner refused the task. When the
  // calling thread's loop is gone before the reply is due, the reply is
  // destroyed, never run; otherwise it is also destroyed on that loop.
  bool PostTaskAndReply(const tracked_objects::Location& from_here,
                        Closure task,
                        Closure reply);

 protected:
  friend class RefCountedThreadSafe<TaskRunner>;
  TaskRunner();
  virtual ~TaskRunner();
};

}  // namespace cr_base

#endif  // PLATFORM_BASE_TASK_RUNNER_H_
