// Process entry: one panel per user, the control classes registered, then one
// run of the main loop with the application delegate.

#include <signal.h>

#include <cstdio>
#include <memory>
#include <string>

#include "PublicModel/threads/BelvoThread.h"
#include "custom_control/ControlRegistry.h"
#include "entrance/BelvoMainLoop.h"
#include "entrance/ProcessNames.h"
#include "entrance/ProcessStarter.h"
#include "entrance/SecondStart.h"
#include "platform/base/command_line.h"
#include "platform/base/file_path.h"
#include "platform/base/logging.h"
#include "platform/base/path_service.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/http/http_lib.h"
#include "platform/os/shutdown_signal_watcher.h"
#include "platform/os/single_instance.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/sdl_event_pump.h"
#include "shell/LogFile.h"
#include "skin/SkinResources.h"

namespace {

constexpr char kAppFolderName[] = "oxbrook";

// The panel's file name as it was started, for the process names. A second
// start never goes by a name: it ends only a lock holder that runs this very
// executable file.
void TakeExecutableName(ProcessNames* names) {
  const std::string path = os::ExecutablePath();
  const size_t slash = path.rfind('/');
  if (path.empty() || slash == std::string::npos || slash + 1 == path.size())
    return;
  names->executable_name = cr_base::SysUTF8ToWide(path.substr(slash + 1));
}

// Exit status of a start that found no display for its window.
constexpr int kExitNoDisplay = 1;

// Without a display the panel would run unseen until it is killed: it says
// why it stops, in the log and on stderr, since nobody may read the log.
void ReportNoDisplay(const std::string& why) {
  OpenLogFile();
  const std::string message =
      "no display to show the panel's window on (" + why +
      "); start it in a desktop session, or under a virtual X server: "
      "xvfb-run -a " + os::ExecutablePath();
  LOG(ERROR) << message;
  std::fprintf(stderr, "oxbrook: %s\n", message.c_str());
}

}  // namespace

int main(int argc, char* argv[]) {
  // Before any thread exists: a write to a closed pipe or a reset connection
  // (stderr read by a program that went away, a socket in any library) is an
  // error return, never the end of the process; the threads made later
  // inherit the blocked shutdown signals, which one watcher thread then
  // receives; libcurl and the embedded resources are set up once for the
  // process.
  signal(SIGPIPE, SIG_IGN);
  os::ShutdownSignalWatcher::BlockShutdownSignals();
  libcurlGlobalInit();
  RegisterSkinResources();

  cr_base::CommandLine::Init(argc, argv);
  cr_base::PathService::SetAppFolderName(kAppFolderName);

  ProcessNames names;
  TakeExecutableName(&names);

  std::unique_ptr<os::SingleInstanceGuard> instance_guard =
      os::SingleInstanceGuard::TryAcquire(SingleInstanceName(names));
  if (!instance_guard) {
    RunSecondStart(names);
    return 0;
  }

  // After the single-instance check, so that a start without a display
  // still brings a running panel to the front; before the UI loop is made,
  // so that it waits in SDL.
  std::string no_display_reason;
  if (!ui::InstallSdlEventPump(&no_display_reason)) {
    ReportNoDisplay(no_display_reason);
    return kExitNoDisplay;
  }

  CPaintManagerUI::SetInstance(&names);
  // Before the skin is installed and any layout is built.
  RegisterControlClasses();

  auto starter = std::make_unique<ProcessStarter>(&names);
  auto main_loop = std::make_unique<BelvoMainLoop>(starter.get());
  main_loop->set_dispatcher(starter.get());

  // A second start is answered from the UI thread, so that a hung panel stays
  // silent and is ended by the next start. Until the UI loop exists the
  // listener answers itself: the panel is starting, not hung.
  ProcessStarter* const delegate = starter.get();
  instance_guard->StartListening(
      [delegate](uint32_t message, std::function<void()> reply) {
        if (message != kActivateRunningPanelMessage) {
          reply();
          return;
        }
        auto shared_reply =
            std::make_shared<std::function<void()>>(std::move(reply));
        const bool posted = BelvoThread::PostTaskToThread(
            BelvoThread::UI, FROM_HERE, [delegate, shared_reply] {
              delegate->OnActivateRequest();
              (*shared_reply)();
            });
        if (!posted)
          (*shared_reply)();
      });

  {
    os::ShutdownSignalWatcher signal_watcher(
        [delegate](int) { delegate->RequestQuit(); });
    main_loop->Run();
  }

  // No more second-start messages once the loop is gone.
  instance_guard.reset();
  main_loop.reset();
  starter.reset();
  return 0;
}
