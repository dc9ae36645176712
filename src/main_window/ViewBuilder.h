#ifndef MAIN_WINDOW_VIEWBUILDER_H_
#define MAIN_WINDOW_VIEWBUILDER_H_

#include <functional>
#include <memory>

#include "platform/ui/control_ui.h"

// Small builders that each create one host control, so that code can put a
// row of controls together the way a layout file would:
//
//   auto row = HorizontalLayout(Label(L"Name").Create(),
//                               BuildIf(has_range, [&] { return MakeRangeLabel(); }))
//                  .Create();
//
// A builder is used once: Create hands out the new control, which the caller
// owns until a container takes it.
namespace view_builder {

class ViewBuilder {
 public:
  virtual ~ViewBuilder() = default;

  // Creates the control.
  virtual std::unique_ptr<CControlUI> Build() = 0;
};

// A child that exists only when `condition` holds: `factory` runs then and
// only then; otherwise the child is absent (null), which containers skip.
std::unique_ptr<CControlUI> BuildIf(bool condition,
                                    const std::function<std::unique_ptr<CControlUI>()>& factory);

}  // namespace view_builder

#endif  // MAIN_WINDOW_VIEWBUILDER_H_
