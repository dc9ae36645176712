#include "custom_control/ObservableRegistry.h"

#include <utility>

#include "custom_control/CreateObservable.h"
#include "custom_control/DelegateCallback.h"
#include "platform/ui/control_ui.h"

namespace observable_util {

// Lives in the control's destruction source, so it ends with the control.
// Firing destroys the wrapper while the control can still be unsubscribed
// from. Ending unfired covers a wrapper made while the control was already
// being destroyed (from one of its destroy handlers): its entry joined the
// source too late to be called, and would otherwise outlive the control.
class ObservableRegistry::ControlWatch {
 public:
  ControlWatch(CControlUI* control, const ObservableControl* observable)
      : control_(control), observable_(observable) {}
  ~ControlWatch() { GetInstance()->Forget(control_, observable_, false); }
  ControlWatch(const ControlWatch&) = delete;
  ControlWatch& operator=(const ControlWatch&) = delete;

  void Fire() { GetInstance()->Forget(control_, observable_, true); }

 private:
  CControlUI* control_;
  const ObservableControl* observable_;
};

ObservableRegistry* ObservableRegistry::GetInstance() {
  // Never destroyed: wrappers of controls alive at exit are left to the
  // process's end rather than torn down in an arbitrary order.
  static ObservableRegistry* const instance = new ObservableRegistry;
  return instance;
}

ObservableControl* ObservableRegistry::GetObservable(CControlUI* control) {
  if (!control)
    return nullptr;
  if (ObservableControl* existing = Find(control))
    return existing;
  std::unique_ptr<ObservableControl> created = CreateObservable(control);
  ObservableControl* observable = created.get();
  observables_[control] = std::move(created);
  control->OnDestroy += CDelegateCallback(
      [watch = std::make_shared<ControlWatch>(control, observable)](void*) {
        watch->Fire();
        return true;
      });
  return observable;
}

ObservableControl* ObservableRegistry::Find(CControlUI* control) const {
  auto it = observables_.find(control);
  return it == observables_.end() ? nullptr : it->second.get();
}

void ObservableRegistry::Forget(CControlUI* control, const ObservableControl* observable,
                                bool control_alive) {
  auto it = observables_.find(control);
  if (it == observables_.end() || it->second.get() != observable)
    return;
  // Out of the map first: the wrapper's destructor must find the registry
  // consistent.
  std::unique_ptr<ObservableControl> doomed = std::move(it->second);
  observables_.erase(it);
  if (!control_alive)
    doomed->DetachFromControl();
}

ObservableControl* GetObservable(CControlUI* control) {
  return ObservableRegistry::GetInstance()->GetObservable(control);
}

}  // namespace observable_util
