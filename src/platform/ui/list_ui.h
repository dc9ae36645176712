#ifndef PLATFORM_UI_LIST_UI_H_
#define PLATFORM_UI_LIST_UI_H_

#include "platform/ui/horizontal_layout_ui.h"
#include "platform/ui/vertical_layout_ui.h"

// Lists: a column of items under an optional header, one item selected at a
// time. The look of the items (fonts, colours per state, padding, alignment)
// belongs to their owner, the list (or a combo box), through TListInfoUI.
//
// Sections: TListInfoUI and its attributes | the owner and item interfaces |
// CListUI, CListHeaderUI | the items: CListLabelElementUI,
// CListContainerElementUI.

// How an owner draws its items. Colours 0 = none (the text colour falls back
// to the paint manager's default).
struct TListInfoUI {
  int nFont = -1;
  UINT uTextStyle = DT_VCENTER | DT_SINGLELINE;
  RECT rcTextPadding;  // at 100 %
  DWORD dwTextColor = 0;
  DWORD dwBkColor = 0;
  DWORD dwSelectedTextColor = 0;
  DWORD dwSelectedBkColor = 0;
  DWORD dwHotTextColor = 0;
  DWORD dwHotBkColor = 0;
  DWORD dwDisabledTextColor = 0;
  DWORD dwDisabledBkColor = 0;
  DWORD dwLineColor = 0;  // a line under every item
  bool bShowHtml = false;  // accepted; the text is shown plain
};

namespace ui {

// Reads one of the item attributes an owner takes ("itemfont",
// "itemtextcolor", "itembkcolor", "itemselectedtextcolor",
// "itemselectedbkcolor", "itemhottextcolor", "itemhotbkcolor",
// "itemdisabledtextcolor", "itemdisabledbkcolor", "itemlinecolor",
// "itemalign", "itemvalign", "itemtextpadding", "itemendellipsis",
// "itemshowhtml") into `info`; false for any other name.
bool SetListInfoAttribute(TListInfoUI* info, const CDuiString& name,
                          const CDuiString& value);

}  // namespace ui

// What an item needs of the control that owns it. GetInterface(L"ListOwner")
// of the owner answers this.
class IListOwnerUI {
 public:
  virtual ~IListOwnerUI() = default;
  virtual TListInfoUI* GetListInfo() = 0;
  virtual int GetCurSel() const = 0;
  // Selects item `index` (-1: none), clearing the old one; with `send_notify`
  // a change sends "itemselect" (wParam = new index, lParam = old index).
  virtual bool SelectItem(int index, bool take_focus = false,
                          bool send_notify = true) = 0;
  // Events the items hand on (keys).
  virtual void DoEvent(TEventUI& event) = 0;
};

// An item of a list. GetInterface(L"ListItem") of an item answers this.
class IListItemUI {
 public:
  virtual ~IListItemUI() = default;
  virtual int GetIndex() const = 0;
  virtual void SetIndex(int index) = 0;
  virtual IListOwnerUI* GetOwner() = 0;
  // `owner` answers GetInterface(L"ListOwner"); null detaches the item.
  virtual void SetOwner(CControlUI* owner) = 0;
  virtual bool IsSelected() const = 0;
  // Marks the item; selecting also makes it the owner's current item.
  virtual bool Select(bool select = true, bool send_notify = true) = 0;
};

class CListHeaderUI;

// A list: a header (when the layout has a ListHeader, shown above) and the
// items below it, one under the other. Items are the children that answer
// GetInterface(L"ListItem"); their index counts items only. Scroll bars come
// with the rest of the scrolling; items past the end are clipped.
//
// Attributes (besides the layout's): "header" ("hidden" hides it) and the
// item attributes of SetListInfoAttribute.
class CListUI : public CVerticalLayoutUI, public IListOwnerUI {
 public:
  CListUI();
  ~CListUI() override;

  const wchar_t* GetClass() const override;  // L"ListUI"
  void* GetInterface(const CDuiString& name) override;  // L"List", L"ListOwner"
  UINT GetControlFlags() const override;  // takes the focus (arrow keys)

  // A CListHeaderUI becomes the header (replacing one there), anything else
  // an item after the others.
  bool Add(CControlUI* control) override;
  bool AddAt(CControlUI* control, int index) override;
  bool Remove(CControlUI* control, bool do_not_destroy = false) override;
  bool RemoveAt(int index, bool do_not_destroy = false) override;
  void RemoveAll() override;

