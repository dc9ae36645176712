// Second process for the single-instance tests.
//   instance_helper signal NAME MESSAGE TIMEOUT_MS
//     exits with 10 + the SignalResult of sending MESSAGE to NAME.
//   instance_helper terminate NAME
//     sends NAME a message; when it does not answer, tries to end its holder;
//     exits with 20 + whether the holder was ended.
//   instance_helper hold NAME [answer] [limit-fds]
//     takes NAME, writes "held\n" (or "busy\n") to stdout and waits to be
//     killed. With "answer" it acknowledges every message. With "limit-fds"
//     it then lowers its descriptor limit so that no connection can be
//     accepted, writes "limited\n", and frees descriptors (restores the
//     limit) when a line arrives on stdin, writing "freed\n".
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/logging.h"
#include "platform/os/single_instance.h"

namespace {

void Say(const char* line) {
  printf("%s\n", line);
  fflush(stdout);
}

int Hold(const char* name, bool answer, bool limit_fds) {
  auto guard = os::SingleInstanceGuard::TryAcquire(name);
  Say(guard ? "held" : "busy");
  if (!guard)
    return 1;
  if (answer)
    guard->StartListening([](uint32_t, std::function<void()> reply) { reply(); });
  if (limit_fds) {
    // A first log line while descriptors are plenty: in the sanitizer build
    // the first type check of a logging stream needs a pipe of its own.
    LOG(INFO) << "instance helper: limiting descriptors";
    const int spare = open("/dev/null", O_RDONLY | O_CLOEXEC);
    // The lowest free descriptor: every one below it is in use.
    const int lowest_free = dup(0);
    close(lowest_free);
    rlimit limit;
    getrlimit(RLIMIT_NOFILE, &limit);
    const rlimit normal = limit;
    limit.rlim_cur = static_cast<rlim_t>(lowest_free);
    if (spare < 0 || setrlimit(RLIMIT_NOFILE, &limit) != 0)
      return 3;
    Say("limited");
    char line[8];
    if (!fgets(line, sizeof(line), stdin))
      return 4;
    close(spare);
    setrlimit(RLIMIT_NOFILE, &normal);
    Say("freed");
  }
  for (;;)
    pause();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && strcmp(argv[1], "signal") == 0) {
    os::RunningInstance instance = os::SignalRunningInstance(
        argv[2], static_cast<uint32_t>(strtoul(argv[3], nullptr, 0)),
        std::chrono::milliseconds(atoi(argv[4])));
    return 10 + static_cast<int>(instance.result);
  }
  if (argc == 3 && strcmp(argv[1], "terminate") == 0) {
    os::RunningInstance instance =
        os::SignalRunningInstance(argv[2], 0x470, std::chrono::milliseconds(300));
    return 20 + (os::TerminateRunningInstance(instance) ? 1 : 0);
  }
  if (argc >= 3 && strcmp(argv[1], "hold") == 0) {
    bool answer = false;
    bool limit_fds = false;
    for (int i = 3; i < argc; ++i) {
      answer = answer || strcmp(argv[i], "answer") == 0;
      limit_fds = limit_fds || strcmp(argv[i], "limit-fds") == 0;
    }
    return Hold(argv[2], answer, limit_fds);
  }
  fprintf(stderr,
          "usage: %s signal NAME MESSAGE TIMEOUT_MS | terminate NAME | "
          "hold NAME [answer] [limit-fds]\n",
          argv[0]);
  return 2;
}
