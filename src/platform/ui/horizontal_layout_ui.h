#ifndef PLATFORM_UI_HORIZONTAL_LAYOUT_UI_H_
#define PLATFORM_UI_HORIZONTAL_LAYOUT_UI_H_

#include "platform/ui/container_ui.h"

// Children in a row: fixed widths first, the rest shared evenly among the
// children without one (within their min and max), child padding between
// them; heights fill the inner area unless fixed, then placed by the child
// vertical alignment.
class CHorizontalLayoutUI : public CContainerUI {
 public:
  CHorizontalLayoutUI();

  const wchar_t* GetClass() const override;  // L"HorizontalLayoutUI"
  void* GetInterface(const CDuiString& name) override;  // L"HorizontalLayout"

  int GetSepWidth() const;  // scaled
  void SetSepWidth(int width);  // at 100 %

  void SetAttribute(const CDuiString& name, const CDuiString& value) override;

 protected:
  SIZE LayoutChildren(const RECT& view, bool need_invalidate) override;
  SIZE EstimateChildrenSize(SIZE available) override;

  int sep_width_ = 0;
};

#endif  // PLATFORM_UI_HORIZONTAL_LAYOUT_UI_H_
