/*
 * Reads item-look attributes into a TListInfoUI and implements the list, its header and the ListEx
 * variant on top of the layouts. CListUI keeps any header as layout child 0, so item indices are
 * one less than child indices; GetListItemCount and GetListItemAt hide that shift. Each add or
 * remove goes through the layout and then ReindexItems, which renumbers the items, attaches them
 * to this owner and rebuilds cur_sel_ from their selected flags.
 */
#include "platform/ui/list_ui.h"

#include <utility>

#include "platform/ui/attribute_util.h"
#include "platform/ui/font_info.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/render_engine.h"
#include "platform/ui/ui_messages.h"

// Sections: TListInfoUI and its attributes | CListUI | CListHeaderUI. The
// items are in list_element_ui.cc.

namespace ui {

bool SetListInfoAttribute(TListInfoUI* info, const CDuiString& name, const CDuiString& value) {
  struct ColorAttribute {
    const wchar_t* name;
    DWORD TListInfoUI::*field;
  };
  static constexpr ColorAttribute kColors[] = {
      {L"itemtextcolor", &TListInfoUI::dwTextColor},
      {L"itembkcolor", &TListInfoUI::dwBkColor},
      {L"itemselectedtextcolor", &TListInfoUI::dwSelectedTextColor},
      {L"itemselectedbkcolor", &TListInfoUI::dwSelectedBkColor},
      {L"itemhottextcolor", &TListInfoUI::dwHotTextColor},
      {L"itemhotbkcolor", &TListInfoUI::dwHotBkColor},
      {L"itemdisabledtextcolor", &TListInfoUI::dwDisabledTextColor},
      {L"itemdisabledbkcolor", &TListInfoUI::dwDisabledBkColor},
      {L"itemlinecolor", &TListInfoUI::dwLineColor},
  };
  for (const ColorAttribute& color : kColors) {
    if (name == color.name) {
      // Colours are found through a table of member pointers. The first matching row assigns and
      // returns, so the text-style names below are not checked.
      info->*color.field = CRenderEngine::ParseColor(value);
      return true;
    }
  }
  UINT& style = info->uTextStyle;
  if (name == L"itemfont") {
    info->nFont = ParseInt(value);
  } else if (name == L"itemalign") {
    // Clearing first makes a later "itemalign" replace an earlier one. A value other than center
    // or right sets no bit, which is left alignment since DT_LEFT is zero.
    style &= ~(DT_LEFT | DT_CENTER | DT_RIGHT);
    if (EqualsNoCase(value, L"center"))
      style |= DT_CENTER;
    else if (EqualsNoCase(value, L"right"))
      style |= DT_RIGHT;
  } else if (name == L"itemvalign") {
    style &= ~(DT_TOP | DT_VCENTER | DT_BOTTOM);
    if (EqualsNoCase(value, L"top"))
      style |= DT_TOP;
    else if (EqualsNoCase(value, L"bottom"))
      style |= DT_BOTTOM;
    else
      style |= DT_VCENTER;
  } else if (name == L"itemtextpadding") {
    info->rcTextPadding = ParseRect(value);
  } else if (name == L"itemendellipsis") {
    style = ParseBool(value) ? style | DT_END_ELLIPSIS : style & ~DT_END_ELLIPSIS;
  } else if (name == L"itemshowhtml") {
    info->bShowHtml = ParseBool(value);
  } else {
    return false;
  }
  return true;
}

}  // namespace ui

// ---- CListUI ----

CListUI::CListUI() = default;

CListUI::~CListUI() = default;

const wchar_t* CListUI::GetClass() const {
  return L"ListUI";
}

// The two names return different base pointers of the same object, so callers must cast the result
// to the type they asked for.
void* CListUI::GetInterface(const CDuiString& name) {
  if (name == L"List")
    return this;
  if (name == L"ListOwner")
    return static_cast<IListOwnerUI*>(this);
  return CVerticalLayoutUI::GetInterface(name);
}

UINT CListUI::GetControlFlags() const {
  return UIFLAG_TABSTOP;
}

bool CListUI::Add(CControlUI* control) {
  return AddAt(control, GetListItemCount());
}

bool CListUI::AddAt(CControlUI* control, int index) {
  if (!control)
    return false;
  // A header goes in as child 0 whatever the index, replacing any previous header. It takes the
  // hidden state set earlier by the "header" attribute.
  if (control->GetInterface(L"ListHeader")) {
    if (header_)
      CVerticalLayoutUI::RemoveAt(GetItemIndex(header_));
    header_ = static_cast<CListHeaderUI*>(control);
    if (!header_visible_)
      header_->SetVisible(false);
    return CVerticalLayoutUI::AddAt(control, 0);
  }
  // index counts items and may equal the count to append; with a header, item 2 goes in at child
  // 3.
  if (index < 0 || index > GetListItemCount())
    return false;
  if (!CVerticalLayoutUI::AddAt(control, index + (header_ ? 1 : 0)))
    return false;
  ReindexItems();
  return true;
}

bool CListUI::Remove(CControlUI* control, bool do_not_destroy) {
  if (!control || GetItemIndex(control) < 0)
    return false;
  if (control == header_)
    header_ = nullptr;
  // Detaching first means a control kept alive by do_not_destroy no longer points at this list.
  if (auto* item = static_cast<IListItemUI*>(control->GetInterface(L"ListItem")))
    item->SetOwner(nullptr);
  // The layout's Remove would come back to RemoveAt, which counts items.
  if (!CVerticalLayoutUI::RemoveAt(GetItemIndex(control), do_not_destroy))
    return false;
  // Reindexing renumbers the later items. If the removed item was the selected one, the selection
  // is dropped unless another item is still marked.
  ReindexItems();
  return true;
}

