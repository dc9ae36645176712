/*
 * Exercises the per-thread task loop. Tests cover current() lookup, ordering by due time with ties
 * in posting order, posting and quitting from other threads, destroying pending tasks, nesting
 * rules, and a replaceable UI pump. TaskProbe counts task runs and shows whether every copy of a
 * task was destroyed. The UI pump factory is global, so UIPumpFactoryTest installs it in SetUp and
 * clears it in TearDown.
 */
#include "platform/base/message_loop.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/message_pump_default.h"
#include "task_probe.h"

namespace cr_base {
namespace {

TEST(MessageLoopTest, CurrentIsTheThreadsLoop) {
  // current() is null outside a loop's lifetime. A typed current() is null when the thread's loop
  // is of another type.
  EXPECT_EQ(MessageLoop::current(), nullptr);
  {
    MessageLoopForIO loop;
    EXPECT_EQ(MessageLoop::current(), &loop);
    EXPECT_EQ(MessageLoopForIO::current(), &loop);
    EXPECT_EQ(MessageLoopForUI::current(), nullptr);
    EXPECT_EQ(loop.type(), MessageLoop::TYPE_IO);
  }
  EXPECT_EQ(MessageLoop::current(), nullptr);
}

TEST(MessageLoopTest, RunsTasksInDueOrderAndPostingOrder) {
  MessageLoop loop;
  std::vector<std::string> order;
  auto record = [&order](const char* name) { return [&order, name] { order.push_back(name); }; };
  loop.PostDelayedTask(FROM_HERE, record("30ms"), TimeDelta::FromMilliseconds(30));
  loop.PostDelayedTask(FROM_HERE, record("10ms"), TimeDelta::FromMilliseconds(10));
  loop.PostDelayedTask(FROM_HERE, record("20ms"), TimeDelta::FromMilliseconds(20));
  loop.PostTask(FROM_HERE, record("now-1"));
  loop.PostDelayedTask(FROM_HERE, record("negative"), TimeDelta::FromMilliseconds(-5));
  loop.PostNonNestableTask(FROM_HERE, record("now-2"));
  // Quit is due at 40ms, after every recorded task.
  loop.PostDelayedTask(FROM_HERE, [&loop] { loop.Quit(); }, TimeDelta::FromMilliseconds(40));
  loop.Run();
  // Immediate tasks run in posting order before delayed ones. A negative delay counts as immediate
  // and keeps its posting place between now-1 and now-2. A non-nestable task runs normally at the
  // top level.
  EXPECT_EQ(order, (std::vector<std::string>{"now-1", "negative", "now-2", "10ms", "20ms", "30ms"}));
}

TEST(MessageLoopTest, LongDelayIsScheduledThatFarAhead) {
  MessageLoop loop;
  TaskProbe probe;
  EXPECT_TRUE(loop.NextDelayedRunTime().is_null());
  TimeTicks before = TimeTicks::Now();
  // 180000000 microseconds is 180 seconds. The due time is checked against clock readings taken
  // just before and just after posting.
  loop.PostDelayedTask(FROM_HERE, probe.Task(), TimeDelta::FromMicroseconds(180000000));
  TimeTicks after = TimeTicks::Now();
  TimeTicks due = loop.NextDelayedRunTime();
  EXPECT_GE(due - before, TimeDelta::FromSeconds(180));
  EXPECT_LE(due - after, TimeDelta::FromSeconds(180));
  // RunUntilIdle does not wait for a delayed task that is not yet due.
  loop.RunUntilIdle();
  EXPECT_EQ(probe.runs(), 0);
}

TEST(MessageLoopTest, PostingFromAnotherThreadWakesTheLoop) {
  MessageLoop loop;
  int runs = 0;
  std::thread poster([&] {
    for (int i = 0; i < 100; ++i)
      loop.PostTask(FROM_HERE, [&runs] { ++runs; });
    // Quit is posted by the same thread after all 100 tasks, so it runs last. runs is only touched
    // on the loop thread.
    loop.PostTask(FROM_HERE, [&loop] { loop.Quit(); });
  });
  loop.Run();
  poster.join();
  EXPECT_EQ(runs, 100);
}

TEST(MessageLoopTest, QuitFromAnotherThreadStopsAfterTheCurrentTask) {
  MessageLoop loop;
  TaskProbe later;
  std::atomic<bool> started{false};
  loop.PostTask(FROM_HERE, [&] {
    started = true;
    // Quit is issued from another thread and joined before this task returns. The task queued
    // behind it must then not run.
    std::thread([&loop] { loop.Quit(); }).join();
  });
  loop.PostTask(FROM_HERE, later.Task());
  loop.Run();
  EXPECT_TRUE(started);
  EXPECT_EQ(later.runs(), 0);
}

TEST(MessageLoopTest, PendingTasksAreDestroyedUnrunWithTheLoop) {
  TaskProbe probe;
  scoped_refptr<MessageLoopProxy> proxy;
  {
    MessageLoop loop;
    proxy = loop.message_loop_proxy();
    loop.PostTask(FROM_HERE, probe.Task());
    loop.PostDelayedTask(FROM_HERE, probe.Task(), TimeDelta::FromHours(1));
    EXPECT_TRUE(proxy->RunsTasksOnCurrentThread());
  }
  // Destroying the loop destroys both the immediate and the delayed task without running them.
  EXPECT_EQ(probe.runs(), 0);
  EXPECT_TRUE(probe.AllTasksDestroyed());
  // The proxy outlives the loop. Posting through it then fails, and the rejected task is destroyed
  // rather than held.
  EXPECT_FALSE(proxy->PostTask(FROM_HERE, probe.Task()));
  EXPECT_FALSE(proxy->RunsTasksOnCurrentThread());
  EXPECT_TRUE(probe.AllTasksDestroyed());
  EXPECT_EQ(probe.runs(), 0);
}

TEST(MessageLoopTest, NonNestableTasksWaitForTheOuterRun) {
  MessageLoop loop;
  std::vector<std::string> order;
  loop.PostTask(FROM_HERE, [&] {
    loop.PostNonNestableTask(FROM_HERE, [&] { order.push_back("non-nestable"); });
    loop.PostTask(FROM_HERE, [&] { order.push_back("nestable"); });
    // The nested RunUntilIdle runs the plain task but leaves the non-nestable one for the outer
    // level.
    loop.RunUntilIdle();
    order.push_back("outer task done");
  });
  loop.RunUntilIdle();
  EXPECT_EQ(order, (std::vector<std::string>{"nestable", "outer task done", "non-nestable"}));
}

// A native pump that delivers a fixed list of messages, then waits like the
// plain pump.
class ScriptedPump : public NativeEventPump {
 public:
  explicit ScriptedPump(std::deque<uint32_t> messages) : messages_(std::move(messages)) {}

