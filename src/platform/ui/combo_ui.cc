/*
 * A drop-down choice whose children are the list items. Closed, the combo paints and hit-tests
 * only itself. OpenDropBox hands the items to CComboDropUI, places that list in the window and
 * registers it as an overlay and message filter. CloseDropBox removes the overlay, takes the items
 * back without destroying them and reattaches them to the combo. cur_sel_ is kept matched to the
 * items' selected flags by ReindexItems and SelectItem. Every change that could leave the list
 * stale or holding items (adding, removing, moving, hiding, disabling, changing manager,
 * destruction) closes it first.
 */
#include "platform/ui/combo_ui.h"

#include <algorithm>
#include <limits>

#include "platform/ui/attribute_util.h"
#include "platform/ui/dpi.h"
#include "platform/ui/notify_pump.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/render_engine.h"
#include "platform/ui/ui_messages.h"
#include "platform/ui/vertical_layout_ui.h"

// ---- the open list ----

// The container of the open list: an overlay of the paint manager without a
// parent (its painting is not clipped to the combo) that holds the combo's
// items while open, without owning them. It scrolls as any container with a
// vertical scroll bar (wheel, bar, paging keys) and, as the overlay's input
// filter, sees the window's messages first: a press outside closes the
// list, the keys move the marked (hot) item, Return picks it, Esc closes.
class CComboDropUI : public CVerticalLayoutUI, public IMessageFilterUI {
 public:
  // owner_ is the combo that holds this list through drop_, so it outlives the list.
  explicit CComboDropUI(CComboUI* owner) : owner_(owner) {
    // The list only borrows the combo's items, and the combo controls its lifetime.
    SetAutoDestroy(false);
    SetDelayedDestroy(false);
    SetBkColor(0xFFFFFFFF);
    SetBorderColor(0xFFC6C7D2);
    SetBorderSize(1);
    // Vertical scroll bar only.
    EnableScrollBar(true, false);
  }

  const wchar_t* GetClass() const override { return L"ComboDropUI"; }

  // The height the items need, without the inset.
  int ContentHeight() {
    const RECT inset = GetInset();
    // Width available to the items, clamped at 0. For example, width 120 with a 1-pixel inset on
    // each side gives 118.
    const int width = rc_item_.right - rc_item_.left - inset.left - inset.right;
    // The height passed in is large, so the estimate reports what the items need, not what is
    // available.
    return EstimateLinear(SIZE{std::max(0, width), std::numeric_limits<int>::max() / 4}, true).cy;
  }

  void EnsureItemVisible(int index) { EnsureVisible(GetItemAt(index)); }

  // A press between the items hits the list itself; items scrolled out of
  // the view are not hit.
  CControlUI* FindControl(FINDCONTROLPROC proc, void* data, UINT flags) override {
    // The scroll bar is tested first, because the view-rect test below would otherwise answer the
    // list itself for a press on the bar.
    if ((flags & UIFIND_HITTEST) != 0 && IsVScrollBarEnabled() &&
        GetVerticalScrollBar()->IsVisible() &&
        CDuiRect(GetVerticalScrollBar()->GetPos()).IsPtIn(*static_cast<const POINT*>(data))) {
      return CVerticalLayoutUI::FindControl(proc, data, flags);
    }
    if ((flags & UIFIND_HITTEST) != 0 &&
        !CDuiRect(GetViewRect()).IsPtIn(*static_cast<const POINT*>(data))) {
      // A point outside the view returns the list itself at most, never an item scrolled out of
      // sight.
      return CControlUI::FindControl(proc, data, flags);
    }
    return CVerticalLayoutUI::FindControl(proc, data, flags);
  }

  void DoEvent(TEventUI& event) override {
    // The keys come through MessageHandler; the rest (the wheel, the
    // pointer's state) is the container's.
    if (event.Type != UIEVENT_KEYDOWN)
      CVerticalLayoutUI::DoEvent(event);
  }

