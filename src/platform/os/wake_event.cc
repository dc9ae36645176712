/*
 * Wraps an eventfd as a wake signal and polls a descriptor together with it. Signal adds one to
 * the counter and nothing here reads it back, so the event stays readable and every later
 * WaitForFd that includes it returns kWoken.
 */
#include "platform/os/wake_event.h"

#include <errno.h>
#include <poll.h>
#include <string.h>
#include <sys/eventfd.h>

#include <algorithm>

#include "platform/base/logging.h"

namespace os {

WakeEvent::WakeEvent() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (!fd_)
    LOG(WARNING) << "cannot make a wake event: " << strerror(errno);
}

void WakeEvent::Signal() {
  const uint64_t one = 1;
  if (write(fd_.get(), &one, sizeof(one)) != sizeof(one))
    LOG(WARNING) << "cannot signal a wake event: " << strerror(errno);
}

WaitResult WaitForFd(int fd, short events, const WakeEvent* wake,
                     std::optional<Deadline> deadline) {
  for (;;) {
    int timeout_ms = -1;
    if (deadline) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(
          *deadline - std::chrono::steady_clock::now());
      // ceil turns 0.2 ms left into 1 ms rather than 0, and a deadline already past becomes 0, so
      // poll returns at once.
      timeout_ms = static_cast<int>(std::max<int64_t>(0, left.count()));
    }
    // poll skips entries with a negative descriptor.
    pollfd fds[2] = {{fd, events, 0}, {wake ? wake->fd() : -1, POLLIN, 0}};
    const int count = poll(fds, 2, timeout_ms);
    if (count < 0) {
      if (errno == EINTR)
        continue;
      LOG(WARNING) << "poll failed: " << strerror(errno);
      return WaitResult::kFailed;
    }
    // The wake event is checked first, so when both entries fire the result is kWoken.
    if (fds[1].revents)
      return WaitResult::kWoken;
    if (fds[0].revents)
      return WaitResult::kReady;
    if (count == 0)
      return WaitResult::kTimedOut;
  }
}

}  // namespace os
