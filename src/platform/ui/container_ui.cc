/*
 * Manages a container control's children and lays them out inside the inset, optionally behind
 * vertical and horizontal scroll bars. AddAt and RemoveAt keep items_ and the paint manager in
 * step and honour the auto-destroy and delayed-destroy flags. SetPos runs LayoutContent, which
 * alternates LayoutChildren and UpdateScrollBars until the bars' visibility and the clamped scroll
 * position stop changing, then places the bars. SetScrollPos moves the laid-out children at once;
 * the wheel, paging keys and EnsureVisible all end there. FindControl and DoPaint visit the bars
 * and the children in matching order and clip scrolled children to GetViewRect, while LayoutLinear
 * and EstimateLinear serve column and row layouts.
 */
#include "platform/ui/container_ui.h"

#include <cairo.h>

#include <algorithm>

#include "platform/ui/attribute_util.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/ui_messages.h"

CContainerUI::CContainerUI() = default;

CContainerUI::~CContainerUI() {
  // Children first, while this container is still whole: their destruction
  // reaches the paint manager, which may ask about their parents.
  std::vector<CControlUI*> items;
  // Swapping leaves items_ empty for the rest of the destructor; with auto-destroy off the
  // children are only dropped, not deleted, and the scroll bars go afterwards with their
  // unique_ptrs.
  items.swap(items_);
  if (auto_destroy_) {
    for (CControlUI* item : items)
      delete item;
  }
}

const wchar_t* CContainerUI::GetClass() const {
  return L"ContainerUI";
}

void* CContainerUI::GetInterface(const CDuiString& name) {
  // Answers the "Container" query itself and passes any other name to the base class.
  if (name == L"Container")
    return this;
  return CControlUI::GetInterface(name);
}

// ---- children ----

CControlUI* CContainerUI::GetItemAt(int index) const {
  // Also catches the -1 that GetItemIndex gives for a non-child, so Remove of a stranger fails
  // here.
  if (index < 0 || index >= GetCount())
    return nullptr;
  return items_[index];
}

