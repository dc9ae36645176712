#include "platform/os/single_instance.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/base/logging.h"
#include "platform/os/user_runtime_folder.h"

namespace os {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long the listener waits for the 4 message bytes of an accepted
// connection before it gives up on that connection.
constexpr milliseconds kMessageReadTimeout(2000);

// How long a sender waits before it tries a full accept queue again.
constexpr milliseconds kConnectRetryDelay(20);

// Out of descriptors, the listener pauses before it accepts again, longer
// each time up to the last step, instead of spinning on a queue it cannot
// take from.
constexpr milliseconds kFirstAcceptBackoff(50);
constexpr milliseconds kLastAcceptBackoff(1000);

// Stem of the lock and socket file names for `name`: no "/", and short enough
// for a socket address. Names that had to be changed or cut stay distinct
// through a stable (FNV-1a) hash of the whole name.
std::string FileStem(const std::string& name) {
  constexpr size_t kMaxStem = 64;
  std::string stem = name;
  std::replace(stem.begin(), stem.end(), '/', '_');
  if (stem != name || stem.empty() || stem.size() > kMaxStem) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : name)
      hash = (hash ^ c) * 1099511628211ull;
    char suffix[24];
    snprintf(suffix, sizeof(suffix), "#%016llx", static_cast<unsigned long long>(hash));
    stem = stem.substr(0, kMaxStem - strlen(suffix)) + suffix;
  }
  return stem;
}

// The address of `file` in the folder open as `folder`. Going through the
// folder handle keeps the address short and names the folder that was
// checked, whatever happens to its path meanwhile.
socklen_t MakeAddress(const cr_base::ScopedFD& folder, const std::string& file,
                      sockaddr_un* address) {
  const std::string path =
      "/proc/self/fd/" + std::to_string(folder.get()) + "/" + file;
  memset(address, 0, sizeof(*address));
  address->sun_family = AF_UNIX;
  memcpy(address->sun_path, path.data(), std::min(path.size(), sizeof(address->sun_path) - 1));
  return sizeof(*address);
}

