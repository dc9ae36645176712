/*
 * Runs posted closures on a set of std::threads that grows as work arrives. PostTask pushes each
 * task into a heap ordered by due time, then by posting number, under lock_. It starts a thread
 * only when none is idle and fewer than max_threads_ exist. Each worker loops in ThreadMain,
 * sleeping on cv_ until the front task is due, then running it with the lock released. Workers
 * hold a shared_ptr to Inner, so the state lives until the last worker exits. Shutdown sets
 * shutdown_, takes the task and thread lists out under the lock, and destroys or joins them
 * outside it.
 */
#include "platform/base/sequenced_worker_pool.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/base/logging.h"
#include "platform/base/platform_thread.h"

namespace cr_base {

namespace {

struct PoolTask {
  tracked_objects::Location from_here;
  Closure task;
  TimeTicks run_time;
  uint64_t sequence_num = 0;
};

// The heap's front is its greatest element: the task due first.
bool RunsAfter(const PoolTask& a, const PoolTask& b) {
  // Uses greater-than, so the std heap functions keep the earliest due task at the front. Equal
  // run_times fall back to posting order: two tasks due at the same time, numbered 3 and 5, run 3
  // first.
  return std::tie(a.run_time, a.sequence_num) > std::tie(b.run_time, b.sequence_num);
}

}  // namespace

// The pool's state, shared with its threads so a thread may outlive the pool
// object (when the pool is released from one of its own tasks).
class SequencedWorkerPool::Inner : public std::enable_shared_from_this<Inner> {
 public:
  // A max_threads of 0 becomes 1, so a posted task always has a thread it can start.
  Inner(size_t max_threads, const std::string& thread_name_prefix)
      : max_threads_(std::max<size_t>(max_threads, 1)), thread_name_prefix_(thread_name_prefix) {}

  bool PostTask(const tracked_objects::Location& from_here, Closure task, TimeDelta delay) {
    // A negative delay is clamped to zero, making the task due at once.
    if (delay < TimeDelta())
      delay = TimeDelta();
    PoolTask pool_task{from_here, std::move(task), TimeTicks::Now() + delay};
    {
      std::lock_guard<std::mutex> guard(lock_);
      if (shutdown_)
        return false;  // `pool_task` is destroyed unlocked, on return
      // Numbers are given under the lock, so they follow the order in which tasks enter the heap.
      pool_task.sequence_num = next_sequence_num_++;
      tasks_.push_back(std::move(pool_task));
      std::push_heap(tasks_.begin(), tasks_.end(), RunsAfter);
      // An idle thread, even one waiting for a later task, will be woken by the notify_one below,
      // so no new thread is needed then.
      if (idle_threads_ == 0 && threads_.size() < max_threads_)
        StartThreadLocked();
    }
    // Notifies after the lock is released, so the woken worker does not block on lock_ straight
    // away.
    cv_.notify_one();
    return true;
  }

  void Shutdown() {
    std::vector<std::thread> threads;
    std::vector<PoolTask> dropped;
    {
      std::lock_guard<std::mutex> guard(lock_);
      shutdown_ = true;
      // Swapping the lists out makes a second Shutdown find nothing to join or drop, and shutdown_
      // makes later PostTask calls return false.
      threads.swap(threads_);
      dropped.swap(tasks_);
    }
    cv_.notify_all();
    // Unrun tasks are destroyed outside the lock, so a destructor that calls back into the pool
    // cannot deadlock on lock_.
    dropped.clear();
    for (std::thread& thread : threads) {
      // A thread cannot join itself, so the one running the calling task is detached instead.
      if (thread.get_id() == std::this_thread::get_id())
        thread.detach();  // called from a task: this thread ends after it
      else
        thread.join();
    }
  }

  // t_current_pool is per thread and set only inside ThreadMain, so this compares the Inner that
  // the current worker serves.
  bool RunsTasksOnCurrentThread() const { return t_current_pool == this; }

 private:
  void StartThreadLocked() {
    size_t index = threads_.size();
    // std::thread throws std::system_error when no thread can be started. shared_from_this
    // requires that Inner be owned by a shared_ptr, which the pool constructor ensures.
    try {
      threads_.emplace_back([self = shared_from_this(), index] { self->ThreadMain(index); });
    } catch (const std::system_error& error) {
      // The threads there are take the task; with none it waits for one.
      LOG(ERROR) << "cannot start " << thread_name_prefix_ << " worker: " << error.what();
    }
  }

  void ThreadMain(size_t index) {
    t_current_pool = this;
    PlatformThread::SetName(thread_name_prefix_ + "Worker" + std::to_string(index));
    std::unique_lock<std::mutex> lock(lock_);
    while (!shutdown_) {
      // With nothing due, the worker waits: indefinitely when the heap is empty, or until the
      // front's run_time. After any wake it re-checks from the top, because an earlier task,
      // shutdown or a spurious wake may have come.
      if (tasks_.empty() || tasks_.front().run_time > TimeTicks::Now()) {
        ++idle_threads_;
        if (tasks_.empty())
          cv_.wait(lock);
        else
          cv_.wait_until(lock, tasks_.front().run_time.ToSteadyTimePoint());
        // idle_threads_ counts waiting workers; PostTask reads it to decide whether another thread
        // is needed.
        --idle_threads_;
        continue;
      }
      std::pop_heap(tasks_.begin(), tasks_.end(), RunsAfter);
      PoolTask pool_task = std::move(tasks_.back());
      tasks_.pop_back();
      // The task runs unlocked, so posting and other workers go on meanwhile, and the task itself
      // may post or call Shutdown.
      lock.unlock();
      pool_task.task();
      // The closure is destroyed before relocking, so its destructor may take lock_ without
      // deadlock.
      pool_task.task = nullptr;  // destroyed unlocked
      lock.lock();
    }
    // Tasks still queued at shutdown were taken and destroyed by Shutdown, not run here.
    t_current_pool = nullptr;
  }

  static thread_local const Inner* t_current_pool;

  const size_t max_threads_;
  const std::string thread_name_prefix_;

  std::mutex lock_;
  std::condition_variable cv_;
  std::vector<PoolTask> tasks_;  // a heap: due order, then posting order
  std::vector<std::thread> threads_;
  size_t idle_threads_ = 0;
  uint64_t next_sequence_num_ = 0;
  bool shutdown_ = false;
};

thread_local const SequencedWorkerPool::Inner* SequencedWorkerPool::Inner::t_current_pool = nullptr;

SequencedWorkerPool::SequencedWorkerPool(size_t max_threads, const std::string& thread_name_prefix)
    : inner_(std::make_shared<Inner>(max_threads, thread_name_prefix)) {}

SequencedWorkerPool::~SequencedWorkerPool() {
  inner_->Shutdown();
}

bool SequencedWorkerPool::PostWorkerTask(const tracked_objects::Location& from_here,
                                         Closure task) {
  return inner_->PostTask(from_here, std::move(task), TimeDelta());
}

bool SequencedWorkerPool::PostDelayedTask(const tracked_objects::Location& from_here,
                                          Closure task,
                                          TimeDelta delay) {
  return inner_->PostTask(from_here, std::move(task), delay);
}

bool SequencedWorkerPool::RunsTasksOnCurrentThread() const {
  return inner_->RunsTasksOnCurrentThread();
}

void SequencedWorkerPool::Shutdown() {
  inner_->Shutdown();
}

}  // namespace cr_base
