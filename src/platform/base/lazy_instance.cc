/*
 * Carries the non-template steps of create-once objects. A compare-exchange from 0 to "being
 * created" elects one creator, while other callers yield until the object's address is published
 * with release ordering. Any destructor is registered with the AtExitManager only after
 * publishing.
 */
#include "platform/base/lazy_instance.h"

#include "platform/base/at_exit.h"
#include "platform/base/platform_thread.h"

namespace cr_base {
namespace internal {

bool NeedsLazyInstance(std::atomic<intptr_t>* state) {
  intptr_t expected = 0;
  if (state->compare_exchange_strong(expected, kLazyInstanceStateCreating,
                                     std::memory_order_acquire)) {
    return true;
  }
  // When expected already holds an address, the object exists and the function returns at once.
  if (expected == kLazyInstanceStateCreating)
    WaitForInstance(state);
  return false;
}

void CompleteLazyInstance(std::atomic<intptr_t>* state,
                          intptr_t new_instance,
                          void* lazy_instance,
                          void (*dtor)(void*)) {
  state->store(new_instance, std::memory_order_release);
  if (dtor)
    AtExitManager::RegisterCallback(dtor, lazy_instance);
}

void WaitForInstance(std::atomic<intptr_t>* state) {
  while (state->load(std::memory_order_acquire) == kLazyInstanceStateCreating)
    PlatformThread::YieldCurrentThread();
}

}  // namespace internal
}  // namespace cr_base
