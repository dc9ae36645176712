#include "entrance/BelvoMainLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PublicModel/threads/BelvoThread.h"
#include "platform/base/message_loop.h"

namespace {

// Records which named thread ended when, through a thread-local object that a
// task leaves on each thread: its destructor runs as that thread exits.
std::mutex g_order_mutex;
std::vector<int> g_exit_order;

struct ExitRecorder {
  int id = -1;
  ~ExitRecorder() {
    if (id < 0)
      return;
    std::lock_guard<std::mutex> lock(g_order_mutex);
    g_exit_order.push_back(id);
  }
};
thread_local ExitRecorder t_exit_recorder;

class RecordingDelegate : public BelvoMainLoop::Delegate {
 public:
  void EarlyInitialization() override { hooks.push_back("EarlyInitialization"); }
  void MainLoopStarted() override { hooks.push_back("MainLoopStarted"); }
  void ThreadsCreated() override {
    hooks.push_back("ThreadsCreated");
    for (int id = BelvoThread::File; id < BelvoThread::ID_COUNT; ++id) {
      posted_to_named_threads &= BelvoThread::PostTaskToThread(
          static_cast<BelvoThread::ID>(id), FROM_HERE,
          [this, id] {
            t_exit_recorder.id = id;
            ++recorders_placed;
          });
    }
    // Tasks still queued at shutdown are dropped, so wait for all three.
    while (posted_to_named_threads && recorders_placed < 3)
      std::this_thread::yield();
  }
  void BeforeMainLoopRun() override {
    hooks.push_back("BeforeMainLoopRun");
    BelvoThread::ID id;
    on_ui_thread = BelvoThread::IdentifyCurrentThread(&id) && id == BelvoThread::UI;
    // The run ends as soon as its loop starts.
    BelvoThread::PostTaskToThread(BelvoThread::UI, FROM_HERE, [] {
      cr_base::MessageLoop::current()->Quit();
    });
  }
  void MainLoopFinished() override { hooks.push_back("MainLoopFinished"); }
  void BeforeThreadsShutdown() override {
    hooks.push_back("BeforeThreadsShutdown");
    io_alive_before_shutdown =
        BelvoThread::PostTaskToThread(BelvoThread::IO, FROM_HERE, [] {});
  }
  void ThreadsShutDown() override { hooks.push_back("ThreadsShutDown"); }

  std::vector<std::string> hooks;
  std::atomic<int> recorders_placed{0};
  bool posted_to_named_threads = true;
  bool on_ui_thread = false;
  bool io_alive_before_shutdown = false;
};

TEST(BelvoMainLoopTest, RunCallsTheHooksInOrderAndStopsThreadsFromTheTop) {
  RecordingDelegate delegate;
  bool late_task_ran = false;
  auto sentinel = std::make_shared<int>(0);
  {
    BelvoMainLoop main_loop(&delegate);
    main_loop.Run();

    // After shutdown the IO thread is gone: posting fails and drops the task.
    EXPECT_FALSE(BelvoThread::PostTaskToThread(
        BelvoThread::IO, FROM_HERE,
        [&late_task_ran, sentinel] { late_task_ran = true; }));
    EXPECT_TRUE(sentinel.unique());
    // The pool is shut down too.
    EXPECT_FALSE(BelvoThread::PostToBlockingPool(FROM_HERE, [] {}, [] {}));
  }
  EXPECT_FALSE(late_task_ran);

  EXPECT_EQ((std::vector<std::string>{
                "EarlyInitialization", "MainLoopStarted", "ThreadsCreated",
                "BeforeMainLoopRun", "MainLoopFinished",
                "BeforeThreadsShutdown", "ThreadsShutDown"}),
            delegate.hooks);
  EXPECT_TRUE(delegate.posted_to_named_threads);
  EXPECT_TRUE(delegate.on_ui_thread);
  EXPECT_TRUE(delegate.io_alive_before_shutdown);

  std::lock_guard<std::mutex> lock(g_order_mutex);
  EXPECT_EQ((std::vector<int>{BelvoThread::Download, BelvoThread::IO,
                              BelvoThread::File}),
            g_exit_order);
}

}  // namespace
