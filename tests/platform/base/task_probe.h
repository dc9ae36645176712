#ifndef TESTS_PLATFORM_BASE_TASK_PROBE_H_
#define TESTS_PLATFORM_BASE_TASK_PROBE_H_

#include <atomic>
#include <memory>
#include <semaphore>

#include "platform/base/callback.h"

namespace cr_base {

// Hands out tasks that count their runs and hold a token, so a test can tell
// whether every copy of a task has been destroyed.
class TaskProbe {
 public:
  Closure Task() {
    return [this, token = token_] { runs_.fetch_add(1); };
  }
  int runs() const { return runs_.load(); }
  bool AllTasksDestroyed() const { return token_.use_count() == 1; }

 private:
  std::atomic<int> runs_{0};
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

// A task that says when it has started and then blocks until released, to
// hold a thread busy while a test acts.
class TaskGate {
 public:
  Closure Task() {
    return [this] {
      started_.release();
      released_.acquire();
    };
  }
  void WaitUntilStarted() { started_.acquire(); }
  void Release() { released_.release(); }

 private:
  std::binary_semaphore started_{0};
  std::binary_semaphore released_{0};
};

}  // namespace cr_base

#endif  // TESTS_PLATFORM_BASE_TASK_PROBE_H_
