/*
 * Tests BelvoThread's named-thread table: telling which thread is running, posting immediate and
 * delayed tasks, posting to a stopped or never-started thread, the blocking pool's reply path, and
 * which posts take the table's lock. The fixture registers the test thread's own loop as UI and
 * starts other named threads on demand. Work posted back to UI only runs when a test drives
 * ui_loop_ through RunUntil or RunUntilIdle, and results come back through atomics or are read
 * after the target thread is joined.
 */
#include "PublicModel/threads/BelvoThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "PublicModel/threads/BelvoThreadImpl.h"
#include "PublicModel/threads/ThreadGlobals.h"
#include "platform/base/message_loop.h"
#include "platform/base/time.h"

namespace {

using cr_base::MessageLoop;
using cr_base::TimeDelta;
using cr_base::TimeTicks;

// The test thread's loop registered as the UI thread, plus any named threads
// a test starts. Each object unregisters itself when it goes.
class BelvoThreadTest : public ::testing::Test {
 protected:
  BelvoThreadTest()
      : ui_thread_(std::make_unique<BelvoThreadImpl>(BelvoThread::UI,
                                                     &ui_loop_)) {}

  std::unique_ptr<BelvoThreadImpl> StartThread(BelvoThread::ID id) {
    auto thread = std::make_unique<BelvoThreadImpl>(id);
    // The File thread gets a UI-type loop; every other named thread gets an IO-type loop.
    thread->StartWithOptions(cr_base::Thread::Options(
        id == BelvoThread::File ? MessageLoop::TYPE_UI : MessageLoop::TYPE_IO,
        0));
    return thread;
  }

