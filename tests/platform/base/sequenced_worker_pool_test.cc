/*
 * Exercises the worker pool's thread limit and thread names, delayed ordering, shutdown, and
 * shutting down from the pool's own task. Tasks signal the test thread through a latch or
 * semaphore before Shutdown is called, so the checks read settled state. TaskGate holds the single
 * worker busy while the test arranges shutdown races.
 */
#include "platform/base/sequenced_worker_pool.h"

#include <gtest/gtest.h>

#include <latch>
#include <mutex>
#include <semaphore>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/platform_thread.h"
#include "task_probe.h"

namespace cr_base {

namespace {

TEST(SequencedWorkerPoolTest, RunsTasksOnNamedPoolThreadsUpToTheLimit) {
  // At most 3 threads, named with the given prefix followed by "Worker" and an index.
  scoped_refptr<SequencedWorkerPool> pool(new SequencedWorkerPool(3, "Test"));
  constexpr int kTasks = 30;
  std::latch all_done(kTasks);
  std::mutex lock;
  std::set<std::string> names;
  bool all_on_pool = true;
  for (int i = 0; i < kTasks; ++i) {
    ASSERT_TRUE(pool->PostWorkerTask(FROM_HERE, [&] {
      {
        std::lock_guard<std::mutex> guard(lock);
        names.insert(PlatformThread::GetName());
        // Guarded by the lock because tasks run on up to three threads at once.
        all_on_pool = all_on_pool && pool->RunsTasksOnCurrentThread();
      }
      all_done.count_down();
    }));
  }
  all_done.wait();
  pool->Shutdown();
  EXPECT_TRUE(all_on_pool);
  EXPECT_FALSE(pool->RunsTasksOnCurrentThread());
  EXPECT_LE(names.size(), 3u);
  for (const std::string& name : names)
    EXPECT_TRUE(name == "TestWorker0" || name == "TestWorker1" || name == "TestWorker2") << name;
}

TEST(SequencedWorkerPoolTest, DelayedTasksRunInDueOrder) {
  scoped_refptr<SequencedWorkerPool> pool(new SequencedWorkerPool(1, "Delayed"));
  std::vector<int> order;
  std::binary_semaphore done(0);
  pool->PostDelayedTask(FROM_HERE, [&] { order.push_back(20); }, TimeDelta::FromMilliseconds(20));
  pool->PostDelayedTask(FROM_HERE, [&] { order.push_back(10); }, TimeDelta::FromMilliseconds(10));
  pool->PostDelayedTask(FROM_HERE, [&] { done.release(); }, TimeDelta::FromMilliseconds(30));
  done.acquire();
  pool->Shutdown();
  // With one worker, the 10ms task runs before the 20ms one despite being posted later. The 30ms
  // task signals only after both have run.
  EXPECT_EQ(order, (std::vector<int>{10, 20}));
}

TEST(SequencedWorkerPoolTest, ShutdownFinishesRunningTasksAndDropsTheRest) {
  scoped_refptr<SequencedWorkerPool> pool(new SequencedWorkerPool(1, "Shutdown"));
  TaskGate gate;
  TaskProbe running;
  TaskProbe queued;
  ASSERT_TRUE(pool->PostTask(FROM_HERE, [gate = gate.Task(), inner = running.Task()] {
    gate();
    inner();
  }));
  ASSERT_TRUE(pool->PostTask(FROM_HERE, queued.Task()));
  ASSERT_TRUE(pool->PostDelayedTask(FROM_HERE, queued.Task(), TimeDelta::FromHours(1)));
  // The only worker is now blocked, so the tasks posted next stay queued.
  gate.WaitUntilStarted();

  std::thread shutdown([&] { pool->Shutdown(); });
  TaskProbe late;
  // Posting continues until a shutdown in progress rejects it. That guarantees Shutdown has
  // started before the gate opens.
  while (pool->PostTask(FROM_HERE, late.Task()))
    std::this_thread::yield();
  gate.Release();
  shutdown.join();

  EXPECT_EQ(running.runs(), 1);
  // The task that was already running finishes. Queued, delayed and late tasks are destroyed
  // without running.
  EXPECT_EQ(queued.runs(), 0);
  EXPECT_TRUE(queued.AllTasksDestroyed());
  EXPECT_EQ(late.runs(), 0);
  EXPECT_TRUE(late.AllTasksDestroyed());

  // A second Shutdown returns at once, and posting still fails.
  pool->Shutdown();  // idempotent
  EXPECT_FALSE(pool->PostWorkerTask(FROM_HERE, late.Task()));
  EXPECT_TRUE(late.AllTasksDestroyed());
}

TEST(SequencedWorkerPoolTest, ShutdownAndReleaseFromOwnTaskDoNotDeadlock) {
  // A raw pointer with a manual AddRef lets the task drop the last reference itself.
  auto* pool = new SequencedWorkerPool(2, "Self");
  pool->AddRef();
  std::binary_semaphore done(0);
  ASSERT_TRUE(pool->PostTask(FROM_HERE, [pool, &done] {
    // This Shutdown runs on a pool thread, so it must not wait for that same thread.
    pool->Shutdown();
    pool->Release();  // the last reference goes on the pool's own thread
    done.release();
  }));
  // The test passes simply by getting here without hanging.
  done.acquire();
}

}  // namespace
}  // namespace cr_base
