/*
 * Drives one run of the program. Run calls the delegate's hooks around creating the UI loop,
 * starting one thread per identifier from File upward, running the loop and stopping the threads.
 * A global pointer records the single live instance. The destructor resets the threads before the
 * main thread and the UI loop.
 */
#include "entrance/BelvoMainLoop.h"

#include "PublicModel/threads/BelvoThread.h"
#include "PublicModel/threads/BelvoThreadImpl.h"
#include "platform/base/logging.h"
#include "platform/base/platform_thread.h"
#include "platform/base/thread_restrictions.h"

namespace {

constexpr char kMainThreadName[] = "BelvoMainThread";

// The one main-loop owner of the process.
BelvoMainLoop* g_belvo_main_loop = nullptr;

}  // namespace

BelvoMainLoop::BelvoMainLoop(Delegate* delegate) : delegate_(delegate) {
  // Only one instance may exist at a time.
  DCHECK(!g_belvo_main_loop);
  g_belvo_main_loop = this;
}

BelvoMainLoop::~BelvoMainLoop() {
  // Clears the global only if it still points here.
  if (g_belvo_main_loop == this)
    g_belvo_main_loop = nullptr;
  download_thread_.reset();
  io_thread_.reset();
  file_thread_.reset();
  main_thread_.reset();
  main_message_loop_.reset();
}

void BelvoMainLoop::Run() {
  delegate_->EarlyInitialization();
  CreateMainMessageLoop();
  delegate_->MainLoopStarted();
  StartNamedThreads();
  delegate_->ThreadsCreated();

  // From here the UI thread may neither do IO nor wait, until shutdown allows IO again.
  cr_base::ThreadRestrictions::SetIOAllowed(false);
  cr_base::ThreadRestrictions::DisallowWaiting();
  delegate_->BeforeMainLoopRun();

  RunMainMessageLoop();
  delegate_->BeforeThreadsShutdown();
  ShutdownThreadsAndCleanUp();
  delegate_->ThreadsShutDown();
}

void BelvoMainLoop::CreateMainMessageLoop() {
  // Reuses a loop already on this thread. main_message_loop_ then stays null, so
  // RunMainMessageLoop returns at once without calling MainLoopFinished.
  if (!cr_base::MessageLoop::current())
    main_message_loop_ = std::make_unique<cr_base::MessageLoopForUI>();

  cr_base::PlatformThread::SetName(kMainThreadName);
  if (main_message_loop_)
    main_message_loop_->set_thread_name(kMainThreadName);

  main_thread_ = std::make_unique<BelvoThreadImpl>(
      BelvoThread::UI, cr_base::MessageLoop::current());
}

void BelvoMainLoop::StartNamedThreads() {
  // File gets a UI-type loop and the others IO-type loops. Identifiers other than File and IO land
  // in download_thread_.
  for (int id = BelvoThread::File; id < BelvoThread::ID_COUNT; ++id) {
    const auto identifier = static_cast<BelvoThread::ID>(id);
    auto thread = std::make_unique<BelvoThreadImpl>(identifier);
    const auto loop_type = identifier == BelvoThread::File
                               ? cr_base::MessageLoop::TYPE_UI
                               : cr_base::MessageLoop::TYPE_IO;
    thread->StartWithOptions(cr_base::Thread::Options(loop_type, 0));
    switch (identifier) {
      case BelvoThread::File:
        file_thread_ = std::move(thread);
        break;
      case BelvoThread::IO:
        io_thread_ = std::move(thread);
        break;
      default:
        download_thread_ = std::move(thread);
        break;
    }
  }
  // Lets shutdown skip the thread teardown when the threads were never started.
  threads_created_ = true;
}

void BelvoMainLoop::RunMainMessageLoop() {
  if (!main_message_loop_)
    return;
  main_message_loop_->RunWithDispatcher(dispatcher_);
  delegate_->MainLoopFinished();
}

void BelvoMainLoop::ShutdownThreadsAndCleanUp() {
  if (!threads_created_)
    return;

  // IO is allowed again here and, through a posted task, on the IO thread before its reset.
  cr_base::ThreadRestrictions::SetIOAllowed(true);
  BelvoThread::PostTaskToThread(
      BelvoThread::IO,
      tracked_objects::Location("BelvoMainLoop::ShutdownThreadsAndCleanUp",
                                __FILE__, 158, nullptr),
      [] { cr_base::ThreadRestrictions::SetIOAllowed(true); });

  // Falling identifier order: a thread may post to any thread with a lower
  // identifier without taking the table lock.
  download_thread_.reset();
  io_thread_.reset();
  file_thread_.reset();
  BelvoThread::ShutdownBlockingPool();
}
