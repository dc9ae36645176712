/*
 * Makes a Skia-drawn combo box with no further settings.
 */
#include "main_window/ComboEx.h"

namespace view_builder {

std::unique_ptr<SkiaControl<CComboUI>> ComboEx::Create() {
  return std::make_unique<SkiaControl<CComboUI>>();
}

}  // namespace view_builder
