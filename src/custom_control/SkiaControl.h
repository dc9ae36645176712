#ifndef CUSTOM_CONTROL_SKIACONTROL_H_
#define CUSTOM_CONTROL_SKIACONTROL_H_

#include <memory>

#include "custom_control/DpiScaling.h"
#include "custom_control/ExtensionStyle.h"
#include "custom_control/SkiaControlTraits.h"
#include "custom_control/SkiaControlValues.h"
#include "platform/ui/combo_ui.h"
#include "platform/ui/container_ui.h"
#include "platform/ui/control_ui.h"
#include "platform/ui/edit_ui.h"
#include "platform/ui/horizontal_layout_ui.h"
#include "platform/ui/label_ui.h"
#include "platform/ui/list_ui.h"
#include "platform/ui/option_ui.h"
#include "platform/ui/progress_ui.h"
#include "platform/ui/rich_edit_ui.h"
#include "platform/ui/tab_layout_ui.h"
#include "platform/ui/text_ui.h"
#include "platform/ui/vertical_layout_ui.h"

// A stock control class T with the decoration values of SkiaControlValues
// and a state style (SkiaControlTraits<T> picks its class). Layouts fill
// both through SetAttribute: the family's own names are stored (and some
// passed on, see SkiaControlValues); every attribute that is passed on goes
// to the style first, then to T::SetAttribute, so the host keeps its whole
// vocabulary and the style sees the state-colour names. SetAttribute never
// repaints by itself.
//
// Everything else (text, images, layout, events and, for now, painting) is
// T's own.
template <class T>
class SkiaControl : public T {
 public:
  SkiaControl();
  // Releases the decoration values, then the style; then T's destructor
  // runs.
  ~SkiaControl() override;

  void SetAttribute(const CDuiString& name, const CDuiString& value) override;

  // Per-corner radii at 100 % (left = upper-left, top = upper-right,
  // right = lower-right, bottom = lower-left); they take precedence over the
  // round corner.
  void SetRoundRect(const RECT& radii) { values_.SetRoundRect(radii); }

  ExtensionStyle* GetStyle() const { return style_.get(); }
  // The state flags the style is asked with (0 for controls whose style has
  // no state colours).
  UINT GetStyleStateFlags() const { return SkiaControlTraits<T>::StateFlags(*this); }

  const SkiaControlValues& GetSkiaValues() const { return values_; }
  SkiaControlValues& GetSkiaValues() { return values_; }
  // The DPI object sizes are scaled with; null outside a paint manager.
  const CDPI* GetScaleDPI() const { return dpi_scaling::DpiOf(*this); }

 private:
  // Declared first: released last, after the values.
  std::unique_ptr<ExtensionStyle> style_;
  SkiaControlValues values_;
};

template <class T>
SkiaControl<T>::SkiaControl()
    : style_(SkiaControlTraits<T>::CreateStyle(this)) {}

template <class T>
SkiaControl<T>::~SkiaControl() = default;

template <class T>
void SkiaControl<T>::SetAttribute(const CDuiString& name,
                                  const CDuiString& value) {
  if (!values_.SetAttribute(name, value))
    return;
  style_->SetAttribute(name, value);
  T::SetAttribute(name, value);
}

// The fifteen decorated classes, instantiated once in SkiaControl.cc.
extern template class SkiaControl<CControlUI>;
extern template class SkiaControl<CEditUI>;
extern template class SkiaControl<CRichEditUI>;
extern template class SkiaControl<CHorizontalLayoutUI>;
extern template class SkiaControl<CVerticalLayoutUI>;
extern template class SkiaControl<CContainerUI>;
extern template class SkiaControl<COptionUI>;
extern template class SkiaControl<CLabelUI>;
extern template class SkiaControl<CListHeaderUI>;
extern template class SkiaControl<CComboUI>;
extern template class SkiaControl<CTextUI>;
extern template class SkiaControl<CTabLayoutUI>;
extern template class SkiaControl<CProgressUI>;
extern template class SkiaControl<CListUI>;
extern template class SkiaControl<CListContainerElementUI>;

#endif  // CUSTOM_CONTROL_SKIACONTROL_H_