  LRESULT MessageHandler(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override {
    switch (msg) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDOWN:
      case WM_MOUSEWHEEL: {
        const POINT pt{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        // A press or wheel inside the list is left for normal handling.
        if (!CDuiRect(rc_item_).IsPtIn(pt)) {
          handled = true;  // the press (or wheel) only closes the list
          owner_->CloseDropBox();
        }
        break;
      }
      case WM_KEYDOWN:
        // Tab is not marked handled, so after OnKey closes the list the window still moves the
        // focus.
        handled = wparam != VK_TAB;
        OnKey(wparam);
        break;
      case WM_KILLFOCUS:
      case WM_SIZE:
      case WM_CANCELMODE:
        // handled stays false, so the window still processes these messages after the list closes.
        owner_->CloseDropBox();
        break;
      default:
        break;
    }
    return 0;
  }

 private:
  int LineHeight() {
    CControlUI* first = GetItemAt(0);
    // Uses the first item's height, 20 with no items, never less than 1 so the page size in OnKey
    // never divides by zero.
    return std::max(1, first ? first->GetHeight() : 20);
  }

  // The marked item: the one the pointer or the keys made hot.
  int HotIndex() const {
    // -1 means no item is hot.
    for (int i = 0; i < GetCount(); ++i) {
      if ((items_[i]->GetButtonState() & UISTATE_HOT) != 0)
        return i;
    }
    return -1;
  }

  void MarkHot(int index) {
    for (int i = 0; i < GetCount(); ++i) {
      TEventUI event;
      event.Type = i == index ? UIEVENT_MOUSEENTER : UIEVENT_MOUSELEAVE;
      event.pSender = items_[i];
      // Leave events go only to items that are hot, so only the target and the previous hot item
      // get an event.
      if (i == index || (items_[i]->GetButtonState() & UISTATE_HOT) != 0)
        items_[i]->Event(event);
    }
    EnsureItemVisible(index);
  }

  void OnKey(WPARAM key) {
    const int hot = HotIndex();
    // With nothing marked yet, the first key moves from the selected item.
    const int from = hot >= 0 ? hot : owner_->GetCurSel();
    const int count = GetCount();
    const RECT inner = GetInnerRect();
    // Whole lines that fit, minus one. For example, an inner height of 150 with 20-pixel lines
    // gives 7 - 1 = 6.
    const int page = std::max(1, (inner.bottom - inner.top) / LineHeight() - 1);
    switch (key) {
      case VK_ESCAPE:
      case VK_TAB:
        owner_->CloseDropBox();
        return;
      case VK_RETURN:
        if (hot >= 0)
          owner_->SelectItem(hot, true);
        else
          owner_->CloseDropBox();
        return;
      case VK_UP:
        MarkHot(owner_->NextEnabledItem(from, -1));
        return;
      case VK_DOWN:
        MarkHot(owner_->NextEnabledItem(from, 1));
        return;
      case VK_PRIOR:
        // NextEnabledItem checks from one step past its start, hence the +1. From 10 with a page
        // of 6 the start is 5, so item 4 is checked first; from 3 the start is 1, so item 0 is
        // checked first.
        MarkHot(owner_->NextEnabledItem(std::max(0, from - page) + 1, -1));
        return;
      case VK_NEXT:
        // The mirror of PageUp. From 10 with a page of 6 and 30 items the start is 15, so item 16
        // is checked first.
        MarkHot(owner_->NextEnabledItem(std::min(count - 1, from + page) - 1, 1));
        return;
      case VK_HOME:
        // Starting at -1 checks item 0 first; with no enabled item the result is -1.
        MarkHot(owner_->NextEnabledItem(-1, 1));
        return;
      case VK_END:
        // Starting at count checks the last item first.
        MarkHot(owner_->NextEnabledItem(count, -1));
        return;
      default:
        return;
    }
  }

  CComboUI* owner_;
};

// ---- CComboUI ----

CComboUI::CComboUI() : drop_(std::make_unique<CComboDropUI>(this)) {}

CComboUI::~CComboUI() {
  // Closing before the reset takes the items back and removes the overlay while the list still
  // exists.
  CloseDropBox();
  drop_.reset();
}

const wchar_t* CComboUI::GetClass() const {
  return L"ComboUI";
}

void* CComboUI::GetInterface(const CDuiString& name) {
  if (name == L"Combo")
    return this;
  if (name == L"ListOwner")
    return static_cast<IListOwnerUI*>(this);
  return CContainerUI::GetInterface(name);
}

UINT CComboUI::GetControlFlags() const {
  return UIFLAG_TABSTOP | (IsEnabled() ? UIFLAG_SETCURSOR : 0);
}

bool CComboUI::Activate() {
  if (!CContainerUI::Activate())
    return false;
  if (dropped_)
    CloseDropBox();
  else
    OpenDropBox();
  return true;
}

CDuiString CComboUI::GetText() const {
  // With no selection cur_sel_ is -1 and the text is empty.
  const CControlUI* item = GetItemAt(cur_sel_);
  return item ? item->GetText() : CDuiString();
}

// ---- items ----

IListItemUI* CComboUI::ListItemAt(int index) const {
  CControlUI* control = GetItemAt(index);
  // Children that are not list items give null and are skipped by selection and key moves.
  return control ? static_cast<IListItemUI*>(control->GetInterface(L"ListItem")) : nullptr;
}

void CComboUI::ReindexItems() {
  // The selection stays on the item marked selected (the first, if several).
  int selected = -1;
  for (int i = 0; i < GetCount(); ++i) {
    IListItemUI* item = ListItemAt(i);
    if (!item)
      continue;
    // Each list item is told its new index and its owner, so indexes follow every insertion and
    // removal.
    item->SetIndex(i);
    item->SetOwner(this);
    if (item->IsSelected()) {
      // Extra selected items are deselected without notifying anyone. For example, with items 1
      // and 3 marked, cur_sel_ becomes 1 and item 3 is cleared.
      if (selected < 0)
        selected = i;
      else
        item->Select(false, false);
    }
  }
  cur_sel_ = selected;
  Invalidate();
}

bool CComboUI::Add(CControlUI* control) {
  return AddAt(control, GetCount());
}

bool CComboUI::AddAt(CControlUI* control, int index) {
  // The list is rebuilt from the items when it opens next.
  CloseDropBox();
  if (!CContainerUI::AddAt(control, index))
    return false;
  ReindexItems();
  return true;
}

bool CComboUI::Remove(CControlUI* control, bool do_not_destroy) {
  return RemoveAt(GetItemIndex(control), do_not_destroy);
}

bool CComboUI::RemoveAt(int index, bool do_not_destroy) {
  CloseDropBox();
  CControlUI* control = GetItemAt(index);
  if (!control)
    return false;
  if (IListItemUI* item = ListItemAt(index)) {
    // The item is deselected and detached before removal, so an item kept alive by do_not_destroy
    // no longer points at the combo.
    item->Select(false, false);
    item->SetOwner(nullptr);
  }
  if (!CContainerUI::RemoveAt(index, do_not_destroy))
    return false;
  ReindexItems();
  return true;
}

void CComboUI::RemoveAll() {
  CloseDropBox();
  CContainerUI::RemoveAll();
  // Clears the selection directly; no "itemselect" is sent.
  cur_sel_ = -1;
  Invalidate();
}

int CComboUI::NextEnabledItem(int from, int step) const {
  // Skips non-list and disabled items.
  for (int i = from + step; i >= 0 && i < GetCount(); i += step) {
    if (ListItemAt(i) && GetItemAt(i)->IsEnabled())
      return i;
  }
  // Without a candidate the position stays put. For example, Down at the last enabled item returns
  // that item; an out-of-range start gives -1.
  return from >= 0 && from < GetCount() ? from : -1;
}

bool CComboUI::SelectItem(int index, bool take_focus, bool send_notify) {
  // -1 is accepted and clears the selection.
  if (index < -1 || index >= GetCount())
    return false;
  IListItemUI* item = index >= 0 ? ListItemAt(index) : nullptr;
  if (index >= 0 && (!item || !GetItemAt(index)->IsEnabled()))
    return false;
  if (take_focus && manager_)
    manager_->SetFocus(this);
  // The list closes even when the selection does not change.
  CloseDropBox();
  // Picking the current item again succeeds silently.
  if (index == cur_sel_)
    return true;
  const int old = cur_sel_;
  cur_sel_ = index;
  // For an old value of -1 ListItemAt gives null and nothing is deselected.
  if (IListItemUI* old_item = ListItemAt(old))
    old_item->Select(false, false);
  if (item)
    item->Select(true, false);
  Invalidate();
  if (send_notify && manager_)
    manager_->SendNotify(this, DUI_MSGTYPE_ITEMSELECT, index, old);
  return true;
}

void CComboUI::DoEvent(TEventUI& event) {
  if (IsEnabled()) {
    // Keys are handled here only while closed; while open, the list's message filter handles them.
    if (event.Type == UIEVENT_KEYDOWN && !dropped_) {
      const wchar_t key = event.chKey;
      // -2 means the key is not one handled here; -1 means a handled key found no target.
      int target = -2;
      if (key == VK_UP)
        target = NextEnabledItem(cur_sel_, -1);
      else if (key == VK_DOWN)
        target = NextEnabledItem(cur_sel_, 1);
      else if (key == VK_HOME)
        target = NextEnabledItem(-1, 1);
      else if (key == VK_END)
        target = NextEnabledItem(GetCount(), -1);
      if (target != -2) {
        if (target >= 0)
          SelectItem(target);
        // Handled keys do not reach the container.
        return;
      }
    } else if (event.Type == UIEVENT_SCROLLWHEEL && scroll_select_ && !dropped_) {
      const int delta = GET_WHEEL_DELTA_WPARAM(event.wParam);
      if (delta != 0) {
        // A positive delta (wheel away from the user) moves to the previous item.
        const int target = NextEnabledItem(cur_sel_, delta > 0 ? -1 : 1);
        if (target >= 0)
          SelectItem(target);
      }
      // Returns even for a zero delta, so the wheel never reaches the parents while scrollselect
      // is on.
      return;
    }
  }
  CContainerUI::DoEvent(event);
}

// ---- the list ----

CContainerUI* CComboUI::GetDropBox() const {
  return drop_.get();
}

void CComboUI::SetDropBoxSize(SIZE size) {
  drop_size_ = size;
}

void CComboUI::OpenDropBox() {
  if (dropped_ || !manager_ || !IsVisible() || !IsEnabled())
    return;
  // Sent before dropped_ is set and before the items move into the list.
  manager_->SendNotify(this, DUI_MSGTYPE_PREDROPDOWN);
  dropped_ = true;
  drop_->SetManager(manager_, nullptr, true);
  // The items stay in the combo's items_ while the list also holds them.
  for (CControlUI* item : items_)
    drop_->Add(item);

  // Below the combo, or above it when only there it fits; as wide as
  // "dropboxsize" says (else the combo) and as high as the items need, at
  // most its height; inside the window.
  const CDPI* dpi = manager_->GetDPIObj();
  const SIZE client = manager_->GetClientSize();
  const RECT inset = drop_->GetInset();
  const int width = drop_size_.cx > 0 ? dpi->Scale(drop_size_.cx) : GetWidth();
  // A zero-height first placement gives the list its width, which ContentHeight reads from
  // rc_item_.
  drop_->SetPos(RECT{rc_item_.left, rc_item_.bottom, rc_item_.left + width, rc_item_.bottom},
                false);
  int height = drop_->ContentHeight() + inset.top + inset.bottom;
  if (drop_size_.cy > 0)
    height = std::min(height, dpi->Scale(drop_size_.cy));
  const int room_below = client.cy - rc_item_.bottom;
  const int room_above = rc_item_.top;
  RECT rc{rc_item_.left, rc_item_.bottom, rc_item_.left + width, rc_item_.bottom + height};
  // The list moves above only when it does not fit below and there is more room above. For
  // example, with a client height of 600, a combo from 520 to 550 and a height of 200: 50 below,
  // 520 above, so the list spans 320..520.
  if (height > room_below && room_above > room_below) {
    height = std::min(height, room_above);
    rc.top = rc_item_.top - height;
    rc.bottom = rc_item_.top;
  } else {
    // Clamped to the room below, and to 0 when the combo already reaches past the window.
    rc.bottom = rc.top + std::min(height, std::max(0, room_below));
  }
  if (rc.right > client.cx) {
    // Shifts left by the overflow but no further than x = 0. For example, width 200 at left 500 in
    // a 600-wide client lands at 400..600.
    const int shift = std::min<int>(rc.right - client.cx, rc.left);
    rc.left -= shift;
    rc.right -= shift;
  }
  drop_->SetScrollPos(SIZE{0, 0});
  // The scroll is reset before the final placement so an old offset is not carried over.
  drop_->SetPos(rc, false);
  drop_->EnsureItemVisible(cur_sel_);
  // The list is both the overlay and its own message filter.
  manager_->AddOverlay(drop_.get(), drop_.get());
  // The pushed bit stays on while open, so the pushed image shows.
  button_state_ |= UISTATE_PUSHED;
  Invalidate();
  manager_->SendNotify(this, DUI_MSGTYPE_DROPDOWN);
}

void CComboUI::CloseDropBox() {
  if (!dropped_)
    return;
  // Cleared first so that any nested call returns at the guard.
  dropped_ = false;
  if (manager_)
    manager_->RemoveOverlay(drop_.get());
  while (drop_->GetCount() > 0)
    drop_->RemoveAt(drop_->GetCount() - 1, true);
  for (CControlUI* item : items_) {
    // The items get the combo back as parent; init is false.
    item->SetManager(manager_, this, false);
    ResetInputState(item);
  }
  button_state_ &= ~UISTATE_PUSHED;
  Invalidate();
}

// ---- look of the closed control ----

void CComboUI::SetTextColor(DWORD color) {
  text_color_ = color;
  Invalidate();
}

void CComboUI::SetFont(int id) {
  font_ = id;
  Invalidate();
}

RECT CComboUI::GetTextPadding() const {
  // Stored at 100 % and scaled on each read.
  return ScaleValue(rc_text_padding_);
}

void CComboUI::SetTextPadding(RECT padding) {
  rc_text_padding_ = padding;
  Invalidate();
}

// ---- control overrides ----

void CComboUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init) {
  CloseDropBox();
  CContainerUI::SetManager(manager, parent, init);
}

