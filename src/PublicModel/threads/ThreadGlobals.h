#ifndef PUBLICMODEL_THREADS_THREADGLOBALS_H_
#define PUBLICMODEL_THREADS_THREADGLOBALS_H_

#include <atomic>

#include "PublicModel/threads/BelvoThread.h"
#include "platform/base/lock.h"
#include "platform/base/ref_counted.h"
#include "platform/base/sequenced_worker_pool.h"

class BelvoThreadImpl;

// The table of named threads and the blocking pool. One per process, made on
// first use and never destroyed (threads may post to it until the very end).
struct ThreadGlobals {
  // Creates the globals on the first call.
  static ThreadGlobals& Get();
  // Null when nothing ever asked for the globals.
  static ThreadGlobals* GetIfCreated();

  // Guards registration, removal and posting from threads that may outlive
  // their target. The entries are atomic so that the lock-free readers
  // (IdentifyCurrentThread, posting to a thread that outlives the caller) see
  // whole pointers.
  cr_base::Lock lock;
  std::atomic<BelvoThreadImpl*> threads[BelvoThread::ID_COUNT] = {};
  cr_base::scoped_refptr<cr_base::SequencedWorkerPool> blocking_pool;

 private:
  ThreadGlobals();
};

#endif  // PUBLICMODEL_THREADS_THREADGLOBALS_H_
