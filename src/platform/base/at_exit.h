#ifndef PLATFORM_BASE_AT_EXIT_H_
#define PLATFORM_BASE_AT_EXIT_H_

#include <mutex>
#include <vector>

#include "platform/base/callback.h"

namespace cr_base {

// Runs registered callbacks, newest first, when it is destroyed. Managers form
// a process-wide stack; callbacks go to the newest one. Create one at the top
// of main() and keep it for the whole run.
class AtExitManager {
 public:
  using AtExitCallbackType = void (*)(void*);

  AtExitManager();
  virtual ~AtExitManager();
  AtExitManager(const AtExitManager&) = delete;
  AtExitManager& operator=(const AtExitManager&) = delete;

  // Without a manager the callback is dropped (and logged).
  static void RegisterCallback(AtExitCallbackType func, void* param);
  static void RegisterTask(Closure task);

  // Runs the current manager's callbacks now, newest first.
  static void ProcessCallbacksNow();

 protected:
  // Tests: a manager that shadows the current one, so what the test registers
  // runs when the test's manager ends.
  explicit AtExitManager(bool shadow);

 private:
  void RunCallbacks();

  std::mutex lock_;
  std::vector<Closure> stack_;
  AtExitManager* next_manager_;
};

// A shadowing manager for tests.
class ShadowingAtExitManager : public AtExitManager {
 public:
  ShadowingAtExitManager() : AtExitManager(true) {}
};

}  // namespace cr_base

#endif  // PLATFORM_BASE_AT_EXIT_H_