void CComboUI::SetPos(RECT rc, bool need_invalidate) {
  // The items are placed by the open list, not here; a list left where the
  // combo was is closed.
  const RECT old = rc_item_;
  CControlUI::SetPos(rc, need_invalidate);
  // Closes only when the position actually changed.
  if (!(old == rc_item_))
    CloseDropBox();
}

void CComboUI::Move(SIZE offset, bool need_invalidate) {
  CControlUI::Move(offset, need_invalidate);
  if (offset.cx != 0 || offset.cy != 0)
    CloseDropBox();
}

SIZE CComboUI::EstimateSize(SIZE available) {
  // The combo's own size only; the items do not count.
  return CControlUI::EstimateSize(available);
}

CControlUI* CComboUI::FindControl(FINDCONTROLPROC proc, void* data, UINT flags) {
  // Hit tests see the closed control only; name and class lookups reach the
  // items.
  if ((flags & UIFIND_HITTEST) != 0)
    return CControlUI::FindControl(proc, data, flags);
  return CContainerUI::FindControl(proc, data, flags);
}

void CComboUI::SetVisible(bool visible) {
  if (!visible)
    CloseDropBox();
  CContainerUI::SetVisible(visible);
}

void CComboUI::SetInternVisible(bool visible) {
  if (!visible)
    CloseDropBox();
  CContainerUI::SetInternVisible(visible);
}

