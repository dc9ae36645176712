/*
 * Runs a named OS thread that owns a message loop, or stands for a thread that already has one.
 * StartWithOptions stores the options, creates the platform thread and then blocks on loop_ready_
 * until ThreadMain has built the loop and published its pointer and proxy. ThreadMain then calls
 * Init, Run and CleanUp in that order. Stop asks the loop to quit through the proxy and joins the
 * thread. proxy_ and loop_created_ are shared between the two threads under lock_, while the loop
 * pointer, the running flag and the id are atomics.
 */
#include "platform/base/thread.h"

#include <memory>

namespace cr_base {

Thread::Options::Options() : message_loop_type(MessageLoop::TYPE_DEFAULT), stack_size(0) {}

Thread::Options::Options(MessageLoop::Type type, size_t size)
    : message_loop_type(type), stack_size(size) {}

Thread::Thread(const std::string& name) : name_(name) {}

Thread::~Thread() {
  Stop();
}

bool Thread::Start() {
  return StartWithOptions(Options());
}

bool Thread::StartWithOptions(const Options& options) {
  // A wrapped loop runs on a thread this object did not create, so it cannot be started. A second
  // start while a thread is still unjoined is also refused.
  if (started_ || wraps_loop_)
    return false;
  options_ = options;
  {
    std::lock_guard<std::mutex> guard(lock_);
    // Reset so that a restart after Stop waits for the new loop, instead of seeing the flag left
    // true by the previous run.
    loop_created_ = false;
  }
  // options_ is written before the thread exists, so ThreadMain can read it without the lock.
  if (!PlatformThread::Create(options.stack_size, this, &handle_))
    return false;
  started_ = true;
  std::unique_lock<std::mutex> lock(lock_);
  // wait releases lock_ while blocked and checks the predicate first, so a notify sent before the
  // wait began is not lost.
  loop_ready_.wait(lock, [this] { return loop_created_; });
  return true;
}

void Thread::Stop() {
  if (!started_)
    return;
  StopSoon();
  PlatformThread::Join(handle_);
  started_ = false;
}

void Thread::StopSoon() {
  if (!started_)
    return;
  // Through the proxy: the loop may be ending on its own right now.
  scoped_refptr<MessageLoopProxy> proxy = message_loop_proxy();
  if (proxy)
    proxy->QuitLoopSoon();
}

scoped_refptr<MessageLoopProxy> Thread::message_loop_proxy() const {
  std::lock_guard<std::mutex> guard(lock_);
  return proxy_;
}

void Thread::Init() {}

void Thread::Run(MessageLoop* message_loop) {
  message_loop->Run();
}

void Thread::CleanUp() {}

void Thread::set_message_loop(MessageLoop* message_loop) {
  wraps_loop_ = true;
  message_loop_.store(message_loop, std::memory_order_release);
  running_.store(message_loop != nullptr, std::memory_order_release);
  // The caller's own thread is recorded, since no new thread is made.
  thread_id_.store(PlatformThread::CurrentId(), std::memory_order_release);
  std::lock_guard<std::mutex> guard(lock_);
  // Written under lock_ because message_loop_proxy() may read proxy_ from any thread.
  proxy_ = message_loop ? message_loop->message_loop_proxy() : nullptr;
}

void Thread::ThreadMain() {
  // Stored before the notify below, so thread_id() is nonzero by the time Start returns.
  thread_id_.store(PlatformThread::CurrentId(), std::memory_order_release);
  PlatformThread::SetName(name_);

  std::unique_ptr<MessageLoop> message_loop;
  // The loop is built here on the new thread, and the unique_ptr destroys it when ThreadMain
  // returns, so it lives and dies on the thread that runs it.
  switch (options_.message_loop_type) {
    case MessageLoop::TYPE_UI:
      message_loop = std::make_unique<MessageLoopForUI>();
      break;
    case MessageLoop::TYPE_IO:
      message_loop = std::make_unique<MessageLoopForIO>();
      break;
    // Any other type goes to the base MessageLoop constructor with the type unchanged.
    default:
      message_loop = std::make_unique<MessageLoop>(options_.message_loop_type);
      break;
  }
  message_loop->set_thread_name(name_);
  message_loop_.store(message_loop.get(), std::memory_order_release);
  running_.store(true, std::memory_order_release);
  {
    std::lock_guard<std::mutex> guard(lock_);
    proxy_ = message_loop->message_loop_proxy();
    loop_created_ = true;
  }
  // Notified after the guard is released; the waiter rechecks loop_created_ under the lock.
  loop_ready_.notify_all();

  Init();
  Run(message_loop.get());
  // Cleared before CleanUp, so IsRunning is already false while CleanUp runs.
  running_.store(false, std::memory_order_release);
  CleanUp();

  // Cleared before the unique_ptr destroys the loop at scope end, so message_loop() yields null
  // rather than a dying loop; proxy_ stays set.
  message_loop_.store(nullptr, std::memory_order_release);
}

}  // namespace cr_base
