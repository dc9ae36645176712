#ifndef PLATFORM_OS_SHUTDOWN_SIGNAL_WATCHER_H_
#define PLATFORM_OS_SHUTDOWN_SIGNAL_WATCHER_H_

#include <functional>
#include <thread>

#include "platform/base/scoped_fd.h"
#include "platform/os/wake_event.h"

namespace os {

// Turns SIGINT and SIGTERM into a callback on a thread of its own, so that a
// terminal's Ctrl+C or a session's shutdown can end the program in order
// instead of killing it mid-write.
class ShutdownSignalWatcher {
 public:
  // Blocks SIGINT and SIGTERM in the calling thread. Threads created later
  // inherit the mask, so call it first thing in main, before any thread
  // starts; otherwise a thread that does not block them gets them and the
  // default action ends the process.
  static void BlockShutdownSignals();

  // Starts the watcher thread; `on_signal` runs on it with SIGINT or SIGTERM
  // each time one arrives.
  explicit ShutdownSignalWatcher(std::function<void(int)> on_signal);
  ShutdownSignalWatcher(const ShutdownSignalWatcher&) = delete;
  ShutdownSignalWatcher& operator=(const ShutdownSignalWatcher&) = delete;
  // Stops and joins the watcher thread.
  ~ShutdownSignalWatcher();

 private:
  void Watch();

  std::function<void(int)> on_signal_;
  cr_base::ScopedFD signal_fd_;
  WakeEvent wake_;
  std::thread watcher_;
};

}  // namespace os

#endif  // PLATFORM_OS_SHUTDOWN_SIGNAL_WATCHER_H_
