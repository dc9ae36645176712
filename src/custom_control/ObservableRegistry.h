#ifndef CUSTOM_CONTROL_OBSERVABLEREGISTRY_H_
#define CUSTOM_CONTROL_OBSERVABLEREGISTRY_H_

#include <map>
#include <memory>

#include "custom_control/ObservableControl.h"

class CControlUI;

namespace observable_util {

// The wrappers of the process, one per live control. A wrapper is made on
// the first GetObservable for its control and destroyed when the control's
// destruction source fires; a control created later at the same address
// gets a new one. Made on first use and never destroyed. UI thread only.
class ObservableRegistry {
 public:
  static ObservableRegistry* GetInstance();

  ObservableRegistry(const ObservableRegistry&) = delete;
  ObservableRegistry& operator=(const ObservableRegistry&) = delete;

  // The wrapper of `control`, made (CreateObservable) and kept when there
  // is none yet. Null for null.
  ObservableControl* GetObservable(CControlUI* control);
  // The wrapper of `control` if it has one; never makes one.
  ObservableControl* Find(CControlUI* control) const;

 private:
  class ControlWatch;

  ObservableRegistry() = default;
  ~ObservableRegistry() = default;

  // Destroys `observable`, the wrapper kept for `control`, if it still is.
  // `control_alive` false: the control's sources are gone already.
  void Forget(CControlUI* control, const ObservableControl* observable, bool control_alive);

  std::map<CControlUI*, std::unique_ptr<ObservableControl>> observables_;
};

// ObservableRegistry::GetInstance()->GetObservable(control).
ObservableControl* GetObservable(CControlUI* control);

}  // namespace observable_util

#endif  // CUSTOM_CONTROL_OBSERVABLEREGISTRY_H_
