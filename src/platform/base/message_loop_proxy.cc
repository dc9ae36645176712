/*
 * Forwards posts to a MessageLoop through a raw pointer that the loop clears in its destructor.
 * Every access to target_ happens under lock_, so a post either reaches a live loop or returns
 * false.
 */
#include "platform/base/message_loop_proxy.h"

#include <utility>

#include "platform/base/message_loop.h"

namespace cr_base {

MessageLoopProxy::MessageLoopProxy(MessageLoop* target) : target_(target) {}
MessageLoopProxy::~MessageLoopProxy() = default;

// static
scoped_refptr<MessageLoopProxy> MessageLoopProxy::current() {
  MessageLoop* loop = MessageLoop::current();
  // Shares the loop's own proxy, so every caller on this thread gets the same object.
  return loop ? loop->message_loop_proxy() : nullptr;
}

bool MessageLoopProxy::PostDelayedTask(const tracked_objects::Location& from_here,
                                       Closure task,
                                       TimeDelta delay) {
  return PostTaskHelper(from_here, std::move(task), delay, true);
}

bool MessageLoopProxy::PostNonNestableDelayedTask(const tracked_objects::Location& from_here,
                                                  Closure task,
                                                  TimeDelta delay) {
  return PostTaskHelper(from_here, std::move(task), delay, false);
}

bool MessageLoopProxy::RunsTasksOnCurrentThread() const {
  AutoLock lock(lock_);
  // True only while the loop still exists and belongs to the calling thread.
  return target_ && target_ == MessageLoop::current();
}

bool MessageLoopProxy::PostTaskHelper(const tracked_objects::Location& from_here,
                                      Closure task,
                                      TimeDelta delay,
                                      bool nestable) {
  {
    // Held while queuing, so the loop cannot go away meanwhile.
    AutoLock lock(lock_);
    if (target_) {
      // The lock stays held for the whole call, so the loop's destructor waits for the call to
      // finish before detaching.
      target_->AddToIncomingQueue(from_here, std::move(task), delay, nestable);
      return true;
    }
  }
  return false;  // `task` is destroyed here, unlocked
}

void MessageLoopProxy::WillDestroyCurrentMessageLoop() {
  AutoLock lock(lock_);
  target_ = nullptr;
}

void MessageLoopProxy::QuitLoopSoon() {
  AutoLock lock(lock_);
  // Quit runs on the calling thread, so from any thread but the loop's it takes the cross-thread
  // path.
  if (target_)
    target_->Quit();
}

}  // namespace cr_base