  CListHeaderUI* GetHeader() const { return header_; }
  // Items only (the header is not counted).
  int GetListItemCount() const;
  CControlUI* GetListItemAt(int index) const;

  // IListOwnerUI.
  TListInfoUI* GetListInfo() override { return &list_info_; }
  int GetCurSel() const override { return cur_sel_; }
  bool SelectItem(int index, bool take_focus = false,
                  bool send_notify = true) override;
  // Up, Down, Home and End move the selection.
  void DoEvent(TEventUI& event) override;

  void SetAttribute(const CDuiString& name, const CDuiString& value) override;

 private:
  // Gives every item its index and this owner after the item list changed;
  // the selection stays on the item marked selected (the first, if several).
  void ReindexItems();

  TListInfoUI list_info_;
  CListHeaderUI* header_ = nullptr;  // one of items_, or null
  bool header_visible_ = true;
  int cur_sel_ = -1;
};

// A list answering to the class name "ListExUI" (element ListEx), which
// programs look for on the lists they decorate themselves.
class CListExUI : public CListUI {
 public:
  const wchar_t* GetClass() const override;  // L"ListExUI"
  void* GetInterface(const CDuiString& name) override;  // L"ListEx"
};

// The row of column captions above a list: a horizontal layout of whatever
// it holds (labels, buttons). Without a fixed height it is one line of the
// default font high, plus 8 pixels.
class CListHeaderUI : public CHorizontalLayoutUI {
 public:
  CListHeaderUI();
  ~CListHeaderUI() override;

  const wchar_t* GetClass() const override;  // L"ListHeaderUI"
  void* GetInterface(const CDuiString& name) override;  // L"ListHeader"
  SIZE EstimateSize(SIZE available) override;
};

// What every item does, on top of a control class T (CControlUI or a
// layout): it keeps its owner, index and selection; a press selects it
// (taking the focus) and sends "itemclick", a double click sends
// "itemactivate", keys go to the owner; it paints the owner's item
// background for its state (disabled, selected, hot; else the item's own
// "bkcolor", else "itembkcolor"; the line under it) before its own layers. Attribute
// (besides T's): "selected" (selected once it has an owner).
template <class T>
class CListElementUI : public T, public IListItemUI {
 public:
  CListElementUI();
  ~CListElementUI() override;

  void* GetInterface(const CDuiString& name) override;  // L"ListItem"

  // IListItemUI.
  int GetIndex() const override { return index_; }
  void SetIndex(int index) override { index_ = index; }
  IListOwnerUI* GetOwner() override { return owner_; }
  void SetOwner(CControlUI* owner) override;
  bool IsSelected() const override { return selected_; }
  bool Select(bool select = true, bool send_notify = true) override;

  void DoEvent(TEventUI& event) override;
  void SetAttribute(const CDuiString& name, const CDuiString& value) override;
  void PaintBkColor(HDC hdc) override;

 protected:
  IListOwnerUI* owner_ = nullptr;
  int index_ = -1;
  bool selected_ = false;
};

extern template class CListElementUI<CControlUI>;
extern template class CListElementUI<CHorizontalLayoutUI>;

// An item that shows its text in its owner's item look: font, text colour
// of the state, padding and alignment.
class CListLabelElementUI : public CListElementUI<CControlUI> {
 public:
  CListLabelElementUI();
  ~CListLabelElementUI() override;

  const wchar_t* GetClass() const override;  // L"ListLabelElementUI"
  // L"ListLabelElement", L"ListElement", then the item's names.
  void* GetInterface(const CDuiString& name) override;
  // The fixed height, else one line of the item font plus the vertical text
  // padding.
  SIZE EstimateSize(SIZE available) override;
  void PaintText(HDC hdc) override;
};

// An item that holds other controls in a row (an icon, a caption, a
// button); presses on its children select it as on a label element.
class CListContainerElementUI : public CListElementUI<CHorizontalLayoutUI> {
 public:
  CListContainerElementUI();
  ~CListContainerElementUI() override;

  const wchar_t* GetClass() const override;  // L"ListContainerElementUI"
  // L"ListContainerElement", then the item's names.
  void* GetInterface(const CDuiString& name) override;
};

#endif  // PLATFORM_UI_LIST_UI_H_
