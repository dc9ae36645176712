/*
 * Exercises PostTaskAndReply through a thread's proxy and through the worker pool, together with
 * weak pointers bound into tasks. A reply goes back to the loop that was current on the posting
 * thread. With no such loop, the post fails. When that loop is gone, or the task is dropped at
 * shutdown, the reply is destroyed without running. The weak pointer tests show a bound task
 * becomes a no-op once its target is destroyed or its factory invalidated.
 */
#include "platform/base/task_runner.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/base/message_loop.h"
#include "platform/base/sequenced_worker_pool.h"
#include "platform/base/thread.h"
#include "platform/base/weak_ptr.h"
#include "task_probe.h"

namespace cr_base {
namespace {

TEST(PostTaskAndReplyTest, ReplyRunsOnThePostingThreadsLoop) {
  MessageLoop loop;
  Thread thread("Worker");
  ASSERT_TRUE(thread.Start());
  std::thread::id task_thread;
  std::thread::id reply_thread;
  // The task runs on the Worker thread. The reply records the thread it runs on and quits the
  // posting thread's loop.
  ASSERT_TRUE(thread.message_loop_proxy()->PostTaskAndReply(
      FROM_HERE, [&] { task_thread = std::this_thread::get_id(); },
      [&] {
        reply_thread = std::this_thread::get_id();
        loop.Quit();
      }));
  loop.Run();
  EXPECT_NE(task_thread, std::this_thread::get_id());
  EXPECT_EQ(reply_thread, std::this_thread::get_id());
}

TEST(PostTaskAndReplyTest, WorksWithThePool) {
  MessageLoop loop;
  scoped_refptr<SequencedWorkerPool> pool(new SequencedWorkerPool(2, "Reply"));
  bool task_on_pool = false;
  ASSERT_TRUE(pool->PostTaskAndReply(
      FROM_HERE, [&] { task_on_pool = pool->RunsTasksOnCurrentThread(); },
      [&] { loop.Quit(); }));
  loop.Run();
  EXPECT_TRUE(task_on_pool);
  pool->Shutdown();
}

TEST(PostTaskAndReplyTest, FailsWithoutALoopOnTheCallingThread) {
  scoped_refptr<SequencedWorkerPool> pool(new SequencedWorkerPool(1, "NoLoop"));
  TaskProbe probe;
  // With no MessageLoop on this thread the post fails. After Shutdown, neither closure has run and
  // both have been destroyed.
  EXPECT_FALSE(pool->PostTaskAndReply(FROM_HERE, probe.Task(), probe.Task()));
  pool->Shutdown();
  EXPECT_EQ(probe.runs(), 0);
  EXPECT_TRUE(probe.AllTasksDestroyed());
}

TEST(PostTaskAndReplyTest, ReplyIsDestroyedUnrunWhenTheOriginLoopIsGone) {
  scoped_refptr<SequencedWorkerPool> pool(new SequencedWorkerPool(1, "Orphan"));
  TaskGate gate;
  TaskProbe task;
  TaskProbe reply;
  {
    MessageLoop origin;
    ASSERT_TRUE(pool->PostTaskAndReply(
        FROM_HERE,
        [gate = gate.Task(), inner = task.Task()] {
          gate();
          inner();
        },
        reply.Task()));
    // The origin loop is destroyed below while the task is still blocked in the gate.
    gate.WaitUntilStarted();
  }
  gate.Release();
  pool->Shutdown();  // waits for the task
  EXPECT_EQ(task.runs(), 1);
  // With the origin loop gone, the reply is destroyed without running.
  EXPECT_EQ(reply.runs(), 0);
  EXPECT_TRUE(reply.AllTasksDestroyed());
}

TEST(PostTaskAndReplyTest, ReplyOfATaskDroppedAtShutdownNeverRuns) {
  MessageLoop loop;
  scoped_refptr<SequencedWorkerPool> pool(new SequencedWorkerPool(1, "Dropped"));
  TaskGate gate;
  TaskProbe reply;
  ASSERT_TRUE(pool->PostTask(FROM_HERE, gate.Task()));
  ASSERT_TRUE(pool->PostTaskAndReply(FROM_HERE, [] {}, reply.Task()));
  gate.WaitUntilStarted();
  std::thread shutdown([&] { pool->Shutdown(); });
  // As in the pool tests, posting continues until shutdown rejects it. The reply's task, queued
  // behind the gate, is then dropped.
  while (pool->PostTask(FROM_HERE, [] {}))
    std::this_thread::yield();
  gate.Release();
  shutdown.join();
  loop.RunUntilIdle();  // the reply is handed back here only to be destroyed
  EXPECT_EQ(reply.runs(), 0);
  EXPECT_TRUE(reply.AllTasksDestroyed());
}

class Counter : public SupportsWeakPtr<Counter> {
 public:
  void Add(int amount) { total += amount; }
  int total = 0;
};

TEST(WeakPtrTest, TaskBoundToAGoneOwnerDoesNothing) {
  MessageLoop loop;
  auto counter = std::make_unique<Counter>();
  WeakPtr<Counter> weak = counter->AsWeakPtr();
  // The task holds the weak pointer and the argument 2, and calls Add only while the Counter is
  // alive.
  loop.PostTask(FROM_HERE, BindWeak(&Counter::Add, weak, 2));
  loop.RunUntilIdle();
  EXPECT_EQ(counter->total, 2);

  loop.PostTask(FROM_HERE, BindWeak(&Counter::Add, weak, 5));
  // The Counter is destroyed before the second task runs, so that task does nothing.
  counter.reset();
  loop.RunUntilIdle();  // must not touch the freed object (ASan would tell)
  EXPECT_FALSE(weak.is_valid());
  EXPECT_EQ(weak.get(), nullptr);
}

class Owner {
 public:
  // The factory is a member, so its pointers become invalid when the Owner is destroyed.
  Owner() : weak_factory_(this) {}
  WeakPtr<Owner> GetWeakPtr() { return weak_factory_.GetWeakPtr(); }
  void Invalidate() { weak_factory_.InvalidateWeakPtrs(); }
  bool HasWeakPtrs() const { return weak_factory_.HasWeakPtrs(); }

 private:
  WeakPtrFactory<Owner> weak_factory_;
};

TEST(WeakPtrTest, FactoryInvalidatesOnRequestAndOnDestruction) {
  auto owner = std::make_unique<Owner>();
  WeakPtr<Owner> first = owner->GetWeakPtr();
  EXPECT_TRUE(owner->HasWeakPtrs());
  // InvalidateWeakPtrs invalidates existing pointers only. A later GetWeakPtr hands out a fresh,
  // valid one.
  owner->Invalidate();
  EXPECT_FALSE(first);
  EXPECT_FALSE(owner->HasWeakPtrs());

  WeakPtr<Owner> second = owner->GetWeakPtr();
  EXPECT_EQ(second.get(), owner.get());
  bool valid_on_other_thread = false;
  // The pointer's validity is read from another thread while the owner is still alive.
  std::thread([&] { valid_on_other_thread = second.is_valid(); }).join();
  EXPECT_TRUE(valid_on_other_thread);
  owner.reset();
  EXPECT_FALSE(second.is_valid());
}

}  // namespace
}  // namespace cr_base