  // Runs the UI loop until `done` holds, bounded so a fault cannot hang.
  void RunUntil(const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The 1 ms sleep keeps the loop from spinning while other threads work; after 20 s it returns
    // with done() still false, and the test's own checks then report the failure.
    while (!done() && std::chrono::steady_clock::now() < give_up) {
      ui_loop_.RunUntilIdle();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Declared before ui_thread_, so it is built before the thread object wraps it and destroyed
  // after that object has unregistered UI.
  cr_base::MessageLoopForUI ui_loop_;
  std::unique_ptr<BelvoThreadImpl> ui_thread_;
};

TEST(BelvoThreadFreshProcess, IdentifyBeforeAnyThreadCreatesNothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A child process starts with no thread table at all.
  EXPECT_EXIT(
      {
        BelvoThread::ID id;
        const bool identified = BelvoThread::IdentifyCurrentThread(&id);
        const bool created = ThreadGlobals::GetIfCreated() != nullptr;
        std::exit(!identified && !created ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(BelvoThreadTest, IdentifiesNamedThreadsAndNotOthers) {
  auto io = StartThread(BelvoThread::IO);

  // ID_COUNT is used as the start value, so the check shows the call really wrote UI into id.
  BelvoThread::ID id = BelvoThread::ID_COUNT;
  ASSERT_TRUE(BelvoThread::IdentifyCurrentThread(&id));
  EXPECT_EQ(BelvoThread::UI, id);

  std::atomic<int> seen_on_io{-1};
  ASSERT_TRUE(BelvoThread::PostTaskToThread(BelvoThread::IO, FROM_HERE, [&] {
    BelvoThread::ID on_io;
    // -2 marks a failed identification, kept apart from -1, which means the task has not run yet.
    seen_on_io = BelvoThread::IdentifyCurrentThread(&on_io) ? on_io : -2;
  }));
  RunUntil([&] { return seen_on_io != -1; });
  EXPECT_EQ(BelvoThread::IO, seen_on_io.load());

  bool identified_elsewhere = true;
  std::thread([&] {
    BelvoThread::ID other;
    identified_elsewhere = BelvoThread::IdentifyCurrentThread(&other);
  }).join();
  EXPECT_FALSE(identified_elsewhere);
}

TEST_F(BelvoThreadTest, PostingToAStoppedThreadFailsAndDropsTheTask) {
  auto io = StartThread(BelvoThread::IO);
  io.reset();

  auto sentinel = std::make_shared<int>(0);
  bool ran = false;
  EXPECT_FALSE(BelvoThread::PostTaskToThread(
      BelvoThread::IO, FROM_HERE, [&ran, sentinel] { ran = true; }));
  EXPECT_TRUE(sentinel.unique()) << "the dropped task must be destroyed";
  // Download was never started in this test, so posting to it fails in the same way.
  EXPECT_FALSE(BelvoThread::PostTaskToThread(BelvoThread::Download, FROM_HERE,
                                             [] {}));
  ui_loop_.RunUntilIdle();
  EXPECT_FALSE(ran);
}

TEST_F(BelvoThreadTest, DelayedTasksRunInDueOrderOnTheTarget) {
  auto file = StartThread(BelvoThread::File);
  std::vector<int> order;
  std::atomic<int> done{0};
  auto record = [&](int n) {
    return [&, n] {
      order.push_back(n);
      ++done;
    };
  };
  // Posted in the reverse of their due order (60 ms, 30 ms, then no delay), so the expected order
  // 1, 2, 3 can only come from the due times.
  BelvoThread::PostTaskToThread(BelvoThread::File, FROM_HERE, record(3),
                                TimeDelta::FromMilliseconds(60));
  BelvoThread::PostTaskToThread(BelvoThread::File, FROM_HERE, record(2),
                                TimeDelta::FromMilliseconds(30));
  BelvoThread::PostTaskToThread(BelvoThread::File, FROM_HERE, record(1));
  RunUntil([&] { return done == 3; });
  file.reset();  // joins: `order` is no longer touched by the File thread
  EXPECT_EQ((std::vector<int>{1, 2, 3}), order);
}

TEST_F(BelvoThreadTest, CoolDownDelayIsScheduled180SecondsAhead) {
  const TimeTicks before = TimeTicks::Now();
  // 180000000 µs is 180 s; RunUntilIdle runs only work that is already due, so the task stays
  // pending and its due time can be read.
  ASSERT_TRUE(BelvoThread::PostTaskToThread(
      BelvoThread::UI, FROM_HERE, [] {},
      TimeDelta::FromMicroseconds(180000000)));
  ui_loop_.RunUntilIdle();
  const TimeTicks after = TimeTicks::Now();

  const TimeTicks due = ui_loop_.NextDelayedRunTime();
  ASSERT_FALSE(due.is_null());
  // Bounds the due time between before + 180 s and after + 180 s without needing a fixed clock.
  EXPECT_GE(due - before, TimeDelta::FromSeconds(180));
  EXPECT_LE(due - after, TimeDelta::FromSeconds(180));
}

TEST_F(BelvoThreadTest, BlockingPoolReplyRunsOnThePostingThread) {
  const auto ui_id = std::this_thread::get_id();
  std::thread::id task_thread, reply_thread;
  bool replied = false;
  ASSERT_TRUE(BelvoThread::PostToBlockingPool(
      FROM_HERE, [&] { task_thread = std::this_thread::get_id(); },
      [&] {
        reply_thread = std::this_thread::get_id();
        replied = true;
      }));
  RunUntil([&] { return replied; });
  ASSERT_TRUE(replied);
  EXPECT_NE(ui_id, task_thread);
  EXPECT_EQ(ui_id, reply_thread);
}

// A thread never outlives one with a lower identifier, so posting "down" the
// table goes without the lock; a thread outside the table must take it.
TEST_F(BelvoThreadTest, OnlyPostsThatMayOutliveTheTargetTakeTheLock) {
  auto download = StartThread(BelvoThread::Download);
  ThreadGlobals& globals = ThreadGlobals::Get();

  std::atomic<bool> go{false};
  std::atomic<bool> from_download_posted{false};
  std::atomic<bool> from_unnamed_posted{false};
  // The task spins until go, which is set only after the lock is taken below, so its post to UI
  // happens while the lock is held.
  BelvoThread::PostTaskToThread(BelvoThread::Download, FROM_HERE, [&] {
    while (!go)
      std::this_thread::yield();
    from_download_posted =
        BelvoThread::PostTaskToThread(BelvoThread::UI, FROM_HERE, [] {});
  });
  globals.lock.Acquire();
  go = true;
  std::thread unnamed([&] {
    from_unnamed_posted =
        BelvoThread::PostTaskToThread(BelvoThread::UI, FROM_HERE, [] {});
  });
  // Waits about 5 s at most, stopping as soon as the Download post goes through.
  for (int i = 0; i < 5000 && !from_download_posted; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The Download thread got through while the lock was held; the unnamed
  // thread cannot have.
  EXPECT_TRUE(from_download_posted);
  EXPECT_FALSE(from_unnamed_posted);
  // Releasing the lock lets the unnamed thread's post go through; the join below makes sure it has
  // finished before the check.
  globals.lock.Release();
  unnamed.join();
  EXPECT_TRUE(from_unnamed_posted);
}

}  // namespace