bool CListUI::RemoveAt(int index, bool do_not_destroy) {
  CControlUI* item = GetListItemAt(index);
  return item && Remove(item, do_not_destroy);
}

void CListUI::RemoveAll() {
  // The items go; the header stays.
  for (int i = GetCount() - 1; i >= (header_ ? 1 : 0); --i)
    CVerticalLayoutUI::RemoveAt(i);
  // The layout removes the items directly, bypassing ReindexItems, so the selection is cleared
  // here.
  cur_sel_ = -1;
}

int CListUI::GetListItemCount() const {
  return GetCount() - (header_ ? 1 : 0);
}

CControlUI* CListUI::GetListItemAt(int index) const {
  if (index < 0 || index >= GetListItemCount())
    return nullptr;
  return GetItemAt(index + (header_ ? 1 : 0));
}

bool CListUI::SelectItem(int index, bool take_focus, bool send_notify) {
  // -1 clears the selection; a disabled item is refused before the focus changes.
  if (index < -1 || index >= GetListItemCount())
    return false;
  if (index >= 0 && !GetListItemAt(index)->IsEnabled())
    return false;
  if (take_focus && manager_)
    manager_->SetFocus(this);
  if (index == cur_sel_)
    return true;
  const int old = cur_sel_;
  // cur_sel_ changes before the items are told, so an item whose Select calls back into SelectItem
  // meets index == cur_sel_ and returns. Items are marked without notifying, which leaves the
  // single notification below.
  cur_sel_ = index;
  if (auto* item = static_cast<IListItemUI*>(
          old >= 0 ? GetListItemAt(old)->GetInterface(L"ListItem") : nullptr)) {
    item->Select(false, false);
  }
  if (auto* item = static_cast<IListItemUI*>(
          index >= 0 ? GetListItemAt(index)->GetInterface(L"ListItem") : nullptr)) {
    item->Select(true, false);
  }
  if (send_notify && manager_)
    manager_->SendNotify(this, DUI_MSGTYPE_ITEMSELECT, index, old);
  return true;
}

void CListUI::DoEvent(TEventUI& event) {
  if (event.Type == UIEVENT_KEYDOWN && IsEnabled()) {
    // The next enabled item in the key's direction; disabled ones are
    // stepped over.
    const int count = GetListItemCount();
    // Other keys get step 0 and fall through to the layout. With five items, the fourth disabled
    // and cur_sel_ at 2, Down starts at 3, skips it and selects 4; from cur_sel_ -1, Up starts at
    // -2 and selects nothing.
    const std::pair<int, int> from_and_step =
        event.chKey == VK_UP     ? std::pair(cur_sel_ - 1, -1)
        : event.chKey == VK_DOWN ? std::pair(cur_sel_ + 1, 1)
        : event.chKey == VK_HOME ? std::pair(0, 1)
        : event.chKey == VK_END  ? std::pair(count - 1, -1)
                                 : std::pair(0, 0);
    const auto [from, step] = from_and_step;
    if (step != 0) {
      for (int i = from; i >= 0 && i < count; i += step) {
        if (GetListItemAt(i)->IsEnabled()) {
          SelectItem(i, true);
          break;
        }
      }
      // The key is consumed even when no enabled item was found.
      return;
    }
  }
  CVerticalLayoutUI::DoEvent(event);
}

void CListUI::SetAttribute(const CDuiString& name, const CDuiString& value) {
  if (ui::SetListInfoAttribute(&list_info_, name, value)) {
    Invalidate();
  } else if (name == L"header") {
    header_visible_ = !ui::EqualsNoCase(value, L"hidden");
    if (header_)
      header_->SetVisible(header_visible_);
  } else {
    CVerticalLayoutUI::SetAttribute(name, value);
  }
}

void CListUI::ReindexItems() {
  int index = 0;
  int selected = -1;
  // Children without the ListItem interface are skipped and take no index, so indices count items
  // only.
  for (CControlUI* control : items_) {
    auto* item = static_cast<IListItemUI*>(control->GetInterface(L"ListItem"));
    if (!item)
      continue;
    item->SetIndex(index);
    item->SetOwner(this);
    if (item->IsSelected()) {
      // One selection: the first item marked keeps it.
      if (selected == -1)
        selected = index;
      else
        item->Select(false, false);
    }
    ++index;
  }
  cur_sel_ = selected;
}

// ---- CListExUI ----

const wchar_t* CListExUI::GetClass() const {
  return L"ListExUI";
}

void* CListExUI::GetInterface(const CDuiString& name) {
  if (name == L"ListEx")
    return this;
  return CListUI::GetInterface(name);
}

// ---- CListHeaderUI ----

CListHeaderUI::CListHeaderUI() = default;

CListHeaderUI::~CListHeaderUI() = default;

const wchar_t* CListHeaderUI::GetClass() const {
  return L"ListHeaderUI";
}

void* CListHeaderUI::GetInterface(const CDuiString& name) {
  if (name == L"ListHeader")
    return this;
  return CHorizontalLayoutUI::GetInterface(name);
}

SIZE CListHeaderUI::EstimateSize(SIZE available) {
  SIZE size = CHorizontalLayoutUI::EstimateSize(available);
  // When the layout gives height 0, the default font's height plus ScaleValue(8) is used, e.g. a
  // 16-pixel font and a ScaleValue(8) of 8 give 24; without a font only the padding remains.
  if (size.cy == 0 && manager_) {
    const TFontInfo* font = manager_->GetDefaultFontInfo();
    size.cy = (font ? font->tm.tmHeight : 0) + ScaleValue(8);
  }
  return size;
}
