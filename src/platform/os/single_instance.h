#ifndef PLATFORM_OS_SINGLE_INSTANCE_H_
#define PLATFORM_OS_SINGLE_INSTANCE_H_

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace os {

// Ownership of a per-user instance name for the life of the process.
//
// The name is an abstract-namespace Unix socket built from `name` and the user
// id. The kernel releases it when the process ends, however it ends, so a
// crashed instance never leaves a stale lock behind. The socket also carries
// one-word messages from later instances to the running one.
class SingleInstanceGuard {
 public:
  // `reply` acknowledges the message to the sender and closes the connection.
  // It may be called once, from any thread; when it is never called the
  // connection is closed when the guard is destroyed.
  using MessageHandler =
      std::function<void(uint32_t message, std::function<void()> reply)>;

  // Null when another process (of this user) holds the name, or the socket
  // cannot be made.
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

  explicit SingleInstanceGuard(int listen_fd);
  void ListenLoop();
  void ServeConnection(int fd);

  int listen_fd_;
  int wake_fd_ = -1;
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

// Sends `message` to the process holding `name` and waits up to `timeout` for
// its acknowledgement.
SignalResult SignalRunningInstance(const std::string& name, uint32_t message,
                                   std::chrono::milliseconds timeout);

// Sends SIGKILL to the first process in /proc order that belongs to this user,
// is not the caller, is not a zombie, and whose executable file name
// (basename of /proc/PID/exe, else /proc/PID/comm) equals `exe_file_name`
// without regard to ASCII case. True when one was ended.
bool TerminateFirstProcessNamed(const std::string& exe_file_name);

// Full path of the running executable (/proc/self/exe); empty on failure.
std::string ExecutablePath();

}  // namespace os

#endif  // PLATFORM_OS_SINGLE_INSTANCE_H_
