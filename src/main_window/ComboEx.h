/*
 * ComboEx is a view builder whose Build returns the Skia-drawn combo box made by Create, typed as
 * a plain control.
 */
#ifndef MAIN_WINDOW_COMBOEX_H_
#define MAIN_WINDOW_COMBOEX_H_

#include <memory>

#include "custom_control/SkiaControl.h"
#include "main_window/ViewBuilder.h"

namespace view_builder {

// A decorated drop-down.
class ComboEx : public ViewBuilder {
 public:
  std::unique_ptr<SkiaControl<CComboUI>> Create();
  std::unique_ptr<CControlUI> Build() override { return Create(); }
};

}  // namespace view_builder

#endif  // MAIN_WINDOW_COMBOEX_H_
