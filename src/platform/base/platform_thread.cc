/*
 * Wraps pthreads and Linux calls for thread creation, naming, ids and sleeping. SetName keeps the
 * full name in a per-thread string for GetName and gives the kernel a shortened copy. Create
 * starts a pthread whose entry calls the delegate's ThreadMain, and Join waits for that thread to
 * finish.
 */
#include "platform/base/platform_thread.h"

#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

namespace cr_base {

namespace {

// Per thread, so GetName reports the name set on the calling thread; empty until SetName.
thread_local std::string t_thread_name;

void* ThreadFunc(void* delegate) {
  static_cast<PlatformThread::Delegate*>(delegate)->ThreadMain();
  return nullptr;
}

}  // namespace

void PlatformThread::SetName(const std::string& name) {
  t_thread_name = name;
  // The kernel keeps 15 bytes and a terminator.
  prctl(PR_SET_NAME, name.substr(0, 15).c_str(), 0, 0, 0);
}

const char* PlatformThread::GetName() {
  // The pointer stays valid until this thread calls SetName again or exits.
  return t_thread_name.c_str();
}

int PlatformThread::CurrentId() {
  // The kernel's thread id, not the pthread handle.
  return static_cast<int>(syscall(SYS_gettid));
}

void PlatformThread::Sleep(TimeDelta duration) {
  std::this_thread::sleep_for(duration.ToChronoMicroseconds());
}

void PlatformThread::YieldCurrentThread() {
  std::this_thread::yield();
}

bool PlatformThread::Create(size_t stack_size, Delegate* delegate, PlatformThreadHandle* handle) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0)
    return false;
  // Zero keeps the default stack size. The attributes are destroyed whether or not creation
  // succeeded.
  bool ok = stack_size == 0 || pthread_attr_setstacksize(&attributes, stack_size) == 0;
  ok = ok && pthread_create(handle, &attributes, &ThreadFunc, delegate) == 0;
  pthread_attr_destroy(&attributes);
  return ok;
}

void PlatformThread::Join(PlatformThreadHandle handle) {
  pthread_join(handle, nullptr);
}

}  // namespace cr_base
