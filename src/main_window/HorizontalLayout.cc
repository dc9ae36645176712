/*
 * Turns the held children into a host row, keeping their order.
 */
#include "main_window/HorizontalLayout.h"

namespace view_builder {

std::unique_ptr<CHorizontalLayoutUI> HorizontalLayout::Create() {
  auto layout = std::make_unique<CHorizontalLayoutUI>();
  for (std::unique_ptr<CControlUI>& child : children_) {
    // Ownership moves only when Add accepts the child; a refused one is destroyed by the clear.
    if (child && layout->Add(child.get()))
      child.release();
  }
  children_.clear();
  return layout;
}

}  // namespace view_builder