int CContainerUI::GetItemIndex(CControlUI* control) const {
  auto it = std::find(items_.begin(), items_.end(), control);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

bool CContainerUI::SetItemIndex(CControlUI* control, int new_index) {
  const int index = GetItemIndex(control);
  // new_index must name an existing slot; because the control is erased before the insert, moving
  // the item at 0 to 2 in a list of four leaves it third.
  if (index < 0 || new_index < 0 || new_index >= GetCount())
    return false;
  items_.erase(items_.begin() + index);
  items_.insert(items_.begin() + new_index, control);
  NeedUpdate();
  return true;
}

int CContainerUI::GetCount() const {
  return static_cast<int>(items_.size());
}

bool CContainerUI::Add(CControlUI* control) {
  return AddAt(control, GetCount());
}

bool CContainerUI::AddAt(CControlUI* control, int index) {
  // Rejects null, an index beyond the end (index equal to the count appends), and a control
  // already held, so the same pointer is never owned twice.
  if (!control || index < 0 || index > GetCount() || GetItemIndex(control) >= 0)
    return false;
  items_.insert(items_.begin() + index, control);
  // With a manager the new child is initialised into it; without one it still gets this container
  // as its parent.
  if (manager_)
    manager_->InitControls(control, this);
  else
    control->SetManager(nullptr, this, false);
  // A child added to a hidden container is marked internally invisible, so it does not show until
  // the container is shown.
  if (IsVisible())
    NeedUpdate();
  else
    control->SetInternVisible(false);
  return true;
}

bool CContainerUI::Remove(CControlUI* control, bool do_not_destroy) {
  return RemoveAt(GetItemIndex(control), do_not_destroy);
}

bool CContainerUI::RemoveAt(int index, bool do_not_destroy) {
  CControlUI* control = GetItemAt(index);
  if (!control)
    return false;
  items_.erase(items_.begin() + index);
  // Deletion happens only when the caller allows it and auto-destroy is on; delayed deletion also
  // needs a manager to hold the control, otherwise the delete is immediate.
  if (!do_not_destroy && auto_destroy_) {
    if (delayed_destroy_ && manager_)
      manager_->AddDelayedCleanup(control);
    else
      delete control;
  } else if (manager_) {
    // Kept alive by the caller: out of this tree's input and timers.
    manager_->ReapObjects(control);
  }
  NeedUpdate();
  return true;
}

void CContainerUI::RemoveAll() {
  // Removing from the end avoids shifting the remaining pointers; each removal follows the same
  // destroy rules as RemoveAt with do_not_destroy false.
  while (!items_.empty())
    RemoveAt(GetCount() - 1);
  NeedUpdate();
}

// ---- inner layout ----

RECT CContainerUI::GetInset() const {
  return ScaleValue(rc_inset_);
}

void CContainerUI::SetInset(RECT inset) {
  rc_inset_ = inset;
  NeedUpdate();
}

int CContainerUI::GetChildPadding() const {
  return ScaleValue(child_padding_);
}

void CContainerUI::SetChildPadding(int padding) {
  // Negative padding becomes 0.
  child_padding_ = std::max(0, padding);
  NeedUpdate();
}

UINT CContainerUI::GetChildAlign() const {
  return child_align_;
}

void CContainerUI::SetChildAlign(UINT align) {
  child_align_ = align;
  NeedUpdate();
}

UINT CContainerUI::GetChildVAlign() const {
  return child_valign_;
}

void CContainerUI::SetChildVAlign(UINT align) {
  child_valign_ = align;
  NeedUpdate();
}

bool CContainerUI::IsMouseChildEnabled() const {
  return mouse_child_enabled_;
}

void CContainerUI::SetMouseChildEnabled(bool enabled) {
  mouse_child_enabled_ = enabled;
}

std::unique_ptr<CScrollBarUI> CContainerUI::MakeScrollBar(bool horizontal) {
  auto bar = std::make_unique<CScrollBarUI>();
  bar->SetOwner(this);
  bar->SetHorizontal(horizontal);
  bar->SetManager(manager_, this, manager_ != nullptr);
  if (manager_)
    bar->ApplyAttributeList(manager_->GetDefaultAttributeList(horizontal ? L"HScrollBar"
                                                                         : L"VScrollBar"));
  bar->ApplyAttributeList(horizontal ? hscrollbar_style_ : vscrollbar_style_);
  return bar;
}

void CContainerUI::EnableScrollBar(bool vertical, bool horizontal) {
  // Acts only when the wanted state differs from the current one, so enabling an existing bar
  // keeps it and its style; a new or dropped bar resets that axis's scroll position to 0.
  if (vertical != (vscroll_bar_ != nullptr)) {
    vscroll_bar_ = vertical ? MakeScrollBar(false) : nullptr;
    scroll_pos_.cy = 0;
  }
  if (horizontal != (hscroll_bar_ != nullptr)) {
    hscroll_bar_ = horizontal ? MakeScrollBar(true) : nullptr;
    scroll_pos_.cx = 0;
  }
  NeedUpdate();
}

SIZE CContainerUI::GetScrollPos() const {
  return scroll_pos_;
}

SIZE CContainerUI::GetScrollRange() const {
  // An axis without a bar has range 0, so SetScrollPos pins it at 0.
  return SIZE{hscroll_bar_ ? hscroll_bar_->GetScrollRange() : 0,
              vscroll_bar_ ? vscroll_bar_->GetScrollRange() : 0};
}

void CContainerUI::SetScrollPos(SIZE pos) {
  const SIZE range = GetScrollRange();
  // Example: with a vertical range of 200, a request for 250 becomes 200 and one for -30 becomes
  // 0.
  pos.cx = std::clamp(pos.cx, 0, range.cx);
  pos.cy = std::clamp(pos.cy, 0, range.cy);
  if (pos == scroll_pos_)
    return;
  scroll_pos_ = pos;
  if (hscroll_bar_)
    hscroll_bar_->SetScrollPos(pos.cx);
  if (vscroll_bar_)
    vscroll_bar_->SetScrollPos(pos.cy);
  // Without a manager, or with a layout already pending, the move is left to the next layout,
  // which places the children with the new scroll_pos_.
  if (!manager_ || update_needed_) {
    NeedUpdate();
    return;
  }
  // Laid out already: move the children now, so that positions (and hit
  // tests) are right before the next paint.
  LayoutContent(true);
  Invalidate();
}

void CContainerUI::EnsureVisible(CControlUI* control) {
  if (!control || (!vscroll_bar_ && !hscroll_bar_))
    return;
  const RECT view = GetViewRect();
  const RECT& rc = control->GetPos();
  // The least move along one axis that shows [from, to) in [start, end):
  // the start of the control wins when it is larger than the view.
  auto shift = [](int from, int to, int start, int end) {
    // Example: view [100, 300), control [250, 350): min(50, 150) scrolls 50 down; control [50,
    // 350): min(50, -50) scrolls 50 up, showing its start.
    if (to > end)
      return std::min(to - end, from - start);
    if (from < start)
      return from - start;
    return 0;
  };
  SIZE pos = scroll_pos_;
  pos.cx += shift(rc.left, rc.right, view.left, view.right);
  pos.cy += shift(rc.top, rc.bottom, view.top, view.bottom);
  SetScrollPos(pos);
}

bool CContainerUI::ScrollByWheel(const TEventUI& event) {
  const bool can_v = vscroll_bar_ && vscroll_bar_->GetScrollRange() > 0;
  const bool can_h = hscroll_bar_ && hscroll_bar_->GetScrollRange() > 0;
  // Shift turns the wheel sideways; a row that scrolls only sideways takes
  // the plain wheel too.
  const bool sideways = can_h && (!can_v || (event.wKeyState & MK_SHIFT) != 0);
  if (!can_v && !sideways)
    return false;
  const CScrollBarUI* bar = sideways ? hscroll_bar_.get() : vscroll_bar_.get();
  // Up (positive) shows earlier content. Partial notches (touchpads) move
  // a share of a line.
  const int delta = GET_WHEEL_DELTA_WPARAM(event.wParam);
  // Example: one notch (delta 120, WHEEL_DELTA) with a line size of 30 gives -30 pixels, back
  // toward the start; a touchpad delta of 60 gives -15.
  const int pixels = -delta * bar->GetLineSize() / WHEEL_DELTA;
  SIZE pos = scroll_pos_;
  (sideways ? pos.cx : pos.cy) += pixels;
  SetScrollPos(pos);
  return true;
}

bool CContainerUI::ScrollByKey(wchar_t key) {
  if (!vscroll_bar_ || vscroll_bar_->GetScrollRange() <= 0)
    return false;
  // A page of at least 1 keeps PageUp and PageDown moving even when the bar reports no page size;
  // overshooting is clamped by SetScrollPos.
  const int page = std::max(1, vscroll_bar_->GetPageSize());
  SIZE pos = scroll_pos_;
  switch (key) {
    case VK_PRIOR: pos.cy -= page; break;
    case VK_NEXT: pos.cy += page; break;
    case VK_HOME: pos.cy = 0; break;
    case VK_END: pos.cy = vscroll_bar_->GetScrollRange(); break;
    // Any other key is left unhandled so DoEvent passes it to the base class.
    default: return false;
  }
  SetScrollPos(pos);
  return true;
}

// ---- control overrides ----

void CContainerUI::SetVisible(bool visible) {
  // An unchanged flag does nothing; otherwise every child follows the container's resulting
  // visibility.
  if (visible_ == visible)
    return;
  CControlUI::SetVisible(visible);
  for (CControlUI* item : items_)
    item->SetInternVisible(IsVisible());
}

void CContainerUI::SetInternVisible(bool visible) {
  // Unlike SetVisible there is no early return: the call always reaches every child.
  CControlUI::SetInternVisible(visible);
  for (CControlUI* item : items_)
    item->SetInternVisible(IsVisible());
}

void CContainerUI::SetEnabled(bool enabled) {
  if (enabled_ == enabled)
    return;
  CControlUI::SetEnabled(enabled);
  // FindControl with UIFIND_ALL visits the whole subtree, and the lambda returns null so the
  // search never stops early.
  if (!enabled) {
    // Everything inside is disabled now: nothing in it stays hot or pressed.
    FindControl(
        [](CControlUI* control, void*) -> CControlUI* {
          ResetInputState(control);
          return nullptr;
        },
        nullptr, UIFIND_ALL);
  }
}

void CContainerUI::SetMouseEnabled(bool enabled) {
  CControlUI::SetMouseEnabled(enabled);
}

void CContainerUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init) {
  // The children and both bars get the same manager, with this container as their parent.
  CControlUI::SetManager(manager, parent, init);
  for (CControlUI* item : items_)
    item->SetManager(manager, this, init);
  if (vscroll_bar_)
    vscroll_bar_->SetManager(manager, this, init);
  if (hscroll_bar_)
    hscroll_bar_->SetManager(manager, this, init);
}

