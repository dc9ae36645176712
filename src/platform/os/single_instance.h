#ifndef PLATFORM_OS_SINGLE_INSTANCE_H_
#define PLATFORM_OS_SINGLE_INSTANCE_H_

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/scoped_fd.h"
#include "platform/os/wake_event.h"

namespace os {

// Ownership of a per-user instance name for the life of the process.
//
// The name is a lock file held with flock, with a Unix socket beside it, both
// in the user's runtime folder (OpenUserRuntimeFolder), which no other user
// can reach. The kernel drops the lock when the process ends, however it
// ends, so a crashed instance never leaves a stale lock behind. The socket
// carries one-word messages from later instances to the running one, and
// only connections from the same user are served.
class SingleInstanceGuard {
 public:
  // `reply` acknowledges the message to the sender and closes the connection.
  // It may be called once, from any thread; when it is never called the
  // connection is closed when the guard is destroyed.
  using MessageHandler =
      std::function<void(uint32_t message, std::function<void()> reply)>;

  // Null when another process of this user holds the name, or when there is
  // no safe folder for it or the lock cannot be made (logged).
  static std::unique_ptr<SingleInstanceGuard> TryAcquire(const std::string& name);

  SingleInstanceGuard(const SingleInstanceGuard&) = delete;
  SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;
  ~SingleInstanceGuard();

  // Starts a listener thread that reads one 4-byte message per connection and
  // hands it to `handler` on that thread. Call at most once. The destructor
  // waits for a running handler, so the handler must not wait for the thread
  // that destroys the guard: post the work there and reply from it.
  void StartListening(MessageHandler handler);

 private:
  struct Connection;

  SingleInstanceGuard(cr_base::ScopedFD folder, std::string socket_name, cr_base::ScopedFD lock,
                      cr_base::ScopedFD listen_socket);
  void ListenLoop();
  void ServeConnection(cr_base::ScopedFD socket);

  cr_base::ScopedFD folder_;
  std::string socket_name_;
  cr_base::ScopedFD lock_;
  cr_base::ScopedFD listen_socket_;
  WakeEvent wake_;
  MessageHandler handler_;
  std::thread listener_;
  std::mutex connections_lock_;
  std::vector<std::shared_ptr<Connection>> connections_;
};

enum class SignalResult {
  kAnswered,         // the running instance acknowledged the message
  kNoAnswer,         // the name is held, but no acknowledgement came in time
  kNobodyListening,  // nobody of this user holds the name
};

// What a later start learned from the process that holds a name.
struct RunningInstance {
  SignalResult result = SignalResult::kNobodyListening;
  // The process that accepted the connection, as the socket's peer
  // credentials name it (checked to be this user); 0 when none did. `handle`
  // is a pidfd on that very process, so a later kill cannot reach another
  // process that was given the same pid.
  pid_t pid = 0;
  cr_base::ScopedFD handle;
};

// Sends `message` to the process holding `name` and waits up to `timeout` for
// its acknowledgement. A full accept queue is retried until the time-out.
RunningInstance SignalRunningInstance(const std::string& name, uint32_t message,
                                      std::chrono::milliseconds timeout);

// Ends `instance` with SIGKILL, but only when it is a process of this user
// (not the caller) whose executable is the same file as the caller's; true
// when it was ended. Anything else is left alone.
bool TerminateRunningInstance(const RunningInstance& instance);

// Full path of the running executable (/proc/self/exe); empty on failure.
std::string ExecutablePath();

}  // namespace os

#endif  // PLATFORM_OS_SINGLE_INSTANCE_H_
