#include "platform/os/single_instance.h"

#include <dirent.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stddef.h>
#include <string.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/base/logging.h"

namespace os {

namespace {

using Clock = std::chrono::steady_clock;

// How long the listener waits for the 4 message bytes of an accepted
// connection before it gives up on that connection.
constexpr std::chrono::milliseconds kMessageReadTimeout(2000);

// The abstract socket address for `name` of this user. The name carries the
// user id because abstract sockets are shared by every user of the machine.
socklen_t MakeAddress(const std::string& name, sockaddr_un* address) {
  std::string key = name + "." + std::to_string(getuid());
  constexpr size_t kMaxKey = sizeof(address->sun_path) - 1;
  if (key.size() > kMaxKey) {
    // Keep long names distinct with a stable (FNV-1a) hash instead of cutting.
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : key)
      hash = (hash ^ c) * 1099511628211ull;
    char suffix[24];
    snprintf(suffix, sizeof(suffix), "#%016llx",
             static_cast<unsigned long long>(hash));
    key = key.substr(0, kMaxKey - strlen(suffix)) + suffix;
  }
  memset(address, 0, sizeof(*address));
  address->sun_family = AF_UNIX;
  // sun_path[0] stays 0: the abstract namespace.
  memcpy(address->sun_path + 1, key.data(), key.size());
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + key.size());
}

int RemainingMs(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - Clock::now());
  return static_cast<int>(std::max<int64_t>(0, left.count()));
}

// Waits until `fd` reports `events` or the deadline passes. With a `wake_fd`,
// also returns false as soon as that becomes readable.
bool WaitFor(int fd, short events, Clock::time_point deadline, int wake_fd = -1) {
  for (;;) {
    pollfd fds[2] = {{fd, events, 0}, {wake_fd, POLLIN, 0}};
    int count = poll(fds, wake_fd >= 0 ? 2 : 1, RemainingMs(deadline));
    if (count < 0 && errno == EINTR)
      continue;
    if (count <= 0)
      return false;
    if (wake_fd >= 0 && fds[1].revents)
      return false;
    return fds[0].revents != 0;
  }
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string ReadLink(const std::string& path) {
  std::string target(256, '\0');
  for (;;) {
    ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0)
      return std::string();
    if (static_cast<size_t>(length) < target.size()) {
      target.resize(length);
      return target;
    }
    target.resize(target.size() * 2);
  }
}

// Real uid and zombie state of a process from /proc/PID/status.
bool ReadProcessStatus(const std::string& proc_dir, uid_t* uid, bool* zombie) {
  std::ifstream status(proc_dir + "/status");
  std::string line;
  bool have_uid = false;
  *zombie = false;
  while (std::getline(status, line)) {
    if (line.rfind("State:", 0) == 0) {
      std::istringstream fields(line.substr(6));
      std::string state;
      fields >> state;
      *zombie = state == "Z" || state == "X";
    } else if (line.rfind("Uid:", 0) == 0) {
      std::istringstream fields(line.substr(4));
      unsigned long real_uid = 0;
      have_uid = static_cast<bool>(fields >> real_uid);
      *uid = static_cast<uid_t>(real_uid);
    }
  }
  return have_uid;
}

std::string ProcessFileName(const std::string& proc_dir) {
  std::string exe = ReadLink(proc_dir + "/exe");
  if (!exe.empty()) {
    // A replaced or removed executable still runs; its link says so.
    const std::string kDeleted = " (deleted)";
    if (exe.size() > kDeleted.size() &&
        exe.compare(exe.size() - kDeleted.size(), kDeleted.size(), kDeleted) == 0)
      exe.resize(exe.size() - kDeleted.size());
    return exe.substr(exe.rfind('/') + 1);
  }
  std::ifstream comm(proc_dir + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

}  // namespace

struct SingleInstanceGuard::Connection {
  explicit Connection(int socket_fd) : fd(socket_fd) {}
  ~Connection() { Close(false); }

  // Sends the acknowledgement (when asked) and closes; later calls do nothing.
  void Close(bool acknowledge) {
    std::lock_guard<std::mutex> hold(lock);
    if (fd < 0)
      return;
    if (acknowledge) {
      // A sender that gave up waiting is no error worth reporting.
      const char kAck = 1;
      send(fd, &kAck, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    close(fd);
    fd = -1;
  }

  bool closed() {
    std::lock_guard<std::mutex> hold(lock);
    return fd < 0;
  }

  std::mutex lock;
  int fd;
};

std::unique_ptr<SingleInstanceGuard> SingleInstanceGuard::TryAcquire(
    const std::string& name) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    LOG(WARNING) << "single instance: socket failed: " << strerror(errno);
    return nullptr;
  }
  sockaddr_un address;
  socklen_t length = MakeAddress(name, &address);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0) {
    if (errno != EADDRINUSE)
      LOG(WARNING) << "single instance: bind failed: " << strerror(errno);
    close(fd);
    return nullptr;
  }
  // Listen at once, so that a later instance can queue its message even
  // before StartListening runs.
  if (listen(fd, 16) != 0) {
    LOG(WARNING) << "single instance: listen failed: " << strerror(errno);
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<SingleInstanceGuard>(new SingleInstanceGuard(fd));
}

SingleInstanceGuard::SingleInstanceGuard(int listen_fd) : listen_fd_(listen_fd) {}

SingleInstanceGuard::~SingleInstanceGuard() {
  if (listener_.joinable()) {
    uint64_t one = 1;
    if (write(wake_fd_, &one, sizeof(one)) != sizeof(one))
      LOG(WARNING) << "single instance: cannot wake the listener";
    listener_.join();
  }
  {
    std::lock_guard<std::mutex> hold(connections_lock_);
    for (auto& connection : connections_)
      connection->Close(false);
    connections_.clear();
  }
  if (wake_fd_ >= 0)
    close(wake_fd_);
  close(listen_fd_);
}

void SingleInstanceGuard::StartListening(MessageHandler handler) {
  if (listener_.joinable())
    return;
  wake_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake_fd_ < 0) {
    LOG(WARNING) << "single instance: eventfd failed: " << strerror(errno);
    return;
  }
  handler_ = std::move(handler);
  listener_ = std::thread(&SingleInstanceGuard::ListenLoop, this);
}

