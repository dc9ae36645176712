#include "platform/base/at_exit.h"

#include <utility>

#include "platform/base/logging.h"

namespace cr_base {

namespace {

// The newest manager; guarded by g_top_lock.
constinit std::mutex g_top_lock;
AtExitManager* g_top_manager = nullptr;

}  // namespace

AtExitManager::AtExitManager() : AtExitManager(false) {}

AtExitManager::AtExitManager(bool shadow) {
  std::lock_guard<std::mutex> guard(g_top_lock);
  // A second plain manager is a mistake only tests may make on purpose.
  DCHECK(shadow || !g_top_manager) << "use a ShadowingAtExitManager";
  next_manager_ = g_top_manager;
  g_top_manager = this;
}

AtExitManager::~AtExitManager() {
  RunCallbacks();
  std::lock_guard<std::mutex> guard(g_top_lock);
  // Managers end in the reverse order of their making.
  if (g_top_manager == this)
    g_top_manager = next_manager_;
}

void AtExitManager::RegisterCallback(AtExitCallbackType func, void* param) {
  RegisterTask([func, param] { func(param); });
}

void AtExitManager::RegisterTask(Closure task) {
  std::lock_guard<std::mutex> guard(g_top_lock);
  if (!g_top_manager) {
    LOG(WARNING) << "no AtExitManager: an exit callback will not run";
    return;
  }
  std::lock_guard<std::mutex> manager_guard(g_top_manager->lock_);
  g_top_manager->stack_.push_back(std::move(task));
}

void AtExitManager::ProcessCallbacksNow() {
  AtExitManager* manager;
  {
    std::lock_guard<std::mutex> guard(g_top_lock);
    manager = g_top_manager;
  }
  if (manager)
    manager->RunCallbacks();
}

void AtExitManager::RunCallbacks() {
  // One at a time and unlocked, so a callback may register another.
  for (;;) {
    Closure task;
    {
      std::lock_guard<std::mutex> guard(lock_);
      if (stack_.empty())
        return;
      task = std::move(stack_.back());
      stack_.pop_back();
    }
    task();
  }
}

}  // namespace cr_base
