#ifndef PLATFORM_UI_TAB_LAYOUT_UI_H_
#define PLATFORM_UI_TAB_LAYOUT_UI_H_

#include "platform/ui/container_ui.h"

// Pages: one child shown at a time over the whole inner area.
class CTabLayoutUI : public CContainerUI {
 public:
  CTabLayoutUI();

  const wchar_t* GetClass() const override;  // L"TabLayoutUI"
  void* GetInterface(const CDuiString& name) override;  // L"TabLayout"

  // Shows page `index` and hides the others; sends "tabselect" (wParam = new
  // page, lParam = old page) when the page changes. False for an index out
  // of range.
  virtual bool SelectItem(int index);
  virtual bool SelectItem(CControlUI* control);
  int GetCurSel() const { return cur_sel_; }  // -1 without pages

  bool Add(CControlUI* control) override;
  bool AddAt(CControlUI* control, int index) override;
  bool RemoveAt(int index, bool do_not_destroy = false) override;
  void RemoveAll() override;
  void SetAttribute(const CDuiString& name, const CDuiString& value) override;

 protected:
  int cur_sel_ = -1;
  // "selectedid" read before the pages exist: the page to show once added.
  int wanted_sel_ = -1;
};

#endif  // PLATFORM_UI_TAB_LAYOUT_UI_H_