void CComboUI::SetEnabled(bool enabled) {
  if (!enabled)
    CloseDropBox();
  CContainerUI::SetEnabled(enabled);
}

void CComboUI::SetAttribute(const CDuiString& name, const CDuiString& value) {
  // Item attributes are tried first; the list is repainted since it uses them.
  if (ui::SetListInfoAttribute(&list_info_, name, value)) {
    drop_->Invalidate();
  } else if (name == L"dropbox") {
    drop_->ApplyAttributeList(value);
  } else if (name == L"dropboxinset") {
    drop_->SetInset(ui::ParseRect(value));
  } else if (name == L"dropboxsize") {
    SetDropBoxSize(ui::ParseSize(value));
  } else if (name == L"scrollselect") {
    SetScrollSelect(ui::ParseBool(value));
  } else if (name == L"normalimage") {
    normal_image_ = value;
    Invalidate();
  } else if (name == L"hotimage") {
    hot_image_ = value;
    Invalidate();
  } else if (name == L"pushedimage") {
    pushed_image_ = value;
    Invalidate();
  } else if (name == L"focusedimage") {
    focused_image_ = value;
    Invalidate();
  } else if (name == L"disabledimage") {
    disabled_image_ = value;
    Invalidate();
  } else if (name == L"textcolor") {
    SetTextColor(CRenderEngine::ParseColor(value));
  } else if (name == L"disabledtextcolor") {
    disabled_text_color_ = CRenderEngine::ParseColor(value);
    Invalidate();
  } else if (name == L"font") {
    SetFont(ui::ParseInt(value));
  } else if (name == L"textpadding") {
    SetTextPadding(ui::ParseRect(value));
  } else if (name == L"align") {
    // Anything other than "center" or "right" leaves left alignment, since DT_LEFT is 0.
    text_style_ &= ~(DT_LEFT | DT_CENTER | DT_RIGHT);
    if (ui::EqualsNoCase(value, L"center"))
      text_style_ |= DT_CENTER;
    else if (ui::EqualsNoCase(value, L"right"))
      text_style_ |= DT_RIGHT;
    Invalidate();
  } else if (name == L"valign") {
    text_style_ &= ~(DT_TOP | DT_VCENTER | DT_BOTTOM);
    if (ui::EqualsNoCase(value, L"top"))
      text_style_ |= DT_TOP;
    else if (ui::EqualsNoCase(value, L"bottom"))
      text_style_ |= DT_BOTTOM;
    else
      text_style_ |= DT_VCENTER;
    Invalidate();
  } else if (name == L"endellipsis") {
    // The ellipsis flag is set or cleared as ParseBool decides.
    text_style_ = ui::ParseBool(value) ? text_style_ | DT_END_ELLIPSIS
                                       : text_style_ & ~DT_END_ELLIPSIS;
    Invalidate();
  } else {
    CContainerUI::SetAttribute(name, value);
  }
}

