#ifndef MAIN_WINDOW_OPTIONEX_H_
#define MAIN_WINDOW_OPTIONEX_H_

#include <memory>

#include "custom_control/SkiaControl.h"
#include "main_window/ViewBuilder.h"

namespace view_builder {

// A decorated option (an on/off switch once styled).
class OptionEx : public ViewBuilder {
 public:
  std::unique_ptr<SkiaControl<COptionUI>> Create();
  std::unique_ptr<CControlUI> Build() override { return Create(); }
};

}  // namespace view_builder

#endif  // MAIN_WINDOW_OPTIONEX_H_
