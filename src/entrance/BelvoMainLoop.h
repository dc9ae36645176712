#ifndef ENTRANCE_BELVOMAINLOOP_H_
#define ENTRANCE_BELVOMAINLOOP_H_

#include <memory>

#include "platform/base/message_loop.h"
#include "platform/base/message_pump_dispatcher.h"

class BelvoThreadImpl;

// Owns the UI message loop and the named threads, and drives one run of the
// program from start to shutdown, calling its delegate at seven fixed points.
class BelvoMainLoop {
 public:
  class Delegate {
   public:
    virtual void EarlyInitialization() = 0;
    virtual void MainLoopStarted() = 0;
    virtual void ThreadsCreated() = 0;
    virtual void BeforeMainLoopRun() = 0;
    virtual void MainLoopFinished() = 0;
    virtual void BeforeThreadsShutdown() = 0;
    virtual void ThreadsShutDown() = 0;

   protected:
    virtual ~Delegate() = default;
  };

  explicit BelvoMainLoop(Delegate* delegate);
  virtual ~BelvoMainLoop();

  // The dispatcher the UI loop hands window messages to; not owned.
  void set_dispatcher(cr_base::MessagePumpDispatcher* dispatcher) {
    dispatcher_ = dispatcher;
  }

  // Runs the whole sequence; returns once the UI loop has quit and the named
  // threads are down.
  void Run();

 private:
  void CreateMainMessageLoop();
  void StartNamedThreads();
  void RunMainMessageLoop();
  void ShutdownThreadsAndCleanUp();

  bool threads_created_ = false;
  std::unique_ptr<cr_base::MessageLoop> main_message_loop_;
  std::unique_ptr<BelvoThreadImpl> main_thread_;
  std::unique_ptr<BelvoThreadImpl> file_thread_;
  std::unique_ptr<BelvoThreadImpl> io_thread_;
  std::unique_ptr<BelvoThreadImpl> download_thread_;
  cr_base::MessagePumpDispatcher* dispatcher_ = nullptr;
  Delegate* delegate_;
};

#endif  // ENTRANCE_BELVOMAINLOOP_H_