bool CComboUI::DoPaint(HDC hdc, const RECT& paint, CControlUI* stop_control) {
  // Skips the container's painting, so the items never draw inside the closed control.
  return CControlUI::DoPaint(hdc, paint, stop_control);
}

const CDuiString& CComboUI::GetStateImage() const {
  const UINT state = GetButtonState();
  const CDuiString* image = &normal_image_;
  // Only the highest-priority set state is looked at. An empty image there falls back to normal,
  // not to the next state: hot and focused with no hot image gives normal.
  if ((state & UISTATE_DISABLED) != 0)
    image = &disabled_image_;
  else if ((state & UISTATE_PUSHED) != 0)
    image = &pushed_image_;
  else if ((state & UISTATE_HOT) != 0)
    image = &hot_image_;
  else if ((state & UISTATE_FOCUSED) != 0)
    image = &focused_image_;
  return image->empty() ? normal_image_ : *image;
}

void CComboUI::PaintStatusImage(HDC hdc) {
  const CDuiString& image = GetStateImage();
  if (!image.empty())
    DrawImage(hdc, image);
}

void CComboUI::PaintText(HDC hdc) {
  const CDuiString text = GetText();
  // Nothing is drawn without text or a manager.
  if (text.empty() || !manager_)
    return;
  // A colour of 0 means the manager's default colour, for enabled and disabled text alike.
  DWORD color = text_color_ != 0 ? text_color_ : manager_->GetDefaultFontColor();
  if (!IsEnabled())
    color = disabled_text_color_ != 0 ? disabled_text_color_ : manager_->GetDefaultDisabledColor();
  const RECT padding = GetTextPadding();
  // The text rectangle is the control inset by the scaled padding.
  RECT rc{rc_item_.left + padding.left, rc_item_.top + padding.top,
          rc_item_.right - padding.right, rc_item_.bottom - padding.bottom};
  // DT_NOPREFIX keeps '&' literal in item text.
  CRenderEngine::DrawText(hdc, manager_, rc, text, GetAdjustColor(color), font_,
                          text_style_ | DT_NOPREFIX);
}

