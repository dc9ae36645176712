#include "platform/ui/delegate.h"

#include <algorithm>

struct CEventSource::Entry {
  std::unique_ptr<CDelegateBase> delegate;
  bool removed = false;
};

CEventSource::CEventSource() = default;

CEventSource::~CEventSource() {
  // A call in progress keeps its entries; none of them may run any more.
  for (const std::shared_ptr<Entry>& entry : delegates_)
    entry->removed = true;
}

CEventSource::operator bool() const {
  return !delegates_.empty();
}

void CEventSource::operator+=(const CDelegateBase& d) {
  auto entry = std::make_shared<Entry>();
  entry->delegate.reset(d.Copy());
  delegates_.push_back(std::move(entry));
}

void CEventSource::operator+=(bool (*fn)(void*)) {
  (*this) += MakeDelegate(fn);
}

void CEventSource::operator-=(const CDelegateBase& d) {
  auto it = std::find_if(delegates_.begin(), delegates_.end(),
                         [&d](const std::shared_ptr<Entry>& entry) {
                           return entry->delegate->Equals(d);
                         });
  if (it == delegates_.end())
    return;
  (*it)->removed = true;
  delegates_.erase(it);
}

void CEventSource::operator-=(bool (*fn)(void*)) {
  (*this) -= MakeDelegate(fn);
}

bool CEventSource::operator()(void* param) {
  // A snapshot: delegates may change the list (or destroy its owner) while
  // they run.
  const std::vector<std::shared_ptr<Entry>> snapshot = delegates_;
  for (const std::shared_ptr<Entry>& entry : snapshot) {
    if (entry->removed)
      continue;
    if (!(*entry->delegate)(param))
      return false;
  }
  return true;
}
