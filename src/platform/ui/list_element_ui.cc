// The items of lists (declared in list_ui.h): the shared item behaviour
// CListElementUI<T> and the label and container items built on it.

#include "platform/ui/attribute_util.h"
#include "platform/ui/font_info.h"
#include "platform/ui/list_ui.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/render_engine.h"

// ---- CListElementUI<T> ----

template <class T>
CListElementUI<T>::CListElementUI() = default;

template <class T>
CListElementUI<T>::~CListElementUI() = default;

template <class T>
void* CListElementUI<T>::GetInterface(const CDuiString& name) {
  // Returns the IListItemUI base pointer, so callers casting the void* to IListItemUI get the
  // right subobject.
  if (name == L"ListItem")
    return static_cast<IListItemUI*>(this);
  return T::GetInterface(name);
}

template <class T>
void CListElementUI<T>::SetOwner(CControlUI* owner) {
  // The owner is found through its "ListOwner" interface; a control without one leaves the item
  // with no owner.
  owner_ = owner ? static_cast<IListOwnerUI*>(owner->GetInterface(L"ListOwner")) : nullptr;
}

template <class T>
bool CListElementUI<T>::Select(bool select, bool send_notify) {
  // A disabled item refuses selection and returns false, but can still be deselected.
  if (select && !this->IsEnabled())
    return false;
  // No change gives true, with no repaint and no call to the owner.
  if (select == selected_)
    return true;
  selected_ = select;
  this->Invalidate();
  // Calls the owner only when its selection differs. selected_ is already set, so an owner that
  // selects this item back returns at the check above.
  if (select && owner_ && owner_->GetCurSel() != index_)
    owner_->SelectItem(index_, false, send_notify);
  return true;
}

template <class T>
void CListElementUI<T>::DoEvent(TEventUI& event) {
  CPaintManagerUI* manager = this->GetManager();
  switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
      // The owner does the selecting when there is one, with notification; without one the item
      // selects itself. ITEMCLICK is sent after the selection.
      if (this->IsEnabled()) {
        if (owner_)
          owner_->SelectItem(index_, true);
        else
          Select(true);
        if (manager)
          manager->SendNotify(this, DUI_MSGTYPE_ITEMCLICK);
      }
      return;
    case UIEVENT_DBLCLICK:
      if (this->IsEnabled() && manager)
        manager->SendNotify(this, DUI_MSGTYPE_ITEMACTIVATE);
      return;
    case UIEVENT_KEYDOWN:
      // Keys are handed to the owner instead of the base class; without an owner the base gets
      // them.
      if (owner_) {
        owner_->DoEvent(event);
        return;
      }
      break;
    default:
      break;
  }
  // Every event not returned above reaches the base class.
  T::DoEvent(event);
}

template <class T>
void CListElementUI<T>::SetAttribute(const CDuiString& name, const CDuiString& value) {
  // Selection set from an attribute sends no notification.
  if (name == L"selected")
    Select(ui::ParseBool(value), false);
  else
    T::SetAttribute(name, value);
}

template <class T>
void CListElementUI<T>::PaintBkColor(HDC hdc) {
  // The state colour of the owner's look wins over the item's own
  // background, which wins over the owner's plain item colour.
  const TListInfoUI* info = owner_ ? owner_->GetListInfo() : nullptr;
  const UINT state = this->GetButtonState();
  DWORD color = 0;
  if (info) {
    if (state & UISTATE_DISABLED)
      color = info->dwDisabledBkColor;
    else if (selected_)
      color = info->dwSelectedBkColor;
    else if (state & UISTATE_HOT)
      color = info->dwHotBkColor;
  }
  if (color != 0)
    CRenderEngine::DrawColor(hdc, this->rc_paint_, this->GetAdjustColor(color));
  else if (this->GetBkColor() != 0)
    T::PaintBkColor(hdc);
  else if (info && info->dwBkColor != 0)
    CRenderEngine::DrawColor(hdc, this->rc_paint_, this->GetAdjustColor(info->dwBkColor));
  // A one-pixel line along the item's bottom edge, inside the item rectangle.
  if (info && info->dwLineColor != 0) {
    const RECT& rc = this->rc_item_;
    CRenderEngine::DrawColor(hdc, RECT{rc.left, rc.bottom - 1, rc.right, rc.bottom},
                             this->GetAdjustColor(info->dwLineColor));
  }
}

