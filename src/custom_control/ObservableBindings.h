#ifndef CUSTOM_CONTROL_OBSERVABLEBINDINGS_H_
#define CUSTOM_CONTROL_OBSERVABLEBINDINGS_H_

#include <functional>
#include <string>

class COptionUI;
class CPaintManagerUI;

namespace observable_util {

// Runs `handler` on every "click" of the control named `name` in the tree of
// `manager`, through the control's ObservableButton (replacing an earlier
// click handler). False, with a log line and nothing bound, when there is no
// such control or it is no button.
bool BindClick(CPaintManagerUI* manager, const std::wstring& name,
               std::function<void()> handler);

// Runs `handler` with the option on every "selectchanged" of each option of
// the option group `group` of `manager`. False, with a log line and nothing
// bound, when the group has no options; members that are not options are
// skipped with a log line.
bool BindGroupSelect(CPaintManagerUI* manager, const std::wstring& group,
                     std::function<void(COptionUI*)> handler);

}  // namespace observable_util

#endif  // CUSTOM_CONTROL_OBSERVABLEBINDINGS_H_
