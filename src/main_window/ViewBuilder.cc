/*
 * Lets a caller add a child control only when a condition holds.
 */
#include "main_window/ViewBuilder.h"

namespace view_builder {

std::unique_ptr<CControlUI> BuildIf(bool condition,
                                    const std::function<std::unique_ptr<CControlUI>()>& factory) {
  // A false condition or an empty factory gives null without calling anything.
  if (!condition || !factory)
    return nullptr;
  return factory();
}

}  // namespace view_builder
