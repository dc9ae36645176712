#include "platform/os/shutdown_signal_watcher.h"

#include <errno.h>
#include <signal.h>
#include <string.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include "platform/base/logging.h"

namespace os {

namespace {

sigset_t ShutdownSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

}  // namespace

// static
void ShutdownSignalWatcher::BlockShutdownSignals() {
  sigset_t signals = ShutdownSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

ShutdownSignalWatcher::ShutdownSignalWatcher(std::function<void(int)> on_signal)
    : on_signal_(std::move(on_signal)) {
  // A signalfd only receives signals that are blocked; block them here too so
  // the watcher works even when the caller forgot, at least for this thread
  // and the watcher.
  BlockShutdownSignals();
  sigset_t signals = ShutdownSignals();
  signal_fd_.reset(signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK));
  if (!signal_fd_) {
    LOG(WARNING) << "shutdown signals: cannot watch: " << strerror(errno);
    return;
  }
  if (!wake_.is_valid())
    return;
  watcher_ = std::thread(&ShutdownSignalWatcher::Watch, this);
}

ShutdownSignalWatcher::~ShutdownSignalWatcher() {
  if (watcher_.joinable()) {
    wake_.Signal();
    watcher_.join();
  }
}

void ShutdownSignalWatcher::Watch() {
  while (WaitForFd(signal_fd_.get(), POLLIN, &wake_) == WaitResult::kReady) {
    signalfd_siginfo info;
    while (read(signal_fd_.get(), &info, sizeof(info)) == sizeof(info))
      on_signal_(static_cast<int>(info.ssi_signo));
  }
}

}  // namespace os
