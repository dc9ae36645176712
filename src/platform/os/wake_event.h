#ifndef PLATFORM_OS_WAKE_EVENT_H_
#define PLATFORM_OS_WAKE_EVENT_H_

#include <chrono>
#include <optional>

#include <poll.h>

#include "platform/base/scoped_fd.h"

namespace os {

// A one-way stop signal for a thread that waits on descriptors: once
// Signal() is called, every wait that includes the event ends at once, now
// and later. Backed by an eventfd.
class WakeEvent {
 public:
  WakeEvent();
  WakeEvent(const WakeEvent&) = delete;
  WakeEvent& operator=(const WakeEvent&) = delete;

  // False when the eventfd could not be made (already logged).
  bool is_valid() const { return fd_.is_valid(); }
  int fd() const { return fd_.get(); }

  // Any thread.
  void Signal();

 private:
  cr_base::ScopedFD fd_;
};

enum class WaitResult {
  kReady,     // the descriptor reports one of the events
  kWoken,     // the wake event was signalled
  kTimedOut,  // the deadline passed
  kFailed,    // poll failed (already logged)
};

using Deadline = std::chrono::steady_clock::time_point;

// Waits until `fd` reports one of `events` (poll flags; errors and hang-ups
// count as ready), `wake` (when given) is signalled, or `deadline` (when
// given) passes. A negative `fd` waits for the wake event or the deadline
// alone. Interrupted waits are resumed.
WaitResult WaitForFd(int fd, short events, const WakeEvent* wake,
                     std::optional<Deadline> deadline = std::nullopt);

}  // namespace os

#endif  // PLATFORM_OS_WAKE_EVENT_H_