RECT CContainerUI::GetInnerRect() const {
  const RECT inset = GetInset();
  return RECT{rc_item_.left + inset.left, rc_item_.top + inset.top, rc_item_.right - inset.right,
              rc_item_.bottom - inset.bottom};
}

RECT CContainerUI::GetViewRect() const {
  RECT view = GetInnerRect();
  // The min means an inset at least as wide as the bar already leaves room: right edge 500, inset
  // 20, thickness 16 keeps the view's right at 480, not 484.
  if (vscroll_bar_ && vscroll_bar_->IsVisible())
    view.right = std::min<int>(view.right, rc_item_.right - vscroll_bar_->GetThickness());
  if (hscroll_bar_ && hscroll_bar_->IsVisible())
    view.bottom = std::min<int>(view.bottom, rc_item_.bottom - hscroll_bar_->GetThickness());
  // A bar wider than the view leaves an empty rectangle rather than one with negative width.
  view.right = std::max(view.left, view.right);
  view.bottom = std::max(view.top, view.bottom);
  return view;
}

void CContainerUI::SetPos(RECT rc, bool need_invalidate) {
  CControlUI::SetPos(rc, need_invalidate);
  LayoutContent(need_invalidate);
}

SIZE CContainerUI::LayoutChildren(const RECT& view, bool need_invalidate) {
  for (int i = 0; i < GetCount(); ++i) {
    CControlUI* item = items_[i];
    if (!item->IsVisible())
      continue;
    if (item->IsFloat()) {
      SetFloatPos(i);
      continue;
    }
    const RECT padding = item->GetPadding();
    // Each child covers the whole view less its padding, shifted back by the scroll position.
    item->SetPos(RECT{view.left + padding.left - scroll_pos_.cx,
                      view.top + padding.top - scroll_pos_.cy,
                      view.right - padding.right - scroll_pos_.cx,
                      view.bottom - padding.bottom - scroll_pos_.cy},
                 need_invalidate);
  }
  // The content equals the view, so a plain container's scroll ranges end up as 0.
  return SIZE{view.right - view.left, view.bottom - view.top};
}

