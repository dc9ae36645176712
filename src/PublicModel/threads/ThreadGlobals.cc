#include "PublicModel/threads/ThreadGlobals.h"

#include <thread>

namespace {

constexpr char kBlockingPoolName[] = "BlockingPool";

std::atomic<ThreadGlobals*> g_thread_globals{nullptr};

size_t ProcessorCount() {
  const unsigned count = std::thread::hardware_concurrency();
  return count == 0 ? 1 : count;
}

}  // namespace

ThreadGlobals::ThreadGlobals()
    : blocking_pool(new cr_base::SequencedWorkerPool(ProcessorCount(),
                                                     kBlockingPoolName)) {}

ThreadGlobals& ThreadGlobals::Get() {
  // A function-local static is created exactly once even when several threads
  // arrive together; the others wait for it.
  static ThreadGlobals* const globals = [] {
    auto* created = new ThreadGlobals();
    g_thread_globals.store(created, std::memory_order_release);
    return created;
  }();
  return *globals;
}

ThreadGlobals* ThreadGlobals::GetIfCreated() {
  return g_thread_globals.load(std::memory_order_acquire);
}
