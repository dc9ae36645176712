#ifndef PLATFORM_BASE_THREAD_RESTRICTIONS_H_
#define PLATFORM_BASE_THREAD_RESTRICTIONS_H_

namespace cr_base {

// Per-thread marks of what a thread should not do (blocking I/O, waiting,
// making create-once objects). Everything is allowed until a thread says
// otherwise; the assertions are debug checks, so they only log, and only while
// debug checks are on.
class ThreadRestrictions {
 public:
  ThreadRestrictions() = delete;

  // Returns the previous setting.
  static bool SetIOAllowed(bool allowed);
  static void AssertIOAllowed();

  static void DisallowWaiting();
  static void AssertWaitAllowed();

  // Returns the previous setting.
  static bool SetSingletonAllowed(bool allowed);
  static void AssertSingletonAllowed();
};

// Allows blocking I/O on this thread for its scope.
class ScopedAllowIO {
 public:
  ScopedAllowIO() : previous_(ThreadRestrictions::SetIOAllowed(true)) {}
  ~ScopedAllowIO() { ThreadRestrictions::SetIOAllowed(previous_); }
  ScopedAllowIO(const ScopedAllowIO&) = delete;
  ScopedAllowIO& operator=(const ScopedAllowIO&) = delete;

 private:
  bool previous_;
};

}  // namespace cr_base

#endif  // PLATFORM_BASE_THREAD_RESTRICTIONS_H_
