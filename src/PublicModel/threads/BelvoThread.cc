#include "PublicModel/threads/BelvoThread.h"

#include "PublicModel/threads/BelvoThreadImpl.h"
#include "PublicModel/threads/ThreadGlobals.h"
#include "platform/base/logging.h"
#include "platform/base/message_loop.h"
#include "platform/base/thread_restrictions.h"

namespace {

const char* const kThreadNames[BelvoThread::ID_COUNT] = {
    "UIThread", "FileThread", "IOThread", "DownloadThread"};

}  // namespace

// static
const char* BelvoThread::GetThreadName(ID identifier) {
  if (identifier < 0 || identifier >= ID_COUNT)
    return "";
  return kThreadNames[identifier];
}

// static
bool BelvoThread::PostTaskToThread(ID identifier,
                                   const tracked_objects::Location& from_here,
                                   cr_base::Closure task,
                                   cr_base::TimeDelta delay) {
  DCHECK(identifier >= 0 && identifier < ID_COUNT);
  if (identifier < 0 || identifier >= ID_COUNT)
    return false;

  // Named threads stop in falling identifier order, so a thread never
  // outlives one with a lower identifier: posting to such a target needs no
  // lock.
  ID current_thread;
  const bool target_outlives_caller =
      IdentifyCurrentThread(&current_thread) && current_thread >= identifier;

  ThreadGlobals& globals = ThreadGlobals::Get();
  if (!target_outlives_caller)
    globals.lock.Acquire();

  // The loop's proxy, unlike the loop itself, stays valid while the thread
  // stops; posting through it fails once the loop is gone.
  bool posted = false;
  if (BelvoThreadImpl* thread =
          globals.threads[identifier].load(std::memory_order_acquire)) {
    if (auto proxy = thread->message_loop_proxy())
      posted = proxy->PostDelayedTask(from_here, std::move(task), delay);
  }

  if (!target_outlives_caller)
    globals.lock.Release();
  return posted;
}

// static
bool BelvoThread::PostToBlockingPool(const tracked_objects::Location& from_here,
                                     cr_base::Closure task,
                                     cr_base::Closure reply) {
  return ThreadGlobals::Get().blocking_pool->PostTaskAndReply(
      from_here, std::move(task), std::move(reply));
}

// static
void BelvoThread::ShutdownBlockingPool() {
  ThreadGlobals::Get().blocking_pool->Shutdown();
}

// static
bool BelvoThread::IdentifyCurrentThread(ID* identifier) {
  ThreadGlobals* globals = ThreadGlobals::GetIfCreated();
  if (!globals)
    return false;

  const bool singleton_allowed =
      cr_base::ThreadRestrictions::SetSingletonAllowed(true);
  bool found = false;
  cr_base::MessageLoop* current = cr_base::MessageLoop::current();
  if (current) {
    for (int i = UI; i < ID_COUNT && !found; ++i) {
      BelvoThreadImpl* thread =
          globals->threads[i].load(std::memory_order_acquire);
      if (thread && thread->message_loop() == current) {
        *identifier = static_cast<ID>(i);
        found = true;
      }
    }
  }
  cr_base::ThreadRestrictions::SetSingletonAllowed(singleton_allowed);
  return found;
}
