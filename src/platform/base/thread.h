#ifndef PLATFORM_BASE_THREAD_H_
#define PLATFORM_BASE_THREAD_H_

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>

#include "platform/base/message_loop.h"
#include "platform/base/message_loop_proxy.h"
#include "platform/base/platform_thread.h"
#include "platform/base/ref_counted.h"

namespace cr_base {

// A thread with a message loop. Subclasses that override Init, Run or CleanUp
// must call Stop in their own destructor (the hooks may still run until Stop
// returns).
class Thread : public PlatformThread::Delegate {
 public:
  struct Options {
    Options();
    Options(MessageLoop::Type type, size_t size);

    MessageLoop::Type message_loop_type;
    size_t stack_size;  // 0: the system default
  };

  explicit Thread(const std::string& name);
  // Calls Stop.
  ~Thread() override;
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Start a default loop, or the loop the options name. Both return once the
  // new thread's loop exists; false when the thread could not be made or was
  // started already.
  bool Start();
  bool StartWithOptions(const Options& options);

  // Quits the loop after its current task (pending tasks are destroyed with
  // the loop) and returns when the thread has ended. Does nothing when the
  // thread never started, was stopped already, or wraps an existing loop.
  void Stop();
  // Asks the loop to quit without waiting for the thread.
  void StopSoon();

  // The thread's loop while it runs, else null. Posting through this pointer
  // races with Stop; message_loop_proxy() does not.
  MessageLoop* message_loop() const { return message_loop_.load(std::memory_order_acquire); }
  // The proxy of the thread's loop, kept after the loop ended (posting then
  // returns false); null before the first start.
  scoped_refptr<MessageLoopProxy> message_loop_proxy() const;

  const std::string& thread_name() const { return name_; }
  bool IsRunning() const { return running_.load(std::memory_order_acquire); }
  // The kernel's id of the thread; 0 before it started.
  int thread_id() const { return thread_id_.load(std::memory_order_acquire); }

 protected:
  // On the new thread, before the loop runs.
  virtual void Init();
  // On the new thread; the default runs the loop until it quits.
  virtual void Run(MessageLoop* message_loop);
  // On the new thread, after the loop ended and before it is destroyed.
  virtual void CleanUp();

  // Makes this object stand for a thread that already has `message_loop` (the
  // UI thread): nothing is started, and Stop does nothing.
  void set_message_loop(MessageLoop* message_loop);

  void ThreadMain() override;

 private:
  const std::string name_;
  Options options_;
  PlatformThreadHandle handle_{};
  bool started_ = false;      // a thread was made and not yet joined
  bool wraps_loop_ = false;   // set_message_loop was used

  std::atomic<MessageLoop*> message_loop_{nullptr};
  std::atomic<bool> running_{false};
  std::atomic<int> thread_id_{0};

  mutable std::mutex lock_;
  std::condition_variable loop_ready_;
  bool loop_created_ = false;  // guarded by lock_
  scoped_refptr<MessageLoopProxy> proxy_;  // guarded by lock_
};

}  // namespace cr_base

#endif  // PLATFORM_BASE_THREAD_H_
