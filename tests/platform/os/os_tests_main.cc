#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/os/shutdown_signal_watcher.h"

int main(int argc, char** argv) {
  // As in the program: before any thread starts, so that SIGINT and SIGTERM
  // sent to this process reach only the watcher under test.
  os::ShutdownSignalWatcher::BlockShutdownSignals();
  // As in the program too: a helper process that died early fails its test
  // instead of ending the whole run when the test writes to it.
  signal(SIGPIPE, SIG_IGN);
  // Locks and sockets of the tests live in a runtime folder of their own,
  // never beside those of a panel the user runs.
  char runtime[] = "/tmp/oxbrook-os-tests-XXXXXX";
  if (!mkdtemp(runtime))
    return 1;
  setenv("XDG_RUNTIME_DIR", runtime, 1);
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(runtime, ignored);
  return result;
}
