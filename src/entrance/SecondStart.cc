#include "entrance/SecondStart.h"

#include <chrono>
#include <cstdlib>

#include "platform/base/logging.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/os/single_instance.h"

namespace {

// How long a running panel may take to answer before it counts as hung. The
// answer comes from its UI thread, so a panel stuck in a long task is given
// time enough not to be ended by mistake.
constexpr std::chrono::milliseconds kAnswerTimeout{5000};

}  // namespace

std::string SingleInstanceName(const ProcessNames& names) {
  if (const char* override_name = std::getenv("OXBROOK_INSTANCE_NAME");
      override_name && *override_name) {
    return override_name;
  }
  return cr_base::SysWideToUTF8(names.mutex_name);
}

void RunSecondStart(const ProcessNames& names) {
  const os::RunningInstance instance = os::SignalRunningInstance(
      SingleInstanceName(names), kActivateRunningPanelMessage, kAnswerTimeout);
  if (instance.result == os::SignalResult::kAnswered) {
    LOG(INFO) << "Another panel is running; it was asked to come to the front.";
    return;
  }
  if (instance.result == os::SignalResult::kNobodyListening) {
    // The lock could not be taken, yet nobody holds it: there is no panel to
    // bring forward or to end. Like any second start, show nothing.
    LOG(WARNING) << "The single-instance lock could not be taken and no panel "
                    "holds it; not starting.";
    return;
  }

  // The lock is held but nobody answers: the running panel is hung. End the
  // process that holds it, and only when it is this program.
  if (os::TerminateRunningInstance(instance)) {
    LOG(WARNING) << "Another panel (process " << instance.pid
                 << ") holds the single-instance lock but does not answer; "
                    "ended it.";
  } else {
    LOG(WARNING) << "The single-instance lock is held but its holder does not "
                    "answer, and it is not a panel that can be ended; not "
                    "starting.";
  }
}
