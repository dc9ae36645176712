#ifndef PLATFORM_UI_COMBO_UI_H_
#define PLATFORM_UI_COMBO_UI_H_

#include <memory>

#include "platform/ui/container_ui.h"
#include "platform/ui/list_ui.h"

class CComboDropUI;

// A drop-down choice: the closed control shows the text of the selected
// item; a click (or Space/Return while focused) opens the list of its items
// (CListLabelElementUI or other list items) as an overlay of the paint
// manager below the control, above it when the window has no room below.
// In the open list the pointer or Up/Down/Home/End/PageUp/PageDown mark an
// item (hot), a click or Return picks it, Esc, a click outside the list or
// the window losing the focus close it and leave the selection as it was.
// Closed and focused, Up/Down/Home/End change the selection directly; the
// wheel over the closed control does so only with "scrollselect" true (the
// default), otherwise it goes on to the parents.
//
// The items are the combo's children (Add, GetCount, GetItemAt ...); they
// are laid out and painted only inside the open list.
//
// Attributes (besides the container's): "textcolor", "disabledtextcolor",
// "font", "align", "valign", "textpadding" (at 100 %), "endellipsis" for
// the closed text; state images "normalimage", "hotimage", "pushedimage"
// (also while the list is open), "focusedimage", "disabledimage"; "dropbox"
// (an attribute list for the list's container: "bkcolor", "bordersize",
// "bordercolor", "inset" ...; white with a grey border unless set),
// "dropboxinset", "dropboxsize" ("cx,cy" at 100 %; cx 0 = the combo's width;
// the list is as high as its items, at most cy), "scrollselect" and the item
// attributes of ui::SetListInfoAttribute.
class CComboUI : public CContainerUI, public IListOwnerUI {
 public:
  CComboUI();
  ~CComboUI() override;

  const wchar_t* GetClass() const override;  // L"ComboUI"
  // L"Combo", L"ListOwner", then the container's names.
  void* GetInterface(const CDuiString& name) override;
  UINT GetControlFlags() const override;  // takes the focus and the press
  // Opens the list, or closes it when open; false when hidden or disabled.
  bool Activate() override;

  // The selected item's text (empty without a selection).
  CDuiString GetText() const override;

  // --- items ---
  bool Add(CControlUI* control) override;
  bool AddAt(CControlUI* control, int index) override;
  bool Remove(CControlUI* control, bool do_not_destroy = false) override;
  bool RemoveAt(int index, bool do_not_destroy = false) override;
  void RemoveAll() override;

  // IListOwnerUI. SelectItem(index) selects item `index` (-1: none) and,
  // when that changes the selection and `send_notify` holds (also for calls
  // from code), sends "itemselect" with wParam = the new index and lParam =
  // the old one. A disabled item or an index out of range is refused.
  TListInfoUI* GetListInfo() override { return &list_info_; }
  int GetCurSel() const override { return cur_sel_; }
  bool SelectItem(int index, bool take_focus = false,
                  bool send_notify = true) override;
  void DoEvent(TEventUI& event) override;

  // --- the list ---
  bool IsDropped() const { return dropped_; }
  void OpenDropBox();
  void CloseDropBox();
  // The list's container (its position is valid while open).
  CContainerUI* GetDropBox() const;
  SIZE GetDropBoxSize() const { return drop_size_; }  // at 100 %
  void SetDropBoxSize(SIZE size);
  bool GetScrollSelect() const { return scroll_select_; }
  void SetScrollSelect(bool value) { scroll_select_ = value; }

  // --- look of the closed control ---
  DWORD GetTextColor() const { return text_color_; }
  void SetTextColor(DWORD color);
  int GetFont() const { return font_; }
  void SetFont(int id);
  UINT GetTextStyle() const { return text_style_; }
  RECT GetTextPadding() const;  // scaled
  void SetTextPadding(RECT padding);  // at 100 %

  // --- control overrides ---
  // Closes the list first: the combo is moving to another tree (or out).
  void SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init = true) override;
  void SetPos(RECT rc, bool need_invalidate = true) override;
  void Move(SIZE offset, bool need_invalidate = true) override;
  // The fixed size (the items do not count): without one the combo takes
  // the room its parent gives.
  SIZE EstimateSize(SIZE available) override;
  // The closed control only: the items are not hit-tested here.
  CControlUI* FindControl(FINDCONTROLPROC proc, void* data, UINT flags) override;
  void SetVisible(bool visible = true) override;
  void SetInternVisible(bool visible = true) override;
  void SetEnabled(bool enabled = true) override;
  void SetAttribute(const CDuiString& name, const CDuiString& value) override;
  // The control's own layers; the items are painted by the open list.
  bool DoPaint(HDC hdc, const RECT& paint, CControlUI* stop_control) override;
  void PaintStatusImage(HDC hdc) override;
  void PaintText(HDC hdc) override;

 protected:
  // The state image of the current state, falling back to the normal one.
  const CDuiString& GetStateImage() const;
  // Moves the selection from the current one by `step` items (skipping
  // disabled ones), or to the first/last enabled item for Home/End.
  int NextEnabledItem(int from, int step) const;
  // The item at `index` as a list item, or null.
  IListItemUI* ListItemAt(int index) const;
  void ReindexItems();

  CDuiString normal_image_;
  CDuiString hot_image_;
  CDuiString pushed_image_;
  CDuiString focused_image_;
  CDuiString disabled_image_;

 private:
  friend class CComboDropUI;

  TListInfoUI list_info_;
  std::unique_ptr<CComboDropUI> drop_;
  int cur_sel_ = -1;
  bool dropped_ = false;
  bool scroll_select_ = true;
  SIZE drop_size_{0, 150};  // at 100 %
  DWORD text_color_ = 0;
  DWORD disabled_text_color_ = 0;
  int font_ = -1;
  UINT text_style_ = DT_VCENTER | DT_SINGLELINE;
  RECT rc_text_padding_;  // at 100 %
};

// A combo that paints its frame itself: "normalimage" in every state with
// the state image over it, and "arrowimage" at its right end (a square as
// high as the control, unless the image text gives its own dest).
class CComboBoxUI : public CComboUI {
 public:
  const wchar_t* GetClass() const override;  // L"ComboBoxUI"
  void* GetInterface(const CDuiString& name) override;  // L"ComboBox"
  void SetAttribute(const CDuiString& name, const CDuiString& value) override;
  void PaintStatusImage(HDC hdc) override;

 private:
  CDuiString arrow_image_;
};

#endif  // PLATFORM_UI_COMBO_UI_H_
