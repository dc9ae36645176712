#ifndef PLATFORM_BASE_LOCK_H_
#define PLATFORM_BASE_LOCK_H_

#include <atomic>
#include <mutex>
#include <thread>

namespace cr_base {

// A non-recursive mutex. AssertAcquired is a debug check: it only logs, and
// only while debug checks are on.
class Lock {
 public:
  Lock() = default;
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

  void Acquire();
  void Release();
  bool Try();
  void AssertAcquired() const;

  // BasicLockable, so std::condition_variable_any can wait on a Lock.
  void lock() { Acquire(); }
  void unlock() { Release(); }

 private:
  std::mutex mutex_;
  std::atomic<std::thread::id> owner_{};
};

// Holds a Lock for its scope.
class AutoLock {
 public:
  explicit AutoLock(Lock& lock) : lock_(lock) { lock_.Acquire(); }
  ~AutoLock() { lock_.Release(); }
  AutoLock(const AutoLock&) = delete;
  AutoLock& operator=(const AutoLock&) = delete;

 private:
  Lock& lock_;
};

// Releases a held Lock for its scope.
class AutoUnlock {
 public:
  explicit AutoUnlock(Lock& lock) : lock_(lock) {
    lock_.AssertAcquired();
    lock_.Release();
  }
  ~AutoUnlock() { lock_.Acquire(); }
  AutoUnlock(const AutoUnlock&) = delete;
  AutoUnlock& operator=(const AutoUnlock&) = delete;

 private:
  Lock& lock_;
};

}  // namespace cr_base

#endif  // PLATFORM_BASE_LOCK_H_
