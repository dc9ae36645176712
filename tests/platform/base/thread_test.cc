/*
 * Tests the Thread lifecycle and the per-thread ThreadRestrictions setters. Starting a thread runs
 * Init and then Run on the new thread, and CleanUp after the loop ends; message_loop() is usable
 * as soon as Start returns. Stop joins the thread and clears the loop, and it can run twice.
 * Proxies refuse posts once the thread has stopped. A thread can also wrap a loop that already
 * exists, in which case it starts and stops nothing.
 */
#include "platform/base/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <semaphore>
#include <string>
#include <vector>

#include "platform/base/thread_restrictions.h"
#include "task_probe.h"

namespace cr_base {
namespace {

// Records its hooks and what the thread looked like from inside.
class HookThread : public Thread {
 public:
  HookThread() : Thread("HookThread") {}
  // Stopping here, before lock_ and events_ are destroyed, keeps a CleanUp still running on the
  // thread from recording into freed members.
  ~HookThread() override { Stop(); }

  // Returns a copy taken under the lock, so the caller can read it while the thread may still be
  // recording.
  std::vector<std::string> Events() {
    std::lock_guard<std::mutex> guard(lock_);
    return events_;
  }

 protected:
  void Init() override { Record(std::string("Init on ") + PlatformThread::GetName()); }
  // Records first and then hands over to Thread::Run, so posted tasks are still processed.
  void Run(MessageLoop* message_loop) override {
    Record("Run " + message_loop->thread_name());
    Thread::Run(message_loop);
  }
  void CleanUp() override { Record("CleanUp"); }

 private:
  void Record(const std::string& event) {
    std::lock_guard<std::mutex> guard(lock_);
    events_.push_back(event);
  }

  std::mutex lock_;
  std::vector<std::string> events_;
};

TEST(ThreadTest, StartRunsTheHooksAroundTheLoopAndStopJoins) {
  HookThread thread;
  // TYPE_IO is needed so that the posted task can see MessageLoopForIO::current() as non-null.
  ASSERT_TRUE(thread.StartWithOptions(Thread::Options(MessageLoop::TYPE_IO, 0)));
  ASSERT_NE(thread.message_loop(), nullptr);  // exists once Start returns
  // Start on a thread that is already running returns false.
  EXPECT_FALSE(thread.Start());
  EXPECT_NE(thread.thread_id(), PlatformThread::CurrentId());

  // The test waits on the semaphore so that on_io_loop is read only after the task has written it.
  std::binary_semaphore done(0);
  bool on_io_loop = false;
  thread.message_loop()->PostTask(FROM_HERE, [&] {
    on_io_loop = MessageLoopForIO::current() != nullptr;
    done.release();
  });
  done.acquire();
  EXPECT_TRUE(on_io_loop);
  EXPECT_TRUE(thread.IsRunning());

  thread.Stop();
  EXPECT_FALSE(thread.IsRunning());
  EXPECT_EQ(thread.message_loop(), nullptr);
  // The name inside the Init entry proves that Init ran on the new thread, and the order shows
  // CleanUp came after the loop ended.
  EXPECT_EQ(thread.Events(),
            (std::vector<std::string>{"Init on HookThread", "Run HookThread", "CleanUp"}));
  thread.Stop();  // a second Stop does nothing
}

TEST(ThreadTest, PostingToAStoppedThreadFailsAndTheTaskNeverRuns) {
  Thread thread("Stopped");
  ASSERT_TRUE(thread.Start());
  scoped_refptr<MessageLoopProxy> proxy = thread.message_loop_proxy();
  thread.Stop();

  TaskProbe probe;
  // A proxy taken before Stop refuses the post, and so does a proxy fetched after Stop.
  EXPECT_FALSE(proxy->PostTask(FROM_HERE, probe.Task()));
  EXPECT_FALSE(thread.message_loop_proxy()->PostDelayedTask(FROM_HERE, probe.Task(),
                                                            TimeDelta::FromSeconds(1)));
  EXPECT_EQ(probe.runs(), 0);
  // The refused tasks are destroyed rather than kept.
  EXPECT_TRUE(probe.AllTasksDestroyed());
}

TEST(ThreadTest, StopEndsAfterTheCurrentTaskAndDropsTheRest) {
  Thread thread("Busy");
  ASSERT_TRUE(thread.Start());
  TaskGate gate;
  TaskProbe queued;
  thread.message_loop()->PostTask(FROM_HERE, gate.Task());
  thread.message_loop()->PostTask(FROM_HERE, queued.Task());
  // The gate holds the loop inside the first task, so the second task is still queued when
  // StopSoon asks the loop to quit. Release lets the first task finish, and Stop joins; the queued
  // task is then dropped without running.
  gate.WaitUntilStarted();
  thread.StopSoon();
  gate.Release();
  thread.Stop();
  EXPECT_EQ(queued.runs(), 0);
  EXPECT_TRUE(queued.AllTasksDestroyed());
}

TEST(ThreadTest, ThreadCanBeStartedAgainAfterStop) {
  Thread thread("Again");
  ASSERT_TRUE(thread.Start());
  thread.Stop();
  ASSERT_TRUE(thread.Start());
  std::binary_semaphore done(0);
  thread.message_loop()->PostTask(FROM_HERE, [&] { done.release(); });
  done.acquire();
}

// Stands for the thread that already runs `loop`.
class WrappingThread : public Thread {
 public:
  // set_message_loop makes the wrapper report the caller's loop and thread without creating a
  // thread of its own.
  explicit WrappingThread(MessageLoop* loop) : Thread("Wrapper") { set_message_loop(loop); }
};

TEST(ThreadTest, WrappingAnExistingLoopStartsNothingAndStopDoesNothing) {
  MessageLoop loop;
  TaskProbe probe;
  {
    WrappingThread wrapper(&loop);
    EXPECT_EQ(wrapper.message_loop(), &loop);
    EXPECT_EQ(wrapper.thread_id(), PlatformThread::CurrentId());
    EXPECT_FALSE(wrapper.Start());
    wrapper.Stop();
    // Even after Stop, the wrapped loop still takes tasks; this one runs later, in RunUntilIdle on
    // this thread.
    EXPECT_TRUE(wrapper.message_loop_proxy()->PostTask(FROM_HERE, probe.Task()));
  }
  loop.RunUntilIdle();
  EXPECT_EQ(probe.runs(), 1);
}

TEST(ThreadRestrictionsTest, SettersReturnThePreviousValuePerThread) {
  // Each setter returns the previous value, so true here means IO starts out allowed.
  EXPECT_TRUE(ThreadRestrictions::SetIOAllowed(false));
  EXPECT_FALSE(ThreadRestrictions::SetIOAllowed(true));
  EXPECT_TRUE(ThreadRestrictions::SetSingletonAllowed(false));
  bool other_thread_value = false;
  // A fresh thread still reports true even though this thread set false, which shows the flag is
  // kept per thread.
  std::thread([&] { other_thread_value = ThreadRestrictions::SetSingletonAllowed(true); }).join();
  EXPECT_TRUE(other_thread_value);
  EXPECT_FALSE(ThreadRestrictions::SetSingletonAllowed(true));
}

}  // namespace
}  // namespace cr_base
