#ifndef CUSTOM_CONTROL_GDIPLUSCONTROL_H_
#define CUSTOM_CONTROL_GDIPLUSCONTROL_H_

#include <optional>
#include <vector>

#include "custom_control/ValueSyntax.h"
#include "platform/ui/button_ui.h"
#include "platform/ui/horizontal_layout_ui.h"
#include "platform/ui/label_ui.h"
#include "platform/ui/option_ui.h"
#include "platform/ui/vertical_layout_ui.h"

// A stock control class T with a rounded background and border. Radii are
// pixels, never scaled. Attributes (exact case):
//
//   "roundrect"    four integers (upper-left, upper-right, lower-right,
//                  lower-left radius); kept here only
//   "roundcorner"  one radius for every corner; also passed to T
//
// Every other attribute is T's.
template <class T>
class GDIPlusControl : public T {
 public:
  GDIPlusControl();
  // Releases the round rect, then T's destructor runs.
  ~GDIPlusControl() override;

  void SetAttribute(const CDuiString& name, const CDuiString& value) override;

  int GetRoundCorner() const { return round_corner_; }
  const std::optional<RECT>& GetRoundRect() const { return round_rect_; }

 private:
  int round_corner_ = 0;
  std::optional<RECT> round_rect_;
};

template <class T>
GDIPlusControl<T>::GDIPlusControl() = default;

template <class T>
GDIPlusControl<T>::~GDIPlusControl() = default;

template <class T>
void GDIPlusControl<T>::SetAttribute(const CDuiString& name,
                                     const CDuiString& value) {
  if (name == L"roundrect") {
    const std::vector<int> n = value_syntax::ReadIntGroup(value, 4);
    round_rect_ = RECT{n[0], n[1], n[2], n[3]};
    return;
  }
  if (name == L"roundcorner")
    round_corner_ = value_syntax::ReadInt(value);
  T::SetAttribute(name, value);
}

// The five classes, instantiated once in GDIPlusControl.cc.
extern template class GDIPlusControl<CButtonUI>;
extern template class GDIPlusControl<CHorizontalLayoutUI>;
extern template class GDIPlusControl<CVerticalLayoutUI>;
extern template class GDIPlusControl<COptionUI>;
extern template class GDIPlusControl<CLabelUI>;

#endif  // CUSTOM_CONTROL_GDIPLUSCONTROL_H_
