/*
 * Implements the per-thread task queue. Posting threads add tasks under queue_lock_ to an
 * immediate deque or a delayed min-heap, then wake the pump. On the loop thread, RunInternal
 * alternates between running one due task through DoOneTask and waiting on the pump until the next
 * delayed due time. TakeNextDueTask merges the two queues by (run_time, sequence_num).
 * Non-nestable tasks met inside a nested Run are parked and run first once the depth is back to
 * one.
 */
#include "platform/base/message_loop.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "platform/base/logging.h"
#include "platform/base/message_pump_default.h"

namespace cr_base {

namespace {

// Set by the constructor and cleared by the destructor; current() and Quit use it to tell whether
// the caller is on the loop's own thread.
thread_local MessageLoop* t_current_loop = nullptr;

constinit std::mutex g_ui_pump_factory_lock;

MessageLoop::PumpFactory& UIPumpFactory() {
  // Allocated once and never freed, so the factory stays usable during static destruction.
  static auto* factory = new MessageLoop::PumpFactory;
  return *factory;
}

// Due order; posting order among equal due times.
constexpr auto kRunsBefore = [](const auto& a, const auto& b) {
  // Example: a delayed task due at t=5 with sequence 7 runs before an immediate task stamped t=5
  // with sequence 9.
  return std::tie(a.run_time, a.sequence_num) < std::tie(b.run_time, b.sequence_num);
};
// For the heap, whose front is its greatest element.
constexpr auto kRunsAfter = [](const auto& a, const auto& b) { return kRunsBefore(b, a); };

// Guards against task destructors that keep posting while the loop goes.
constexpr int kMaxDeletePasses = 100;

}  // namespace

MessageLoop::MessageLoop(Type type) : type_(type) {
  DCHECK(!t_current_loop) << "a thread has at most one message loop";
  if (type == TYPE_UI) {
    // The factory is copied out under the lock and called after the lock is released, so a factory
    // that calls SetUIPumpFactory cannot deadlock.
    PumpFactory factory;
    {
      std::lock_guard<std::mutex> guard(g_ui_pump_factory_lock);
      factory = UIPumpFactory();
    }
    if (factory)
      pump_ = factory();
  }
  // Reached with no pump for non-UI types, when no factory is set, or when the factory returned
  // null.
  if (!pump_)
    pump_ = std::make_unique<MessagePumpDefault>();
  proxy_ = new MessageLoopProxy(this);
  t_current_loop = this;
}

MessageLoop::~MessageLoop() {
  DCHECK(!run_state_) << "a message loop destroyed while it runs";
  // The proxy is detached before the queues are emptied, so posts through it during teardown
  // return false instead of reaching this loop.
  proxy_->WillDestroyCurrentMessageLoop();
  DeletePendingTasks();
  // The slot is cleared only if it still points here, so another loop registered on the destroying
  // thread is left alone.
  if (t_current_loop == this)
    t_current_loop = nullptr;
}

// static
MessageLoop* MessageLoop::current() {
  return t_current_loop;
}

// static
void MessageLoop::SetUIPumpFactory(PumpFactory factory) {
  std::lock_guard<std::mutex> guard(g_ui_pump_factory_lock);
  UIPumpFactory() = std::move(factory);
}

void MessageLoop::PostTask(const tracked_objects::Location& from_here, Closure task) {
  AddToIncomingQueue(from_here, std::move(task), TimeDelta(), true);
}

void MessageLoop::PostDelayedTask(const tracked_objects::Location& from_here,
                                  Closure task,
                                  TimeDelta delay) {
  AddToIncomingQueue(from_here, std::move(task), delay, true);
}

void MessageLoop::PostNonNestableTask(const tracked_objects::Location& from_here, Closure task) {
  AddToIncomingQueue(from_here, std::move(task), TimeDelta(), false);
}

void MessageLoop::PostNonNestableDelayedTask(const tracked_objects::Location& from_here,
                                             Closure task,
                                             TimeDelta delay) {
  AddToIncomingQueue(from_here, std::move(task), delay, false);
}

void MessageLoop::Run() {
  RunInternal(nullptr, false);
}

void MessageLoop::RunWithDispatcher(MessagePumpDispatcher* dispatcher) {
  RunInternal(dispatcher, false);
}

void MessageLoop::RunUntilIdle() {
  RunInternal(nullptr, true);
}

void MessageLoop::Quit() {
  if (t_current_loop == this) {
    if (run_state_)
      run_state_->quit = true;
    return;
  }
  // From another thread: every Run of this loop ends after its current task.
  quit_requested_.store(true, std::memory_order_release);
  // Wakes a Run blocked in WaitForWork so it rechecks quit_requested_.
  pump_->ScheduleWork();
}

void MessageLoop::QuitWhenIdle() {
  if (t_current_loop == this) {
    if (run_state_)
      run_state_->quit_when_idle = true;
    return;
  }
  // Reposted so it runs on the loop thread and marks whichever Run is innermost at that time.
  proxy_->PostTask(FROM_HERE, [this] { QuitWhenIdle(); });
}

TimeTicks MessageLoop::NextDelayedRunTime() const {
  std::lock_guard<std::mutex> guard(queue_lock_);
  return delayed_.empty() ? TimeTicks() : delayed_.front().run_time;
}

void MessageLoop::AddToIncomingQueue(const tracked_objects::Location& from_here,
                                     Closure task,
                                     TimeDelta delay,
                                     bool nestable) {
  if (!task)
    return;
  // A negative delay counts as zero, so the task goes to the immediate queue.
  if (delay < TimeDelta())
    delay = TimeDelta();
  PendingTask pending{from_here, std::move(task), TimeTicks::Now() + delay, 0, nestable};
  {
    std::lock_guard<std::mutex> guard(queue_lock_);
    // Numbered under the lock, so tasks posted from different threads are ordered by when each
    // took the lock.
    pending.sequence_num = next_sequence_num_++;
    // Only a strictly positive delay uses the heap; zero-delay tasks keep posting order in the
    // deque.
    if (delay > TimeDelta()) {
      delayed_.push_back(std::move(pending));
      std::push_heap(delayed_.begin(), delayed_.end(), kRunsAfter);
    } else {
      immediate_.push_back(std::move(pending));
    }
  }
  // Called after the lock is released, so the woken loop does not block straight away on
  // queue_lock_.
  pump_->ScheduleWork();
}

void MessageLoop::RunInternal(MessagePumpDispatcher* dispatcher, bool quit_when_idle) {
  DCHECK(t_current_loop == this) << "a message loop runs on its own thread only";
  // Each Run keeps its own state on the stack and restores the previous state on return, so Quit
  // marks only the innermost Run.
  RunState state{dispatcher, false, quit_when_idle};
  RunState* previous_state = run_state_;
  run_state_ = &state;
  ++run_depth_;
  auto should_quit = [&] {
    return state.quit || quit_requested_.load(std::memory_order_acquire);
  };
  while (!should_quit()) {
    bool did_work = DoOneTask();
    // Checked again, so a task that called Quit ends the Run without one more wait.
    if (should_quit())
      break;
    TimeTicks deadline;
    if (did_work) {
      deadline = TimeTicks::Now();  // only take in pending native input
    } else if (state.quit_when_idle) {
      break;
    } else {
      // With no delayed task this is null and the pump waits for ScheduleWork; otherwise it waits
      // until the earliest run_time.
      deadline = NextDelayedRunTime();
    }
    if (!pump_->WaitForWork(deadline, dispatcher))
      break;
  }
  --run_depth_;
  run_state_ = previous_state;
  // The cross-thread quit flag is cleared only when the outermost Run returns, so it ends every
  // nested Run on the way out.
  if (run_depth_ == 0)
    quit_requested_.store(false, std::memory_order_release);
}

bool MessageLoop::DoOneTask() {
  PendingTask pending;
  // At depth one or less, parked non-nestable tasks run before anything in the queues.
  if (run_depth_ <= 1 && !deferred_non_nestable_.empty()) {
    pending = std::move(deferred_non_nestable_.front());
    deferred_non_nestable_.pop_front();
  } else {
    for (;;) {
      if (!TakeNextDueTask(&pending))
        return false;
      // In a nested Run, a non-nestable task is parked and the search goes on. For example, at
      // depth 2 with queue [N1, A], N1 is parked and A runs.
      if (pending.nestable || run_depth_ <= 1)
        break;
      deferred_non_nestable_.push_back(std::move(pending));
    }
  }
  // Runs without the lock, so the task may post to this loop or start a nested Run.
  pending.task();
  return true;
}

bool MessageLoop::TakeNextDueTask(PendingTask* task) {
  TimeTicks now = TimeTicks::Now();
  std::lock_guard<std::mutex> guard(queue_lock_);
  bool delayed_due = !delayed_.empty() && delayed_.front().run_time <= now;
  // A due delayed task wins only if it sorts before the immediate head. For example, a delayed
  // task due at t=100 runs before an immediate task posted at t=105.
  if (delayed_due && (immediate_.empty() || kRunsBefore(delayed_.front(), immediate_.front()))) {
    std::pop_heap(delayed_.begin(), delayed_.end(), kRunsAfter);
    *task = std::move(delayed_.back());
    delayed_.pop_back();
    return true;
  }
  if (immediate_.empty())
    return false;
  *task = std::move(immediate_.front());
  immediate_.pop_front();
  return true;
}

void MessageLoop::DeletePendingTasks() {
  // Repeats because destroying a task may post new ones; each pass takes whatever has arrived
  // since the last one.
  for (int pass = 0; pass < kMaxDeletePasses; ++pass) {
    std::deque<PendingTask> immediate;
    std::vector<PendingTask> delayed;
    std::deque<PendingTask> deferred;
    {
      std::lock_guard<std::mutex> guard(queue_lock_);
      immediate.swap(immediate_);
      delayed.swap(delayed_);
    }
    // The deferred queue belongs to the loop thread, so it is swapped without the lock.
    deferred.swap(deferred_non_nestable_);
    if (immediate.empty() && delayed.empty() && deferred.empty())
      return;
    // The tasks are destroyed here, unlocked: their destructors may post.
  }
}

// static
MessageLoopForUI* MessageLoopForUI::current() {
  // Null when the thread has no loop or its loop is of another class.
  return dynamic_cast<MessageLoopForUI*>(MessageLoop::current());
}

// static
MessageLoopForIO* MessageLoopForIO::current() {
  return dynamic_cast<MessageLoopForIO*>(MessageLoop::current());
}

}  // namespace cr_base
