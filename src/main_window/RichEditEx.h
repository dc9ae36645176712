#ifndef MAIN_WINDOW_RICHEDITEX_H_
#define MAIN_WINDOW_RICHEDITEX_H_

#include <memory>
#include <string>

#include "custom_control/SkiaControl.h"
#include "main_window/ViewBuilder.h"

namespace view_builder {

// A decorated rich edit holding a given text.
class RichEditEx : public ViewBuilder {
 public:
  explicit RichEditEx(std::wstring text) : text_(std::move(text)) {}

  std::unique_ptr<SkiaControl<CRichEditUI>> Create();
  std::unique_ptr<CControlUI> Build() override { return Create(); }

 private:
  std::wstring text_;
};

}  // namespace view_builder

#endif  // MAIN_WINDOW_RICHEDITEX_H_
