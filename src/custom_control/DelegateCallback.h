#ifndef CUSTOM_CONTROL_DELEGATECALLBACK_H_
#define CUSTOM_CONTROL_DELEGATECALLBACK_H_

#include <functional>

#include "platform/ui/delegate.h"

namespace delegate_callback_internal {

// Holds the function object so that it exists before CDelegateBase is
// built: the delegate's identity is read from where the function object
// keeps its target.
struct FunctionHolder {
  using Function = std::function<bool(void*)>;
  FunctionHolder() = default;
  explicit FunctionHolder(Function function) : function_(std::move(function)) {}
  Function function_;
};

}  // namespace delegate_callback_internal

// A host delegate that runs a function object.
//
// Identity (what CEventSource compares when removing): a delegate built from
// a function object is identified by its own address and, when the function
// object holds a plain `bool (*)(void*)`, by the address where it keeps that
// pointer (else null). An empty delegate is null and null. Copies keep the
// identity of their original, so the copy an event source stores is removed
// again with the original; SetFunction changes the behaviour, not the
// identity.
class CDelegateCallback : private delegate_callback_internal::FunctionHolder,
                          public CDelegateBase {
 public:
  using Function = delegate_callback_internal::FunctionHolder::Function;

  CDelegateCallback();
  explicit CDelegateCallback(Function function);
  CDelegateCallback(const CDelegateCallback& other);
  CDelegateCallback& operator=(const CDelegateCallback&) = delete;
  ~CDelegateCallback() override;

  CDelegateBase* Copy() const override;
  void SetFunction(Function function);

 protected:
  // The function object's answer; true when there is none, so an empty
  // delegate never stops an event source.
  bool Invoke(void* param) override;
};

#endif  // CUSTOM_CONTROL_DELEGATECALLBACK_H_