void SingleInstanceGuard::ListenLoop() {
  for (;;) {
    pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR)
        continue;
      LOG(WARNING) << "single instance: poll failed: " << strerror(errno);
      return;
    }
    if (fds[1].revents)
      return;
    if (fds[0].revents & POLLIN) {
      int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd >= 0)
        ServeConnection(fd);
    }
  }
}

void SingleInstanceGuard::ServeConnection(int fd) {
  // Only the same user may talk to us; the name is guessable by anyone.
  ucred peer = {};
  socklen_t peer_length = sizeof(peer);
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &peer_length) != 0 ||
      peer.uid != geteuid()) {
    close(fd);
    return;
  }
  unsigned char bytes[4];
  size_t got = 0;
  Clock::time_point deadline = Clock::now() + kMessageReadTimeout;
  while (got < sizeof(bytes)) {
    ssize_t count = recv(fd, bytes + got, sizeof(bytes) - got, 0);
    if (count > 0) {
      got += count;
    } else if (count < 0 && (errno == EAGAIN || errno == EINTR)) {
      if (!WaitFor(fd, POLLIN, deadline, wake_fd_))
        break;
    } else {
      break;  // closed early, or an error
    }
  }
  if (got != sizeof(bytes)) {
    close(fd);
    return;
  }
  uint32_t message;
  memcpy(&message, bytes, sizeof(message));

  auto connection = std::make_shared<Connection>(fd);
  {
    std::lock_guard<std::mutex> hold(connections_lock_);
    std::erase_if(connections_, [](const std::shared_ptr<Connection>& c) {
      return c->closed();
    });
    connections_.push_back(connection);
  }
  handler_(message, [connection] { connection->Close(true); });
}

SignalResult SignalRunningInstance(const std::string& name, uint32_t message,
                                   std::chrono::milliseconds timeout) {
  Clock::time_point deadline = Clock::now() + timeout;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    LOG(WARNING) << "single instance: socket failed: " << strerror(errno);
    return SignalResult::kNobodyListening;
  }
  sockaddr_un address;
  socklen_t length = MakeAddress(name, &address);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), length) != 0) {
    int error = errno;
    close(fd);
    // A full backlog (EAGAIN) means the name is held by someone who does
    // not accept.
    return error == EAGAIN ? SignalResult::kNoAnswer
                           : SignalResult::kNobodyListening;
  }
  SignalResult result = SignalResult::kNoAnswer;
  unsigned char bytes[4];
  memcpy(bytes, &message, sizeof(bytes));
  size_t sent = 0;
  while (sent < sizeof(bytes)) {
    ssize_t count = send(fd, bytes + sent, sizeof(bytes) - sent, MSG_NOSIGNAL);
    if (count > 0) {
      sent += count;
    } else if (count < 0 && (errno == EAGAIN || errno == EINTR)) {
      if (!WaitFor(fd, POLLOUT, deadline))
        break;
    } else {
      break;
    }
  }
  if (sent == sizeof(bytes)) {
    for (;;) {
      char ack = 0;
      ssize_t count = recv(fd, &ack, 1, 0);
      if (count == 1) {
        result = SignalResult::kAnswered;
        break;
      }
      if (count < 0 && (errno == EAGAIN || errno == EINTR) &&
          WaitFor(fd, POLLIN, deadline))
        continue;
      break;  // closed without an answer, an error, or out of time
    }
  }
  close(fd);
  return result;
}

bool TerminateFirstProcessNamed(const std::string& exe_file_name) {
  DIR* proc = opendir("/proc");
  if (!proc) {
    LOG(WARNING) << "cannot list /proc: " << strerror(errno);
    return false;
  }
  const pid_t self = getpid();
  const uid_t user = getuid();
  bool ended = false;
  while (dirent* entry = readdir(proc)) {
    const std::string pid_text = entry->d_name;
    if (pid_text.empty() ||
        !std::all_of(pid_text.begin(), pid_text.end(),
                     [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const pid_t pid = static_cast<pid_t>(strtol(pid_text.c_str(), nullptr, 10));
    if (pid == self)
      continue;
    const std::string proc_dir = "/proc/" + pid_text;
    uid_t owner = 0;
    bool zombie = false;
    if (!ReadProcessStatus(proc_dir, &owner, &zombie) || owner != user || zombie)
      continue;
    if (!EqualsIgnoringCase(ProcessFileName(proc_dir), exe_file_name))
      continue;
    ended = kill(pid, SIGKILL) == 0;
    if (!ended)
      LOG(WARNING) << "cannot end process " << pid << ": " << strerror(errno);
    break;
  }
  closedir(proc);
  return ended;
}

std::string ExecutablePath() {
  return ReadLink("/proc/self/exe");
}

}  // namespace os
