#ifndef PLATFORM_UI_VERTICAL_LAYOUT_UI_H_
#define PLATFORM_UI_VERTICAL_LAYOUT_UI_H_

#include "platform/ui/container_ui.h"

// Children in a column: fixed heights first, the rest shared evenly among the
// children without one (within their min and max), child padding between
// them; widths fill the inner area unless fixed, then placed by the child
// alignment (or the child's own padding).
class CVerticalLayoutUI : public CContainerUI {
 public:
  CVerticalLayoutUI();

  const wchar_t* GetClass() const override;  // L"VerticalLayoutUI"
  void* GetInterface(const CDuiString& name) override;  // L"VerticalLayout"

  // Height of the separator drag area ("sepheight"); kept, not interactive.
  int GetSepHeight() const;  // scaled
  void SetSepHeight(int height);  // at 100 %

  void SetAttribute(const CDuiString& name, const CDuiString& value) override;

 protected:
  SIZE LayoutChildren(const RECT& view, bool need_invalidate) override;
  SIZE EstimateChildrenSize(SIZE available) override;

  int sep_height_ = 0;
};

#endif  // PLATFORM_UI_VERTICAL_LAYOUT_UI_H_