void CContainerUI::LayoutContent(bool need_invalidate) {
  // A bar that appears narrows the view, which may call for the other bar:
  // a few passes settle it.
  for (int pass = 0; pass < 3; ++pass) {
    const RECT view = GetViewRect();
    const SIZE content = LayoutChildren(view, need_invalidate);
    // No change means the view used for this pass is final; after three passes the last layout
    // stands as it is.
    if (!UpdateScrollBars(view, content))
      break;
  }
  // When both bars show, each stops short of the other so they do not overlap in the corner.
  const bool both = vscroll_bar_ && vscroll_bar_->IsVisible() && hscroll_bar_ &&
                    hscroll_bar_->IsVisible();
  if (vscroll_bar_ && vscroll_bar_->IsVisible()) {
    const int bottom = rc_item_.bottom - (both ? hscroll_bar_->GetThickness() : 0);
    vscroll_bar_->SetPos(RECT{rc_item_.right - vscroll_bar_->GetThickness(), rc_item_.top,
                              rc_item_.right, bottom},
                         need_invalidate);
  }
  if (hscroll_bar_ && hscroll_bar_->IsVisible()) {
    const int right = rc_item_.right - (both ? vscroll_bar_->GetThickness() : 0);
    hscroll_bar_->SetPos(RECT{rc_item_.left, rc_item_.bottom - hscroll_bar_->GetThickness(),
                              right, rc_item_.bottom},
                         need_invalidate);
  }
}

bool CContainerUI::UpdateScrollBars(const RECT& view, SIZE content) {
  bool changed = false;
  auto update = [&](CScrollBarUI* bar, int content_extent, int view_extent, int& pos) {
    if (!bar) {
      pos = 0;
      return;
    }
    const bool was_visible = bar->IsVisible();
    // The page is the view's extent and the range is what the content exceeds it by.
    bar->SetPageSize(view_extent);
    bar->SetScrollRange(content_extent - view_extent);
    const int clamped = std::clamp(pos, 0, bar->GetScrollRange());
    // Visibility is compared before and after setting page and range, so a bar that appeared or
    // hid counts as a change just as a clamped position does.
    changed = changed || clamped != pos || was_visible != bar->IsVisible();
    pos = clamped;
    bar->SetScrollPos(pos);
  };
  update(vscroll_bar_.get(), content.cy, view.bottom - view.top, scroll_pos_.cy);
  update(hscroll_bar_.get(), content.cx, view.right - view.left, scroll_pos_.cx);
  return changed;
}

void CContainerUI::Move(SIZE offset, bool need_invalidate) {
  // SetPos lays the children out again at the new place.
  CControlUI::Move(offset, need_invalidate);
}

