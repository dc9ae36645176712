#include "platform/os/shutdown_signal_watcher.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/eventfd.h>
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
  signal_fd_ = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
  wake_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (signal_fd_ < 0 || wake_fd_ < 0) {
    LOG(WARNING) << "shutdown signals: cannot watch: " << strerror(errno);
    return;
  }
  watcher_ = std::thread(&ShutdownSignalWatcher::Watch, this);
}

ShutdownSignalWatcher::~ShutdownSignalWatcher() {
  if (watcher_.joinable()) {
    uint64_t one = 1;
    if (write(wake_fd_, &one, sizeof(one)) != sizeof(one))
      LOG(WARNING) << "shutdown signals: cannot wake the watcher";
    watcher_.join();
  }
  if (signal_fd_ >= 0)
    close(signal_fd_);
  if (wake_fd_ >= 0)
    close(wake_fd_);
}

void ShutdownSignalWatcher::Watch() {
  for (;;) {
    pollfd fds[2] = {{signal_fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR)
        continue;
      LOG(WARNING) << "shutdown signals: poll failed: " << strerror(errno);
      return;
    }
    if (fds[1].revents)
      return;
    signalfd_siginfo info;
    while (read(signal_fd_, &info, sizeof(info)) == sizeof(info))
      on_signal_(static_cast<int>(info.ssi_signo));
  }
}

}  // namespace os
