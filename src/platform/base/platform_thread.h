#ifndef PLATFORM_BASE_PLATFORM_THREAD_H_
#define PLATFORM_BASE_PLATFORM_THREAD_H_

#include <pthread.h>

#include <cstddef>
#include <string>

#include "platform/base/time.h"

namespace cr_base {

using PlatformThreadHandle = pthread_t;

// Operating-system threads.
class PlatformThread {
 public:
  // What a new thread runs.
  class Delegate {
   public:
    virtual void ThreadMain() = 0;

   protected:
    virtual ~Delegate() = default;
  };

  PlatformThread() = delete;

  // Names the calling thread (the system sees the first 15 bytes).
  static void SetName(const std::string& name);
  // The name given with SetName on this thread; "" without one.
  static const char* GetName();
  // The kernel's id of the calling thread.
  static int CurrentId();
  static void Sleep(TimeDelta duration);
  static void YieldCurrentThread();

  // Starts a joinable thread running delegate->ThreadMain(); stack_size 0 is
  // the system default. False when the thread could not be made.
  static bool Create(size_t stack_size, Delegate* delegate, PlatformThreadHandle* handle);
  static void Join(PlatformThreadHandle handle);
};

}  // namespace cr_base

#endif  // PLATFORM_BASE_PLATFORM_THREAD_H_
