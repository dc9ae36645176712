#ifndef PLATFORM_BASE_MESSAGE_LOOP_H_
#define PLATFORM_BASE_MESSAGE_LOOP_H_

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/callback.h"
#include "platform/base/location.h"
#include "platform/base/message_loop_proxy.h"
#include "platform/base/message_pump.h"
#include "platform/base/ref_counted.h"
#include "platform/base/time.h"

namespace cr_base {

// A task queue bound to the thread that made it. Tasks run in due order on the
// steady clock; tasks due at the same time run in posting order. Posting is
// thread-safe and wakes the loop. Pending tasks are destroyed unrun with the
// loop.
//
// A TYPE_UI loop waits on the pump made by the factory installed with
// SetUIPumpFactory (the host UI library's native event pump); without one, and
// for every other type, it waits on MessagePumpDefault.
class MessageLoop {
 public:
  enum Type { TYPE_DEFAULT = 0, TYPE_UI = 1, TYPE_IO = 2 };
  using PumpFactory = std::function<std::unique_ptr<NativeEventPump>()>;

  explicit MessageLoop(Type type = TYPE_DEFAULT);
  virtual ~MessageLoop();
  MessageLoop(const MessageLoop&) = delete;
  MessageLoop& operator=(const MessageLoop&) = delete;

  // The calling thread's loop; null without one.
  static MessageLoop* current();

  // For TYPE_UI loops made later; an empty factory restores the default pump.
  static void SetUIPumpFactory(PumpFactory factory);

  void PostTask(const tracked_objects::Location& from_here, Closure task);
  void PostDelayedTask(const tracked_objects::Location& from_here, Closure task, TimeDelta delay);
  // Like PostTask, but never run inside a nested Run: such tasks wait until
  // the outermost Run is back.
  void PostNonNestableTask(const tracked_objects::Location& from_here, Closure task);
  void PostNonNestableDelayedTask(const tracked_objects::Location& from_here,
                                  Closure task,
                                  TimeDelta delay);

  // Runs tasks (and, for a UI loop, native messages) until the loop quits.
  // Runs may nest: Quit ends the innermost one.
  void Run();
  // Like Run, handing native messages to `dispatcher`; a false answer quits.
  void RunWithDispatcher(MessagePumpDispatcher* dispatcher);

  // Stops the innermost Run after the current task. From another thread it
  // takes effect as soon as the loop's current task is done.
  void Quit();
  // Stops the innermost Run once no task is due now.
  void QuitWhenIdle();
  // Tests: runs the due tasks, then returns.
  void RunUntilIdle();

  Type type() const { return type_; }
  void set_thread_name(const std::string& thread_name) { thread_name_ = thread_name; }
  const std::string& thread_name() const { return thread_name_; }
  // Loop thread only.
  bool is_running() const { return run_state_ != nullptr; }

  // The earliest due time of the queued delayed tasks; null when there are
  // none.
  TimeTicks NextDelayedRunTime() const;

  // Outlives the loop; posting through it after the loop is gone fails.
  scoped_refptr<MessageLoopProxy> message_loop_proxy() const { return proxy_; }

 private:
  friend class MessageLoopProxy;

  struct PendingTask {
    tracked_objects::Location from_here;
    Closure task;
    TimeTicks run_time;
    uint64_t sequence_num = 0;
    bool nestable = true;
  };
  struct RunState {
    MessagePumpDispatcher* dispatcher = nullptr;
    bool quit = false;
    bool quit_when_idle = false;
  };

  void AddToIncomingQueue(const tracked_objects::Location& from_here,
                          Closure task,
                          TimeDelta delay,
                          bool nestable);
  void RunInternal(MessagePumpDispatcher* dispatcher, bool quit_when_idle);
  // Runs the next due task, if any. False when none was due.
  bool DoOneTask();
  bool TakeNextDueTask(PendingTask* task);
  void DeletePendingTasks();

  const Type type_;
  std::string thread_name_;
  std::unique_ptr<NativeEventPump> pump_;
  scoped_refptr<MessageLoopProxy> proxy_;

  // Guards the queues and the sequence number; taken by posting threads.
  mutable std::mutex queue_lock_;
  std::deque<PendingTask> immediate_;
  std::vector<PendingTask> delayed_;  // a min-heap on (run_time, sequence_num)
  uint64_t next_sequence_num_ = 0;

  // Loop thread only.
  std::deque<PendingTask> deferred_non_nestable_;
  RunState* run_state_ = nullptr;
  int run_depth_ = 0;

  std::atomic<bool> quit_requested_{false};
};

// The loop of a thread that handles native window messages.
class MessageLoopForUI : public MessageLoop {
 public:
  MessageLoopForUI() : MessageLoop(TYPE_UI) {}
  // The calling thread's loop if it is a MessageLoopForUI, else null.
  static MessageLoopForUI* current();
};

// The loop of an I/O thread: a plain task loop.
class MessageLoopForIO : public MessageLoop {
 public:
  MessageLoopForIO() : MessageLoop(TYPE_IO) {}
  // The calling thread's loop if it is a MessageLoopForIO, else null.
  static MessageLoopForIO* current();
};

}  // namespace cr_base

#endif  // PLATFORM_BASE_MESSAGE_LOOP_H_