  void ScheduleWork() override { plain_.ScheduleWork(); }
  // Each call delivers one scripted message. With no dispatcher the message is consumed and true
  // returned. Otherwise Dispatch's answer is passed on, and the test below shows false ends
  // RunWithDispatcher.
  bool WaitForWork(TimeTicks deadline, MessagePumpDispatcher* dispatcher) override {
    if (messages_.empty())
      return plain_.WaitForWork(deadline, dispatcher);
    MSG msg{};
    msg.message = messages_.front();
    messages_.pop_front();
    return !dispatcher || dispatcher->Dispatch(msg);
  }

 private:
  std::deque<uint32_t> messages_;
  MessagePumpDefault plain_;
};

class RecordingDispatcher : public MessagePumpDispatcher {
 public:
  bool Dispatch(const MSG& msg) override {
    seen.push_back(msg.message);
    // Only kQuitMessage asks the loop to stop.
    return msg.message != kQuitMessage;
  }
  static constexpr uint32_t kQuitMessage = 0x12;
  std::vector<uint32_t> seen;
};

class UIPumpFactoryTest : public testing::Test {
 protected:
  void SetUp() override {
    MessageLoop::SetUIPumpFactory([this] {
      ++pumps_made_;
      // Each pump's script is 1, 2, quit, 3. Message 3 is never dispatched because the quit stops
      // the run first.
      return std::make_unique<ScriptedPump>(std::deque<uint32_t>{1, 2, RecordingDispatcher::kQuitMessage, 3});
    });
  }
  void TearDown() override { MessageLoop::SetUIPumpFactory(nullptr); }

  int pumps_made_ = 0;
};

TEST_F(UIPumpFactoryTest, UILoopHandsNativeMessagesToTheDispatcherUntilItSaysStop) {
  MessageLoopForUI loop;
  // The factory is called once, when the UI loop is built.
  EXPECT_EQ(pumps_made_, 1);
  TaskProbe probe;
  loop.PostTask(FROM_HERE, probe.Task());
  RecordingDispatcher dispatcher;
  loop.RunWithDispatcher(&dispatcher);
  EXPECT_EQ(dispatcher.seen, (std::vector<uint32_t>{1, 2, RecordingDispatcher::kQuitMessage}));
  // The posted task still ran while native messages were being dispatched.
  EXPECT_EQ(probe.runs(), 1);
}

TEST_F(UIPumpFactoryTest, OtherLoopTypesUseThePlainPump) {
  MessageLoopForIO io_loop;
  // An IO loop never calls the UI pump factory.
  EXPECT_EQ(pumps_made_, 0);
}

}  // namespace
}  // namespace cr_base
