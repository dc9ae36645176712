#include "entrance/ProcessStarter.h"

#include "PublicModel/threads/BelvoThread.h"
#include "entrance/ProcessNames.h"
#include "main_window/MainWindow.h"
#include "platform/base/command_line.h"
#include "platform/base/logging.h"
#include "platform/base/message_loop.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/http/http_lib.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/window_wnd.h"
#include "shell/LogFile.h"
#include "shell/ResourceLoader.h"
#include "shell/SkinArchive.h"
#include "shell/util.h"

namespace {

constexpr char kEnableHttpProxySwitch[] = "enable-http-proxy";
constexpr wchar_t kDataFolderName[] = L"/TARNWICK";

}  // namespace

ProcessStarter::ProcessStarter(void* instance) : instance_(instance) {}

ProcessStarter::~ProcessStarter() = default;

void ProcessStarter::EarlyInitialization() {
  const std::string proxy =
      cr_base::CommandLine::ForCurrentProcess()->GetSwitchValueASCII(
          kEnableHttpProxySwitch);
  if (!proxy.empty())
    libcurlEnableProxy(proxy);
  OpenLogFile();
  InstallSkinArchive();
  // Window icons are images of the skin.
  ui::SetWindowIconLoader(
      [](const std::wstring& name) { return ReadSkinFile(name); });
}

void ProcessStarter::MainLoopStarted() {}

void ProcessStarter::ThreadsCreated() {}

void ProcessStarter::BeforeMainLoopRun() {
  const std::wstring data_folder = UserDataRoot() + kDataFolderName;
  ResourceLoader::GetInstance()->InitWithPath(data_folder);
  LOG(INFO) << "Panel running; data folder "
            << cr_base::SysWideToUTF8(data_folder);

  // Closing it (its close button, or the window system) ends the run.
  main_window_ = std::make_unique<MainWindow>();
  if (!main_window_->CreateAndShow()) {
    // Without its window nobody could end the panel: it stops instead.
    LOG(ERROR) << "the main window could not be made; the panel stops";
    RequestQuit();
    return;
  }

  // A quit asked for before the loop existed takes effect now.
  if (quit_requested_.load())
    RequestQuit();
}

void ProcessStarter::MainLoopFinished() {}

void ProcessStarter::BeforeThreadsShutdown() {
  // Transfers still running on the blocking pool would hold its shutdown for
  // up to their full time-out, and the data-folder clean-up would hold the
  // File thread's until it walked the whole folder; nobody waits for either.
  libcurlAbortTransfers();
  ResourceLoader::GetInstance()->StopCleanUp();
}

void ProcessStarter::ThreadsShutDown() {
  CPaintManagerUI::Term();
  LOG(INFO) << "Panel stopped.";
}

bool ProcessStarter::Dispatch(const MSG& msg) {
  // The message filters of the target window's paint managers first; what
  // they leave is translated and goes to its window. The loop always goes on.
  MSG copy = msg;
  if (!CPaintManagerUI::TranslateMessage(&copy)) {
    UITranslateMessage(msg);
    UIDispatchMessage(msg);
  }
  return true;
}

void ProcessStarter::RequestQuit() {
  quit_requested_.store(true);
  BelvoThread::PostTaskToThread(BelvoThread::UI, FROM_HERE,
                                [this] { QuitOnUIThread(); });
}

void ProcessStarter::OnActivateRequest() {
  LOG(INFO) << "A second start asked this panel to come to the front (0x"
            << std::hex << kActivateRunningPanelMessage << ").";
  if (main_window_ && main_window_->GetHWND()) {
    main_window_->Restore();
    main_window_->BringToFront();
  }
}

void ProcessStarter::QuitOnUIThread() {
  if (cr_base::MessageLoop* loop = cr_base::MessageLoop::current())
    loop->Quit();
}
