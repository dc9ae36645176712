#ifndef MAIN_WINDOW_LABEL_H_
#define MAIN_WINDOW_LABEL_H_

#include <memory>
#include <string>

#include "main_window/ViewBuilder.h"
#include "platform/ui/label_ui.h"

namespace view_builder {

// A plain host label showing a given text.
class Label : public ViewBuilder {
 public:
  explicit Label(std::wstring text) : text_(std::move(text)) {}

  std::unique_ptr<CLabelUI> Create();
  std::unique_ptr<CControlUI> Build() override { return Create(); }

 private:
  std::wstring text_;
};

}  // namespace view_builder

#endif  // MAIN_WINDOW_LABEL_H_
