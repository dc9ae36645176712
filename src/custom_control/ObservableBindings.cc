/*
 * Connects plain function objects to controls found by name or by option group. Each bind looks up
 * the control's wrapper in the registry and sets a notification handler on it. A bind replaces the
 * wrapper's earlier handler of the same type. It lasts as long as the wrapper, and the registry
 * destroys the wrapper together with its control.
 */
#include "custom_control/ObservableBindings.h"

#include <utility>

#include "custom_control/ObservableButton.h"
#include "custom_control/ObservableOption.h"
#include "custom_control/ObservableRegistry.h"
#include "platform/base/logging.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/paint_manager.h"

namespace observable_util {

bool BindClick(CPaintManagerUI* manager, const std::wstring& name,
               std::function<void()> handler) {
  CControlUI* control = manager ? manager->FindControl(name) : nullptr;
  if (!control) {
    LOG(WARNING) << "no control \"" << cr_base::SysWideToUTF8(name) << "\" to bind a click to";
    return false;
  }
  // The lookup makes and keeps a wrapper even when this cast then fails. Option wrappers pass the
  // cast too, since ObservableOption derives from ObservableButton.
  auto* button = dynamic_cast<ObservableButton*>(GetObservable(control));
  if (!button) {
    LOG(WARNING) << "control \"" << cr_base::SysWideToUTF8(name)
                 << "\" is no button; its click is not bound";
    return false;
  }
  // An empty handler is still bound: it replaces an earlier click handler with one that does
  // nothing.
  button->OnClick([handler = std::move(handler)](TNotifyUI&) {
    if (handler)
      handler();
  });
  return true;
}

bool BindGroupSelect(CPaintManagerUI* manager, const std::wstring& group,
                     std::function<void(COptionUI*)> handler) {
  CStdPtrArray* members = manager ? manager->GetOptionGroup(group) : nullptr;
  if (!members || members->GetSize() == 0) {
    LOG(WARNING) << "no option group \"" << cr_base::SysWideToUTF8(group) << "\" to bind";
    return false;
  }
  for (int i = 0; i < members->GetSize(); ++i) {
    auto* control = static_cast<CControlUI*>(members->GetAt(i));
    auto* option = dynamic_cast<ObservableOption*>(GetObservable(control));
    if (!option) {
      LOG(WARNING) << "member \"" << cr_base::SysWideToUTF8(control->GetName())
                   << "\" of option group \"" << cr_base::SysWideToUTF8(group)
                   << "\" is no option; skipped";
      continue;
    }
    // The wrapper was made on a checked cast, so the control is an option.
    auto* host_option = static_cast<COptionUI*>(option->GetControl());
    // Each option gets its own copy of handler, along with the option pointer taken at bind time.
    option->OnSelectChanged([handler, host_option](TNotifyUI&) {
      if (handler)
        handler(host_option);
    });
  }
  return true;
}

}  // namespace observable_util
