#ifndef MAIN_WINDOW_HORIZONTALLAYOUT_H_
#define MAIN_WINDOW_HORIZONTALLAYOUT_H_

#include <memory>
#include <utility>
#include <vector>

#include "main_window/ViewBuilder.h"
#include "platform/ui/horizontal_layout_ui.h"

namespace view_builder {

// A plain host row holding the given children in order; an absent (null)
// child is skipped.
class HorizontalLayout : public ViewBuilder {
 public:
  template <class... Children>
  explicit HorizontalLayout(Children&&... children) {
    children_.reserve(sizeof...(children));
    (children_.emplace_back(std::forward<Children>(children)), ...);
  }

  std::unique_ptr<CHorizontalLayoutUI> Create();
  std::unique_ptr<CControlUI> Build() override { return Create(); }

 private:
  std::vector<std::unique_ptr<CControlUI>> children_;
};

}  // namespace view_builder

#endif  // MAIN_WINDOW_HORIZONTALLAYOUT_H_
