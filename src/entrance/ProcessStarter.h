#ifndef ENTRANCE_PROCESSSTARTER_H_
#define ENTRANCE_PROCESSSTARTER_H_

#include <atomic>
#include <functional>
#include <memory>

#include "entrance/BelvoMainLoop.h"
#include "platform/base/at_exit.h"
#include "platform/base/message_pump_dispatcher.h"

class MainWindow;

// The application delegate: what the program does at each fixed point of the
// run, and the dispatcher of the UI loop's window messages.
class ProcessStarter : public BelvoMainLoop::Delegate,
                       public cr_base::MessagePumpDispatcher {
 public:
  explicit ProcessStarter(void* instance);
  ~ProcessStarter() override;

  // BelvoMainLoop::Delegate:
  void EarlyInitialization() override;
  void MainLoopStarted() override;
  void ThreadsCreated() override;
  void BeforeMainLoopRun() override;
  void MainLoopFinished() override;
  void BeforeThreadsShutdown() override;
  void ThreadsShutDown() override;

  // cr_base::MessagePumpDispatcher:
  bool Dispatch(const MSG& msg) override;

  // Any thread: end the run the way closing the main window does. Safe before
  // the UI loop runs; the run then ends as soon as it starts.
  void RequestQuit();

  // UI thread: a second start asked this panel to come to the front; the
  // main window is restored and raised.
  void OnActivateRequest();

  // The main window once BeforeMainLoopRun made it, else null.
  MainWindow* main_window() const { return main_window_.get(); }

 private:
  void QuitOnUIThread();

  // Declared first so that it is destroyed last: the at-exit callbacks run
  // after everything else this object owns is gone.
  cr_base::AtExitManager exit_manager_;
  void* instance_;
  std::atomic<bool> quit_requested_{false};
  // Deleted before the at-exit callbacks run.
  std::unique_ptr<MainWindow> main_window_;
};

#endif  // ENTRANCE_PROCESSSTARTER_H_
