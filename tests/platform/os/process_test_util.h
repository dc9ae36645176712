#ifndef TESTS_PLATFORM_OS_PROCESS_TEST_UTIL_H_
#define TESTS_PLATFORM_OS_PROCESS_TEST_UTIL_H_

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace os_test {

// Starts `argv` as a child of this process; its stdout goes to `stdout_fd`
// when that is not -1. Returns the pid, or -1.
inline pid_t Start(const std::vector<std::string>& argv, int stdout_fd = -1) {
  std::vector<char*> args;
  for (const std::string& arg : argv)
    args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdout_fd >= 0)
    posix_spawn_file_actions_adddup2(&actions, stdout_fd, STDOUT_FILENO);
  pid_t pid = -1;
  int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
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

inline int Run(const std::vector<std::string>& argv) {
  pid_t pid = Start(argv);
  return pid < 0 ? -1000 : WaitForExit(pid);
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
