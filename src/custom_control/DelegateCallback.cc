/*
 * Builds FunctionHolder first, so CDelegateBase can take the address of the stored plain-pointer
 * target as part of its identity. Copies reuse the original's CDelegateBase state instead of
 * recomputing it.
 */
#include "custom_control/DelegateCallback.h"

#include <utility>

namespace {

using PlainFunction = bool (*)(void*);

void* TargetAddress(CDelegateCallback::Function& function) {
  // target<PlainFunction>() is null when the function object holds anything else, such as a
  // capturing lambda.
  return static_cast<void*>(function.target<PlainFunction>());
}

}  // namespace

CDelegateCallback::CDelegateCallback() : CDelegateBase(nullptr, nullptr) {}

CDelegateCallback::CDelegateCallback(Function function)
    : FunctionHolder(std::move(function)),
      CDelegateBase(static_cast<void*>(this), TargetAddress(function_)) {}

CDelegateCallback::CDelegateCallback(const CDelegateCallback& other)
    : FunctionHolder(other.function_), CDelegateBase(other) {}

CDelegateCallback::~CDelegateCallback() = default;

CDelegateBase* CDelegateCallback::Copy() const {
  return new CDelegateCallback(*this);
}

void CDelegateCallback::SetFunction(Function function) {
  function_ = std::move(function);
}

bool CDelegateCallback::Invoke(void* param) {
  if (!function_)
    return true;
  return function_(param);
}
