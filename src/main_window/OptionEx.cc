/*
 * Makes a new Skia-drawn option control on each call, for use in code-built layouts.
 */
#include "main_window/OptionEx.h"

namespace view_builder {

std::unique_ptr<SkiaControl<COptionUI>> OptionEx::Create() {
  return std::make_unique<SkiaControl<COptionUI>>();
}

}  // namespace view_builder
