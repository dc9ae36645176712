/*
 * Shows one child at a time: cur_sel_ is the shown child's index or -1, and wanted_sel_ is a
 * selectedid index that did not exist yet. Adding and removing children keep cur_sel_ on the same
 * child as indexes shift; SelectItem hides all the other children and notifies with the new and
 * old index.
 */
#include "platform/ui/tab_layout_ui.h"

#include "platform/ui/attribute_util.h"
#include "platform/ui/paint_manager.h"

CTabLayoutUI::CTabLayoutUI() = default;

const wchar_t* CTabLayoutUI::GetClass() const {
  return L"TabLayoutUI";
}

void* CTabLayoutUI::GetInterface(const CDuiString& name) {
  if (name == L"TabLayout")
    return this;
  return CContainerUI::GetInterface(name);
}

bool CTabLayoutUI::Add(CControlUI* control) {
  return AddAt(control, GetCount());
}

bool CTabLayoutUI::AddAt(CControlUI* control, int index) {
  if (!CContainerUI::AddAt(control, index))
    return false;
  // Inserting at or before the selection shifts it: with selection 2, inserting at 1 makes it 3.
  if (cur_sel_ >= index)
    ++cur_sel_;
  // A pending wanted index decides; otherwise a child is shown only if it is visible and nothing
  // is selected yet.
  const bool show = wanted_sel_ >= 0 ? index == wanted_sel_ : cur_sel_ < 0;
  if (show && control->IsVisible()) {
    if (CControlUI* old = GetItemAt(cur_sel_))
      old->SetVisible(false);
    cur_sel_ = index;
  } else {
    control->SetVisible(false);
  }
  return true;
}

bool CTabLayoutUI::RemoveAt(int index, bool do_not_destroy) {
  if (!CContainerUI::RemoveAt(index, do_not_destroy))
    return false;
  if (index < cur_sel_) {
    --cur_sel_;
  } else if (index == cur_sel_) {
    // Reset first: after removing shown child 0, SelectItem(0) would otherwise hit its early
    // return and leave the new first child hidden.
    cur_sel_ = -1;
    if (GetCount() > 0)
      SelectItem(index > 0 ? index - 1 : 0);
  }
  return true;
}

void CTabLayoutUI::RemoveAll() {
  cur_sel_ = -1;
  CContainerUI::RemoveAll();
}

bool CTabLayoutUI::SelectItem(int index) {
  if (index < 0 || index >= GetCount())
    return false;
  wanted_sel_ = -1;
  if (index == cur_sel_)
    return true;
  const int old_sel = cur_sel_;
  cur_sel_ = index;
  for (int i = 0; i < GetCount(); ++i)
    items_[i]->SetVisible(i == index);
  NeedUpdate();
  if (manager_)
    manager_->SendNotify(this, DUI_MSGTYPE_TABSELECT, cur_sel_, old_sel);
  return true;
}

bool CTabLayoutUI::SelectItem(CControlUI* control) {
  return SelectItem(GetItemIndex(control));
}

void CTabLayoutUI::SetAttribute(const CDuiString& name, const CDuiString& value) {
  if (name == L"selectedid") {
    const int index = ui::ParseInt(value);
    if (!SelectItem(index))
      wanted_sel_ = index;
  } else {
    CContainerUI::SetAttribute(name, value);
  }
}