// ---- CComboBoxUI ----

const wchar_t* CComboBoxUI::GetClass() const {
  return L"ComboBoxUI";
}

void* CComboBoxUI::GetInterface(const CDuiString& name) {
  if (name == L"ComboBox")
    return this;
  return CComboUI::GetInterface(name);
}

void CComboBoxUI::SetAttribute(const CDuiString& name, const CDuiString& value) {
  if (name == L"arrowimage") {
    arrow_image_ = value;
    Invalidate();
  } else {
    CComboUI::SetAttribute(name, value);
  }
}

void CComboBoxUI::PaintStatusImage(HDC hdc) {
  if (!normal_image_.empty())
    DrawImage(hdc, normal_image_);
  const CDuiString& state_image = GetStateImage();
  // The address check stops the normal image from being drawn twice when GetStateImage fell back
  // to it.
  if (&state_image != &normal_image_ && !state_image.empty())
    DrawImage(hdc, state_image);
  if (arrow_image_.empty() || !manager_)
    return;
  // The dest of a modifier is relative to the control at 100 %.
  const CDPI* dpi = manager_->GetDPIObj();
  // Converted back to 100 %, because a modifier's dest is read at that scale.
  const int width = dpi->ScaleBack(GetWidth());
  const int height = dpi->ScaleBack(GetHeight());
  // A square at the right end. For example, width 120 and height 24 give dest='96,0,120,24'.
  const std::wstring dest = L"dest='" + std::to_wstring(std::max(0, width - height)) + L",0," +
                            std::to_wstring(width) + L"," + std::to_wstring(height) + L"'";
  // An image string that names its own dest keeps it.
  DrawImage(hdc, arrow_image_, arrow_image_.find(L"dest=") == CDuiString::npos ? dest : L"");
}