void CContainerUI::SetFloatPos(int index) {
  CControlUI* item = GetItemAt(index);
  if (!item || !item->IsFloat())
    return;
  const SIZE xy = item->GetFixedXY();
  const SIZE size{item->GetFixedWidth(), item->GetFixedHeight()};
  const TPercentInfo& percent = item->GetFloatPercent();
  const int width = rc_item_.right - rc_item_.left;
  const int height = rc_item_.bottom - rc_item_.top;
  RECT rc;
  // Example: a container 200 wide, fixed x 10 and left percentage 0.5 gives left = container left
  // + 10 + 100; right adds the fixed width and width times the right percentage.
  rc.left = rc_item_.left + xy.cx + static_cast<int>(width * percent.left);
  rc.top = rc_item_.top + xy.cy + static_cast<int>(height * percent.top);
  rc.right = rc_item_.left + xy.cx + size.cx + static_cast<int>(width * percent.right);
  rc.bottom = rc_item_.top + xy.cy + size.cy + static_cast<int>(height * percent.bottom);
  item->SetPos(rc, true);
}

SIZE CContainerUI::EstimateChildrenSize(SIZE available) {
  SIZE result;
  // The result is the largest child extent with its padding on each axis; hidden and floating
  // children do not count.
  for (CControlUI* item : items_) {
    if (!item->IsVisible() || item->IsFloat())
      continue;
    const SIZE sz = item->EstimateSize(available);
    const RECT padding = item->GetPadding();
    result.cx = std::max<int>(result.cx, sz.cx + padding.left + padding.right);
    result.cy = std::max<int>(result.cy, sz.cy + padding.top + padding.bottom);
  }
  return result;
}

SIZE CContainerUI::EstimateSize(SIZE available) {
  SIZE size = CControlUI::EstimateSize(available);
  // Without an auto size the base class estimate is returned unchanged.
  if (!auto_width_ && !auto_height_)
    return size;
  const RECT inset = GetInset();
  // Children are estimated in the available size less the inset, then the inset is added back and
  // the total clamped to this control's min and max.
  const SIZE inner{available.cx - inset.left - inset.right, available.cy - inset.top - inset.bottom};
  const SIZE children = EstimateChildrenSize(inner);
  if (auto_width_)
    size.cx = std::clamp<int>(children.cx + inset.left + inset.right, GetMinWidth(), GetMaxWidth());
  if (auto_height_)
    size.cy = std::clamp<int>(children.cy + inset.top + inset.bottom, GetMinHeight(), GetMaxHeight());
  return size;
}

CControlUI* CContainerUI::FindControl(FINDCONTROLPROC proc, void* data, UINT flags) {
  if ((flags & UIFIND_VISIBLE) != 0 && !IsVisible())
    return nullptr;
  if ((flags & UIFIND_ENABLED) != 0 && !IsEnabled())
    return nullptr;
  if ((flags & UIFIND_HITTEST) != 0) {
    // For hit tests data points at a POINT; a point outside this control ends the search.
    if (!CDuiRect(rc_item_).IsPtIn(*static_cast<const POINT*>(data)))
      return nullptr;
    // With mouse children off, a hit inside goes to the container itself and never to a child.
    if (!mouse_child_enabled_)
      return CControlUI::FindControl(proc, data, flags);
  }
  if ((flags & UIFIND_ME_FIRST) != 0) {
    if (CControlUI* found = CControlUI::FindControl(proc, data, flags))
      return found;
  }
  // The scroll bars paint over the children: they come first for hit tests.
  const bool hit_test = (flags & UIFIND_HITTEST) != 0;
  CScrollBarUI* bars[] = {vscroll_bar_.get(), hscroll_bar_.get()};
  auto find_in_bars = [&]() -> CControlUI* {
    for (CScrollBarUI* bar : bars) {
      if (CControlUI* found = bar ? bar->FindControl(proc, data, flags) : nullptr)
        return found;
    }
    return nullptr;
  };
  if (hit_test) {
    if (CControlUI* found = find_in_bars())
      return found;
  }
  // A scrolled child is hit only where it shows.
  const bool clipped = hit_test && (vscroll_bar_ || hscroll_bar_) &&
                       !CDuiRect(GetViewRect()).IsPtIn(*static_cast<const POINT*>(data));
  // Topmost first: later children paint over earlier ones.
  const bool top_first = (flags & UIFIND_TOP_FIRST) != 0;
  // The copy keeps the loop valid if a visitor adds or removes children of this container.
  const std::vector<CControlUI*> items = items_;  // a visit may change the list
  for (size_t n = 0; n < items.size(); ++n) {
    CControlUI* item = items[top_first ? items.size() - 1 - n : n];
    // Outside the view, only floating children can be hit.
    if (clipped && !item->IsFloat())
      continue;
    if (CControlUI* found = item->FindControl(proc, data, flags))
      return found;
  }
  if (!hit_test) {
    if (CControlUI* found = find_in_bars())
      return found;
  }
  // Without UIFIND_ME_FIRST the container itself is tried last, after the children and bars.
  if ((flags & UIFIND_ME_FIRST) == 0)
    return CControlUI::FindControl(proc, data, flags);
  return nullptr;
}

