/*
 * Implements the row layout. Placement and size estimation go to the container's shared linear
 * routines with false as their first argument. A "sepwidth" attribute is kept at 100 % and scaled
 * when read.
 */
#include "platform/ui/horizontal_layout_ui.h"

#include "platform/ui/attribute_util.h"

CHorizontalLayoutUI::CHorizontalLayoutUI() = default;

const wchar_t* CHorizontalLayoutUI::GetClass() const {
  return L"HorizontalLayoutUI";
}

void* CHorizontalLayoutUI::GetInterface(const CDuiString& name) {
  if (name == L"HorizontalLayout")
    return this;
  return CContainerUI::GetInterface(name);
}

int CHorizontalLayoutUI::GetSepWidth() const {
  // Stored at 100 % and scaled on each read, so the value follows the current scale.
  return ScaleValue(sep_width_);
}

void CHorizontalLayoutUI::SetSepWidth(int width) {
  sep_width_ = width;
}

SIZE CHorizontalLayoutUI::LayoutChildren(const RECT& view, bool need_invalidate) {
  return LayoutLinear(false, view, need_invalidate);
}

void CHorizontalLayoutUI::SetAttribute(const CDuiString& name, const CDuiString& value) {
  // Any other name goes to the container, so the shared container attributes still apply.
  if (name == L"sepwidth")
    SetSepWidth(ui::ParseInt(value));
  else
    CContainerUI::SetAttribute(name, value);
}

SIZE CHorizontalLayoutUI::EstimateChildrenSize(SIZE available) {
  return EstimateLinear(available, false);
}
