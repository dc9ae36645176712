#include "platform/os/shutdown_signal_watcher.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

// os_tests' main blocks SIGINT and SIGTERM before any thread starts, so a
// signal sent to the process waits for the watcher.
TEST(ShutdownSignalWatcherTest, ReportsEachShutdownSignalOnItsThread) {
  std::mutex lock;
  std::condition_variable changed;
  std::vector<int> seen;
  {
    os::ShutdownSignalWatcher watcher([&](int signo) {
      std::lock_guard<std::mutex> hold(lock);
      seen.push_back(signo);
      changed.notify_all();
    });
    for (int signo : {SIGTERM, SIGINT}) {
      ASSERT_EQ(kill(getpid(), signo), 0);
      std::unique_lock<std::mutex> hold(lock);
      ASSERT_TRUE(changed.wait_for(hold, std::chrono::seconds(10),
                                   [&] { return !seen.empty() && seen.back() == signo; }));
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{SIGTERM, SIGINT}));
}

TEST(ShutdownSignalWatcherTest, StopsCleanlyWithoutASignal) {
  bool called = false;
  { os::ShutdownSignalWatcher watcher([&](int) { called = true; }); }
  EXPECT_FALSE(called);
}

}  // namespace
