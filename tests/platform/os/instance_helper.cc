// Second process for the single-instance tests.
//   instance_helper signal NAME MESSAGE TIMEOUT_MS
//     exits with 10 + the SignalResult of sending MESSAGE to NAME.
//   instance_helper terminate EXE_NAME
//     exits with 20 + whether TerminateFirstProcessNamed(EXE_NAME) ended one.
//   instance_helper hold NAME
//     takes NAME, writes "held\n" (or "busy\n") to stdout and waits to be killed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/os/single_instance.h"

int main(int argc, char** argv) {
  if (argc == 5 && strcmp(argv[1], "signal") == 0) {
    os::SignalResult result = os::SignalRunningInstance(
        argv[2], static_cast<uint32_t>(strtoul(argv[3], nullptr, 0)),
        std::chrono::milliseconds(atoi(argv[4])));
    return 10 + static_cast<int>(result);
  }
  if (argc == 3 && strcmp(argv[1], "terminate") == 0)
    return 20 + (os::TerminateFirstProcessNamed(argv[2]) ? 1 : 0);
  if (argc == 3 && strcmp(argv[1], "hold") == 0) {
    auto guard = os::SingleInstanceGuard::TryAcquire(argv[2]);
    printf(guard ? "held\n" : "busy\n");
    fflush(stdout);
    if (!guard)
      return 1;
    for (;;)
      pause();
  }
  fprintf(stderr, "usage: %s signal NAME MESSAGE TIMEOUT_MS | terminate EXE | hold NAME\n", argv[0]);
  return 2;
}
