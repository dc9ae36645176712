/*
 * Makes a host label and gives it the stored text.
 */
#include "main_window/Label.h"

namespace view_builder {

std::unique_ptr<CLabelUI> Label::Create() {
  auto label = std::make_unique<CLabelUI>();
  label->SetText(text_);
  return label;
}

}  // namespace view_builder
