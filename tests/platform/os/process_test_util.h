#ifndef TESTS_PLATFORM_OS_PROCESS_TEST_UTIL_H_
#define TESTS_PLATFORM_OS_PROCESS_TEST_UTIL_H_

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace os_test {

struct StartOptions {
  int stdin_fd = -1;   // the child's stdin when not -1
  int stdout_fd = -1;  // the child's stdout when not -1
  // The user (and group of the same number) the child runs as when not -1;
  // the tests run as root, so they can play another local user.
  int uid = -1;
};

// Starts `argv` as a child of this process. Returns the pid, or -1.
inline pid_t Start(const std::vector<std::string>& argv, StartOptions options = {}) {
  std::vector<char*> args;
  for (const std::string& arg : argv)
    args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const pid_t pid = fork();
  if (pid != 0)
    return pid;
  // The child: only system calls until exec (this process may have threads).
  if (options.stdin_fd >= 0)
    dup2(options.stdin_fd, STDIN_FILENO);
  if (options.stdout_fd >= 0)
    dup2(options.stdout_fd, STDOUT_FILENO);
  if (options.uid >= 0 &&
      (syscall(SYS_setgroups, 0, nullptr) != 0 ||
       syscall(SYS_setresgid, options.uid, options.uid, options.uid) != 0 ||
       syscall(SYS_setresuid, options.uid, options.uid, options.uid) != 0)) {
    _exit(126);
  }
  execv(args[0], args.data());
  _exit(127);
}

inline pid_t Start(const std::vector<std::string>& argv, int stdout_fd) {
  return Start(argv, StartOptions{.stdout_fd = stdout_fd});
}

// Waits for the child; its exit code, or -signal when a signal ended it.
inline int WaitForExit(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR)
      return -1000;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

inline int Run(const std::vector<std::string>& argv, StartOptions options = {}) {
  pid_t pid = Start(argv, options);
  return pid < 0 ? -1000 : WaitForExit(pid);
}

// True while `pid` (a child not yet waited for) has not ended.
inline bool StillRunning(pid_t pid) {
  return waitpid(pid, nullptr, WNOHANG) == 0;
}

// Polls `done` until it holds or 10 seconds pass (a bound against hangs, not
// a timing check).
inline bool WaitUntil(const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace os_test

#endif  // TESTS_PLATFORM_OS_PROCESS_TEST_UTIL_H_
