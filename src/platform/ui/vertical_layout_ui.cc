/*
 * Gives the column container its class and interface names and its "sepheight" attribute, and
 * passes layout and size estimation to the container's shared linear routines with true as the
 * flag.
 */
#include "platform/ui/vertical_layout_ui.h"

#include "platform/ui/attribute_util.h"

CVerticalLayoutUI::CVerticalLayoutUI() = default;

const wchar_t* CVerticalLayoutUI::GetClass() const {
  return L"VerticalLayoutUI";
}

void* CVerticalLayoutUI::GetInterface(const CDuiString& name) {
  if (name == L"VerticalLayout")
    return this;
  return CContainerUI::GetInterface(name);
}

// Stored as set (at 100 %); the scaled value is computed on each read.
int CVerticalLayoutUI::GetSepHeight() const {
  return ScaleValue(sep_height_);
}

void CVerticalLayoutUI::SetSepHeight(int height) {
  sep_height_ = height;
}

SIZE CVerticalLayoutUI::LayoutChildren(const RECT& view, bool need_invalidate) {
  return LayoutLinear(true, view, need_invalidate);
}

void CVerticalLayoutUI::SetAttribute(const CDuiString& name, const CDuiString& value) {
  if (name == L"sepheight")
    SetSepHeight(ui::ParseInt(value));
  else
    CContainerUI::SetAttribute(name, value);
}

SIZE CVerticalLayoutUI::EstimateChildrenSize(SIZE available) {
  return EstimateLinear(available, true);
}
