#ifndef PUBLICMODEL_THREADS_BELVOTHREAD_H_
#define PUBLICMODEL_THREADS_BELVOTHREAD_H_

#include "platform/base/callback.h"
#include "platform/base/location.h"
#include "platform/base/time.h"

// The process-wide way to reach the named threads: post work to one of them by
// identifier, learn which named thread the caller is on, and run work on the
// blocking pool with a reply back on the caller's loop.
class BelvoThread {
 public:
  enum ID {
    UI = 0,
    File,
    IO,
    Download,
    ID_COUNT
  };

  // True when the target thread had a message loop and the task was handed to
  // it; otherwise the task is dropped unrun.
  static bool PostTaskToThread(ID identifier,
                               const tracked_objects::Location& from_here,
                               cr_base::Closure task,
                               cr_base::TimeDelta delay = cr_base::TimeDelta());

  // Runs `task` on a thread of the blocking pool, then `reply` on the loop of
  // the calling thread. The pool exists from the first use on.
  static bool PostToBlockingPool(const tracked_objects::Location& from_here,
                                 cr_base::Closure task,
                                 cr_base::Closure reply);

  static void ShutdownBlockingPool();

  // False, without creating anything, when no thread was ever registered.
  static bool IdentifyCurrentThread(ID* identifier);

  static const char* GetThreadName(ID identifier);

 protected:
  virtual ~BelvoThread() = default;
};

#endif  // PUBLICMODEL_THREADS_BELVOTHREAD_H_