// Through the system calls themselves: the C library's own declarations of
// these are not usable from C++ on every system we build on.
int OpenProcessHandle(pid_t pid) {
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

int SendSignalThroughHandle(int handle, int signo) {
  return static_cast<int>(syscall(SYS_pidfd_send_signal, handle, signo, nullptr, 0));
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first, second;
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The effective user id of a process from /proc/PID/status.
bool ReadEffectiveUid(pid_t pid, uid_t* uid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Uid:", 0) != 0)
      continue;
    std::istringstream fields(line.substr(4));
    unsigned long real_uid = 0, effective_uid = 0;
    if (!(fields >> real_uid >> effective_uid))
      return false;
    *uid = static_cast<uid_t>(effective_uid);
    return true;
  }
  return false;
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

}  // namespace

struct SingleInstanceGuard::Connection {
  explicit Connection(cr_base::ScopedFD connected) : socket(std::move(connected)) {}

  // Sends the acknowledgement (when asked) and closes; later calls do nothing.
  void Close(bool acknowledge) {
    std::lock_guard<std::mutex> hold(lock);
    if (socket && acknowledge) {
      // A sender that gave up waiting is no error worth reporting.
      const char kAck = 1;
      send(socket.get(), &kAck, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    socket.reset();
  }

  bool closed() {
    std::lock_guard<std::mutex> hold(lock);
    return !socket;
  }

  std::mutex lock;
  cr_base::ScopedFD socket;
};

std::unique_ptr<SingleInstanceGuard> SingleInstanceGuard::TryAcquire(
    const std::string& name) {
  cr_base::ScopedFD folder = OpenUserRuntimeFolder();
  if (!folder)
    return nullptr;
  const std::string stem = FileStem(name);
  cr_base::ScopedFD lock(openat(folder.get(), (stem + ".lock").c_str(),
                       O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!lock) {
    LOG(WARNING) << "single instance: cannot open the lock file: " << strerror(errno);
    return nullptr;
  }
  if (flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK)
      LOG(WARNING) << "single instance: cannot lock: " << strerror(errno);
    return nullptr;
  }

  // Holding the lock, the socket is ours to make: one left by a holder that
  // died is stale.
  const std::string socket_name = stem + ".sock";
  if (unlinkat(folder.get(), socket_name.c_str(), 0) != 0 && errno != ENOENT) {
    LOG(WARNING) << "single instance: cannot remove the old socket: " << strerror(errno);
    return nullptr;
  }
  cr_base::ScopedFD listen_socket(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un address;
  socklen_t length = MakeAddress(folder, socket_name, &address);
  // Listen at once, so that a later instance can queue its message even
  // before StartListening runs.
  if (!listen_socket ||
      bind(listen_socket.get(), reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listen_socket.get(), 16) != 0) {
    LOG(WARNING) << "single instance: cannot make the socket: " << strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<SingleInstanceGuard>(new SingleInstanceGuard(
      std::move(folder), socket_name, std::move(lock), std::move(listen_socket)));
}

SingleInstanceGuard::SingleInstanceGuard(cr_base::ScopedFD folder, std::string socket_name,
                                         cr_base::ScopedFD lock, cr_base::ScopedFD listen_socket)
    : folder_(std::move(folder)),
      socket_name_(std::move(socket_name)),
      lock_(std::move(lock)),
      listen_socket_(std::move(listen_socket)) {}

SingleInstanceGuard::~SingleInstanceGuard() {
  if (listener_.joinable()) {
    wake_.Signal();
    listener_.join();
  }
  {
    std::lock_guard<std::mutex> hold(connections_lock_);
    for (auto& connection : connections_)
      connection->Close(false);
    connections_.clear();
  }
  // Still under the lock: nobody else can have made a socket of this name.
  unlinkat(folder_.get(), socket_name_.c_str(), 0);
}

void SingleInstanceGuard::StartListening(MessageHandler handler) {
  if (listener_.joinable() || !wake_.is_valid())
    return;
  handler_ = std::move(handler);
  listener_ = std::thread(&SingleInstanceGuard::ListenLoop, this);
}

void SingleInstanceGuard::ListenLoop() {
  milliseconds backoff = kFirstAcceptBackoff;
  bool short_of_descriptors = false;
  while (WaitForFd(listen_socket_.get(), POLLIN, &wake_) == WaitResult::kReady) {
    cr_base::ScopedFD socket(
        accept4(listen_socket_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (socket) {
      if (short_of_descriptors)
        LOG(INFO) << "single instance: accepting connections again";
      short_of_descriptors = false;
      backoff = kFirstAcceptBackoff;
      ServeConnection(std::move(socket));
      continue;
    }
    if (errno != EMFILE && errno != ENFILE && errno != ENOBUFS && errno != ENOMEM)
      continue;  // the connection went away, or an interrupted call
    // The connection stays queued, so the socket stays readable: wait before
    // trying again, until descriptors are free.
    if (!short_of_descriptors) {
      LOG(WARNING) << "single instance: cannot accept a connection ("
                   << strerror(errno) << "); trying again later";
    }
    short_of_descriptors = true;
    if (WaitForFd(-1, 0, &wake_, Clock::now() + backoff) != WaitResult::kTimedOut)
      return;
    backoff = std::min(backoff * 2, kLastAcceptBackoff);
  }
}

void SingleInstanceGuard::ServeConnection(cr_base::ScopedFD socket) {
  // Only the same user may talk to us.
  ucred peer = {};
  socklen_t peer_length = sizeof(peer);
  if (getsockopt(socket.get(), SOL_SOCKET, SO_PEERCRED, &peer, &peer_length) != 0 ||
      peer.uid != geteuid()) {
    return;
  }
  unsigned char bytes[4];
  size_t got = 0;
  const Deadline deadline = Clock::now() + kMessageReadTimeout;
  while (got < sizeof(bytes)) {
    ssize_t count = recv(socket.get(), bytes + got, sizeof(bytes) - got, 0);
    if (count > 0) {
      got += count;
    } else if (count < 0 && (errno == EAGAIN || errno == EINTR)) {
      if (WaitForFd(socket.get(), POLLIN, &wake_, deadline) != WaitResult::kReady)
        return;
    } else {
      return;  // closed early, or an error
    }
  }
  uint32_t message;
  memcpy(&message, bytes, sizeof(message));

  auto connection = std::make_shared<Connection>(std::move(socket));
  {
    std::lock_guard<std::mutex> hold(connections_lock_);
    std::erase_if(connections_, [](const std::shared_ptr<Connection>& c) {
      return c->closed();
    });
    connections_.push_back(connection);
  }
  handler_(message, [connection] { connection->Close(true); });
}

RunningInstance SignalRunningInstance(const std::string& name, uint32_t message,
                                      std::chrono::milliseconds timeout) {
  const Deadline deadline = Clock::now() + timeout;
  RunningInstance instance;
  cr_base::ScopedFD folder = OpenUserRuntimeFolder();
  if (!folder)
    return instance;
  sockaddr_un address;
  const socklen_t length = MakeAddress(folder, FileStem(name) + ".sock", &address);

  cr_base::ScopedFD socket;
  for (;;) {
    socket.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket) {
      LOG(WARNING) << "single instance: socket failed: " << strerror(errno);
      return instance;
    }
    if (connect(socket.get(), reinterpret_cast<sockaddr*>(&address), length) == 0)
      break;
    if (errno != EAGAIN) {
      // No socket, or nobody listening on it.
      instance.result = SignalResult::kNobodyListening;
      return instance;
    }
    // The holder's accept queue is full: it may be busy rather than hung.
    instance.result = SignalResult::kNoAnswer;
    if (Clock::now() >= deadline)
      return instance;
    std::this_thread::sleep_for(
        std::min<Clock::duration>(kConnectRetryDelay, deadline - Clock::now()));
  }

  // The folder is this user's alone, yet check who answers before telling it
  // anything.
  ucred peer = {};
  socklen_t peer_length = sizeof(peer);
  if (getsockopt(socket.get(), SOL_SOCKET, SO_PEERCRED, &peer, &peer_length) != 0 ||
      peer.uid != geteuid()) {
    LOG(WARNING) << "single instance: the name is answered by user " << peer.uid
                 << ", not by this user; ignoring it";
    instance.result = SignalResult::kNobodyListening;
    return instance;
  }
  instance.result = SignalResult::kNoAnswer;
  instance.pid = peer.pid;
  instance.handle.reset(OpenProcessHandle(peer.pid));

  unsigned char bytes[4];
  memcpy(bytes, &message, sizeof(bytes));
  size_t sent = 0;
  while (sent < sizeof(bytes)) {
    ssize_t count = send(socket.get(), bytes + sent, sizeof(bytes) - sent, MSG_NOSIGNAL);
    if (count > 0) {
      sent += count;
    } else if (count < 0 && (errno == EAGAIN || errno == EINTR)) {
      if (WaitForFd(socket.get(), POLLOUT, nullptr, deadline) != WaitResult::kReady)
        return instance;
    } else {
      return instance;
    }
  }
  for (;;) {
    char ack = 0;
    ssize_t count = recv(socket.get(), &ack, 1, 0);
    if (count == 1) {
      instance.result = SignalResult::kAnswered;
      return instance;
    }
    if (count < 0 && (errno == EAGAIN || errno == EINTR) &&
        WaitForFd(socket.get(), POLLIN, nullptr, deadline) == WaitResult::kReady)
      continue;
    return instance;  // closed without an answer, an error, or out of time
  }
}

bool TerminateRunningInstance(const RunningInstance& instance) {
  if (instance.pid <= 0 || !instance.handle || instance.pid == getpid())
    return false;
  // The handle pins the process: if the pid now names another one, these
  // checks may look at that other process, but the kill below then fails,
  // since the handle's own process is gone.
  uid_t owner = 0;
  const std::string exe = "/proc/" + std::to_string(instance.pid) + "/exe";
  if (!ReadEffectiveUid(instance.pid, &owner) || owner != geteuid() ||
      !SameFile(exe, "/proc/self/exe")) {
    LOG(WARNING) << "process " << instance.pid << " (" << ReadLink(exe)
                 << ") is not this program of this user; leaving it alone";
    return false;
  }
  if (SendSignalThroughHandle(instance.handle.get(), SIGKILL) != 0) {
    LOG(WARNING) << "cannot end process " << instance.pid << ": " << strerror(errno);
    return false;
  }
  return true;
}

std::string ExecutablePath() {
  return ReadLink("/proc/self/exe");
}

}  // namespace os
