/*
 * Wraps std::mutex and records the owning thread's id after each lock, clearing it before each
 * unlock, so AssertAcquired can compare it with the caller's id.
 */
#include "platform/base/lock.h"

#include "platform/base/logging.h"

namespace cr_base {

void Lock::Acquire() {
  mutex_.lock();
  owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

void Lock::Release() {
  owner_.store(std::thread::id(), std::memory_order_relaxed);
  mutex_.unlock();
}

bool Lock::Try() {
  if (!mutex_.try_lock())
    return false;
  owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
  return true;
}

void Lock::AssertAcquired() const {
  DCHECK(owner_.load(std::memory_order_relaxed) == std::this_thread::get_id());
}

}  // namespace cr_base