CControlUI* CContainerUI::FindSubControl(const CDuiString& name) {
  return FindControl(
      [](CControlUI* control, void* data) -> CControlUI* {
        // data is the name passed below; the const_cast only fits the void* parameter, and the
        // lambda only reads it.
        return ui::EqualsNoCase(control->GetName(), *static_cast<const CDuiString*>(data))
                   ? control
                   : nullptr;
      },
      const_cast<CDuiString*>(&name), UIFIND_ALL);
}

void CContainerUI::DoEvent(TEventUI& event) {
  // The wheel and paging keys arrive here from the control under the
  // pointer or the focused control when they do not use them.
  if (event.Type == UIEVENT_SCROLLWHEEL && IsEnabled() && ScrollByWheel(event))
    return;
  if (event.Type == UIEVENT_KEYDOWN && IsEnabled() && ScrollByKey(event.chKey))
    return;
  CControlUI::DoEvent(event);
}

void CContainerUI::SetAttribute(const CDuiString& name, const CDuiString& value) {
  if (name == L"inset") {
    SetInset(ui::ParseRect(value));
  } else if (name == L"childpadding") {
    SetChildPadding(ui::ParseInt(value));
  } else if (name == L"childalign") {
    // Any other childalign value becomes DT_LEFT.
    if (value == L"center")
      SetChildAlign(DT_CENTER);
    else if (value == L"right")
      SetChildAlign(DT_RIGHT);
    else
      SetChildAlign(DT_LEFT);
  } else if (name == L"childvalign") {
    // "center" is taken as a synonym for "vcenter"; any other value becomes DT_TOP.
    if (value == L"vcenter" || value == L"center")
      SetChildVAlign(DT_VCENTER);
    else if (value == L"bottom")
      SetChildVAlign(DT_BOTTOM);
    else
      SetChildVAlign(DT_TOP);
  } else if (name == L"mousechild") {
    SetMouseChildEnabled(ui::ParseBool(value));
  } else if (name == L"vscrollbar") {
    // The other axis keeps its current state, so setting one bar never drops the other.
    EnableScrollBar(ui::ParseBool(value), IsHScrollBarEnabled());
  } else if (name == L"hscrollbar") {
    EnableScrollBar(IsVScrollBarEnabled(), ui::ParseBool(value));
  } else if (name == L"vscrollbarstyle") {
    // The style is stored for bars made later by MakeScrollBar and applied at once to an existing
    // bar.
    vscrollbar_style_ = value;
    if (vscroll_bar_)
      vscroll_bar_->ApplyAttributeList(value);
  } else if (name == L"hscrollbarstyle") {
    hscrollbar_style_ = value;
    if (hscroll_bar_)
      hscroll_bar_->ApplyAttributeList(value);
  } else if (name == L"autodestroy") {
    SetAutoDestroy(ui::ParseBool(value));
  } else if (name == L"delayeddestroy") {
    SetDelayedDestroy(ui::ParseBool(value));
  } else {
    CControlUI::SetAttribute(name, value);
  }
}

bool CContainerUI::DoPaint(HDC hdc, const RECT& paint, CControlUI* stop_control) {
  CDuiRect rc(paint);
  // Nothing of this control lies in the paint rectangle: nothing to paint, and the caller carries
  // on.
  if (!rc.Intersect(rc_item_))
    return true;
  // A false result from the control's own layers is passed up without painting the children.
  if (!CControlUI::DoPaint(hdc, paint, stop_control))
    return false;
  const bool scrolls = vscroll_bar_ || hscroll_bar_;
  // An empty container without scroll bars has nothing beyond its own layers.
  if (items_.empty() && !scrolls)
    return true;
  // hdc is used as the cairo context; the clip to the painted part of this control is undone by
  // cairo_restore before returning.
  cairo_save(hdc);
  cairo_rectangle(hdc, rc.left, rc.top, rc.GetWidth(), rc.GetHeight());
  cairo_clip(hdc);
  // Scrolled children show only in the view; floating ones anywhere.
  CDuiRect view(rc);
  // A paint area that misses the view leaves non-floating children with an empty clip.
  if (scrolls && !view.Intersect(GetViewRect()))
    view.Empty();
  bool result = true;
  for (CControlUI* item : items_) {
    if (!item->IsVisible())
      continue;
    const CDuiRect& clip = scrolls && !item->IsFloat() ? view : rc;
    CDuiRect area(clip);
    if (!area.Intersect(item->GetPaintPos()))
      continue;
    // A child that returns false stops the painting of the remaining children and of the bars, and
    // the false is returned.
    if (!item->Paint(hdc, clip, stop_control)) {
      result = false;
      break;
    }
  }
  for (CScrollBarUI* bar : {vscroll_bar_.get(), hscroll_bar_.get()}) {
    if (result && bar && bar->IsVisible() && !bar->Paint(hdc, rc, stop_control))
      result = false;
  }
  cairo_restore(hdc);
  return result;
}

