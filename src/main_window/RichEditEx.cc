/*
 * Makes a new Skia-drawn rich edit on each call, filled with the text the builder was given.
 */
#include "main_window/RichEditEx.h"

namespace view_builder {

std::unique_ptr<SkiaControl<CRichEditUI>> RichEditEx::Create() {
  auto edit = std::make_unique<SkiaControl<CRichEditUI>>();
  edit->SetText(text_);
  return edit;
}

}  // namespace view_builder
