#include <gtest/gtest.h>

#include "platform/os/shutdown_signal_watcher.h"

int main(int argc, char** argv) {
  // As in the program: before any thread starts, so that SIGINT and SIGTERM
  // sent to this process reach only the watcher under test.
  os::ShutdownSignalWatcher::BlockShutdownSignals();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