// ---- linear layouts ----

namespace {

// The main-axis part of a size: height for a column, width for a row.
int& Main(SIZE& size, bool vertical) {
  // Returning a reference lets callers assign to the chosen axis.
  return vertical ? size.cy : size.cx;
}
int& Cross(SIZE& size, bool vertical) {
  return vertical ? size.cx : size.cy;
}

}  // namespace

SIZE CContainerUI::LayoutLinear(bool vertical, const RECT& inner, bool need_invalidate) {
  // avail_main runs along the stacking axis, avail_cross across it.
  const int avail_main = vertical ? inner.bottom - inner.top : inner.right - inner.left;
  const int avail_cross = vertical ? inner.right - inner.left : inner.bottom - inner.top;
  const int padding = GetChildPadding();

  struct Slot {
    CControlUI* control;
    RECT pad;
    SIZE size;   // estimated, then final
    int min_main, max_main;
    bool adjustable;
  };
  std::vector<Slot> slots;
  int used = 0;
  for (int i = 0; i < GetCount(); ++i) {
    CControlUI* item = items_[i];
    if (!item->IsVisible())
      continue;
    if (item->IsFloat()) {
      SetFloatPos(i);
      continue;
    }
    Slot slot{item, item->GetPadding(), SIZE{}, 0, 0, false};
    const int pad_main = vertical ? slot.pad.top + slot.pad.bottom : slot.pad.left + slot.pad.right;
    const int pad_cross = vertical ? slot.pad.left + slot.pad.right : slot.pad.top + slot.pad.bottom;
    SIZE available;
    Main(available, vertical) = avail_main - pad_main;
    Cross(available, vertical) = avail_cross - pad_cross;
    slot.size = item->EstimateSize(available);
    slot.min_main = vertical ? item->GetMinHeight() : item->GetMinWidth();
    slot.max_main = vertical ? item->GetMaxHeight() : item->GetMaxWidth();
    int& main = Main(slot.size, vertical);
    // A main size of zero or less marks a child that takes a share of the leftover space.
    slot.adjustable = main <= 0;
    if (!slot.adjustable) {
      // The max is never taken below the min, so a max under the min leaves the min.
      main = std::clamp(main, slot.min_main, std::max(slot.min_main, slot.max_main));
      used += main;
    }
    used += pad_main;
    slots.push_back(slot);
  }
  if (slots.empty())
    return SIZE{};
  // Child padding goes between children, so n children add n - 1 gaps.
  used += padding * (static_cast<int>(slots.size()) - 1);

  // Share what is left among the adjustable children; one whose share breaks
  // its min or max takes that limit and leaves the sharing.
  std::vector<Slot*> sharing;
  for (Slot& slot : slots) {
    if (slot.adjustable)
      sharing.push_back(&slot);
  }
  int remain = avail_main - used;
  bool settled = false;
  while (!sharing.empty() && !settled) {
    settled = true;
    // Example: avail 300, padding 10, one fixed child of 100 and two adjustable ones: used 120 and
    // remain 180 give shares of 90; if one has a max of 50 it takes 50, remain becomes 130, and
    // the other gets 130.
    const int share = std::max(0, remain) / static_cast<int>(sharing.size());
    for (auto it = sharing.begin(); it != sharing.end(); ++it) {
      Slot* slot = *it;
      int limit = -1;
      if (share < slot->min_main)
        limit = slot->min_main;
      else if (share > slot->max_main)
        limit = slot->max_main;
      if (limit >= 0) {
        Main(slot->size, vertical) = limit;
        remain -= limit;
        used += limit;
        // erase invalidates the iterator, so the loop breaks and the shares are recomputed for the
        // children still sharing.
        sharing.erase(it);
        settled = false;
        break;
      }
    }
  }
  if (!sharing.empty()) {
    const int share = std::max(0, remain) / static_cast<int>(sharing.size());
    // The division's remainder goes one pixel at a time to the first children: 181 over two gives
    // 91 and 90.
    int extra = std::max(0, remain) - share * static_cast<int>(sharing.size());
    for (Slot* slot : sharing) {
      Main(slot->size, vertical) = share + (extra > 0 ? 1 : 0);
      used += Main(slot->size, vertical);
      if (extra > 0)
        --extra;
    }
  }

  // Where the column or row starts: alignment along the axis applies to
  // what is left over.
  const int scroll_main = vertical ? scroll_pos_.cy : scroll_pos_.cx;
  const int scroll_cross = vertical ? scroll_pos_.cx : scroll_pos_.cy;
  int pos = (vertical ? inner.top : inner.left) - scroll_main;
  const UINT main_align = vertical ? child_valign_ : child_align_;
  // Alignment only applies to leftover space: avail 300, used 200 and centered adds 50; content
  // larger than the area starts at the inner edge.
  if (used < avail_main) {
    if (main_align == DT_VCENTER || main_align == DT_CENTER)
      pos += (avail_main - used) / 2;
    else if (main_align == DT_BOTTOM || main_align == DT_RIGHT)
      pos += avail_main - used;
  }
  const UINT cross_align = vertical ? child_align_ : child_valign_;
  int cross_extent = 0;  // what a fixed size across needs
  for (Slot& slot : slots) {
    CControlUI* item = slot.control;
    const int pad_before_main = vertical ? slot.pad.top : slot.pad.left;
    const int pad_after_main = vertical ? slot.pad.bottom : slot.pad.right;
    const int pad_before_cross = vertical ? slot.pad.left : slot.pad.top;
    const int pad_after_cross = vertical ? slot.pad.right : slot.pad.bottom;
    const int room = avail_cross - pad_before_cross - pad_after_cross;
    int cross = Cross(slot.size, vertical);
    // A child without a size across fills the room between its paddings.
    if (cross <= 0)
      cross = room;
    const int min_cross = vertical ? item->GetMinWidth() : item->GetMinHeight();
    const int max_cross = vertical ? item->GetMaxWidth() : item->GetMaxHeight();
    cross = std::clamp(cross, min_cross, std::max(min_cross, max_cross));
    // The cross extent is the widest child with its paddings, fill-sized ones included; it is the
    // content's extent across the axis.
    cross_extent = std::max(cross_extent, cross + pad_before_cross + pad_after_cross);
    int cross_pos = (vertical ? inner.left : inner.top) + pad_before_cross - scroll_cross;
    if (cross_align == DT_CENTER || cross_align == DT_VCENTER)
      cross_pos += (room - cross) / 2;
    else if (cross_align == DT_RIGHT || cross_align == DT_BOTTOM)
      cross_pos += room - cross;
    pos += pad_before_main;
    const int main = Main(slot.size, vertical);
    RECT rc = vertical ? RECT{cross_pos, pos, cross_pos + cross, pos + main}
                       : RECT{pos, cross_pos, pos + main, cross_pos + cross};
    item->SetPos(rc, need_invalidate);
    // The next child starts after this one's size, its trailing padding and the child padding.
    pos += main + pad_after_main + padding;
  }
  SIZE content;
  Main(content, vertical) = used;
  Cross(content, vertical) = cross_extent;
  return content;
}

SIZE CContainerUI::EstimateLinear(SIZE available, bool vertical) {
  SIZE result;
  int count = 0;
  for (CControlUI* item : items_) {
    if (!item->IsVisible() || item->IsFloat())
      continue;
    SIZE size = item->EstimateSize(available);
    const RECT pad = item->GetPadding();
    // An adjustable child counts with its minimum along the axis, so the estimate is the least the
    // column or row needs.
    if (Main(size, vertical) <= 0)
      Main(size, vertical) = vertical ? item->GetMinHeight() : item->GetMinWidth();
    const int pad_main = vertical ? pad.top + pad.bottom : pad.left + pad.right;
    const int pad_cross = vertical ? pad.left + pad.right : pad.top + pad.bottom;
    Main(result, vertical) += Main(size, vertical) + pad_main;
    Cross(result, vertical) = std::max(Cross(result, vertical), Cross(size, vertical) + pad_cross);
    ++count;
  }
  // Gaps go only between counted children; hidden and floating ones add none.
  if (count > 1)
    Main(result, vertical) += GetChildPadding() * (count - 1);
  return result;
}
