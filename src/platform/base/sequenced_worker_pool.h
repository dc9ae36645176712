#ifndef PLATFORM_BASE_SEQUENCED_WORKER_POOL_H_
#define PLATFORM_BASE_SEQUENCED_WORKER_POOL_H_

#include <cstddef>
#include <memory>
#include <string>

#include "platform/base/task_runner.h"

namespace cr_base {

// A pool of up to `max_threads` worker threads, started as work arrives and
// named prefix + "Worker" + n. Tasks start in due order; with more than one
// thread they may run at the same time.
class SequencedWorkerPool : public TaskRunner {
 public:
  SequencedWorkerPool(size_t max_threads, const std::string& thread_name_prefix);

  // False after Shutdown; the task is then destroyed unrun.
  bool PostWorkerTask(const tracked_objects::Location& from_here, Closure task);
  bool PostDelayedTask(const tracked_objects::Location& from_here,
                       Closure task,
                       TimeDelta delay) override;
  // True on one of this pool's threads.
  bool RunsTasksOnCurrentThread() const override;

  // Stops taking tasks, lets running ones finish, destroys those not started
  // and joins the threads. Idempotent; may be called from a pool thread (that
  // thread then ends after its task).
  void Shutdown();

 protected:
  ~SequencedWorkerPool() override;  // shuts down

 private:
  class Inner;
  std::shared_ptr<Inner> inner_;
};

}  // namespace cr_base

#endif  // PLATFORM_BASE_SEQUENCED_WORKER_POOL_H_