// The template members are defined only in this file, so these two instantiations are the ones
// other files can link against.
template class CListElementUI<CControlUI>;
template class CListElementUI<CHorizontalLayoutUI>;

// ---- CListLabelElementUI ----

CListLabelElementUI::CListLabelElementUI() = default;

CListLabelElementUI::~CListLabelElementUI() = default;

const wchar_t* CListLabelElementUI::GetClass() const {
  return L"ListLabelElementUI";
}

void* CListLabelElementUI::GetInterface(const CDuiString& name) {
  if (name == L"ListLabelElement" || name == L"ListElement")
    return this;
  return CListElementUI<CControlUI>::GetInterface(name);
}

SIZE CListLabelElementUI::EstimateSize(SIZE available) {
  SIZE size = CListElementUI<CControlUI>::EstimateSize(available);
  // A fixed height or no manager is returned as it is; otherwise the height is one line of the
  // list font plus the vertical text padding.
  if (size.cy != 0 || !manager_)
    return size;
  const TListInfoUI* info = owner_ ? owner_->GetListInfo() : nullptr;
  const TFontInfo* font = manager_->GetFontInfo(info ? info->nFont : -1);
  const RECT padding = info ? ScaleValue(info->rcTextPadding) : RECT{};
  size.cy = (font ? font->tm.tmHeight : 0) + padding.top + padding.bottom;
  return size;
}

void CListLabelElementUI::PaintText(HDC hdc) {
  if (text_.empty() || !manager_)
    return;
  // Used when there is no owner; info refers either to it or to the owner's list info.
  const TListInfoUI default_info;
  const TListInfoUI& info = owner_ ? *owner_->GetListInfo() : default_info;
  const UINT state = GetButtonState();
  DWORD color = info.dwTextColor;
  // Disabled falls back to the manager's disabled colour. Selected and hot override only when set,
  // and a remaining 0 becomes the default font colour.
  if (state & UISTATE_DISABLED)
    color = info.dwDisabledTextColor ? info.dwDisabledTextColor : manager_->GetDefaultDisabledColor();
  else if (selected_ && info.dwSelectedTextColor != 0)
    color = info.dwSelectedTextColor;
  else if ((state & UISTATE_HOT) && info.dwHotTextColor != 0)
    color = info.dwHotTextColor;
  if (color == 0)
    color = manager_->GetDefaultFontColor();
  const RECT padding = ScaleValue(info.rcTextPadding);
  RECT rc{rc_item_.left + padding.left, rc_item_.top + padding.top,
          rc_item_.right - padding.right, rc_item_.bottom - padding.bottom};
  // Font and style come from the owner's list info, not from the item.
  CRenderEngine::DrawText(hdc, manager_, rc, text_, GetAdjustColor(color), info.nFont,
                          info.uTextStyle | DT_NOPREFIX);
}

// ---- CListContainerElementUI ----

CListContainerElementUI::CListContainerElementUI() = default;

CListContainerElementUI::~CListContainerElementUI() = default;

const wchar_t* CListContainerElementUI::GetClass() const {
  return L"ListContainerElementUI";
}

void* CListContainerElementUI::GetInterface(const CDuiString& name) {
  // Both the container name and every name the shared item and row layout answer to resolve here.
  if (name == L"ListContainerElement")
    return this;
  return CListElementUI<CHorizontalLayoutUI>::GetInterface(name);
}
