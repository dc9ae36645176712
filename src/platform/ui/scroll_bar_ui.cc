/*
 * Turns a container's scroll range, page and position into a bar of buttons, track and thumb, and
 * turns presses on it back into scroll requests. UpdateRects recomputes the cached button and
 * thumb rectangles and the track length whenever the geometry or any of those three numbers
 * changes; hit testing, dragging and painting all read that cache. A press records the part, point
 * and position: the thumb then follows mouse moves, while a button or the track steps once right
 * away and again on a repeat timer until release. ScrollTo hands new positions to the owner when
 * there is one and sets pos_ itself only otherwise.
 */
#include "platform/ui/scroll_bar_ui.h"

#include <algorithm>
#include <cstdint>

#include "platform/ui/attribute_util.h"
#include "platform/ui/container_ui.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/render_engine.h"

namespace {

constexpr UINT kRepeatTimerId = 0x5C01;
constexpr UINT kFirstRepeatMs = 350;  // a held press starts repeating after this
constexpr UINT kRepeatMs = 50;
constexpr int kDefaultThickness = 16;  // at 100 %
constexpr int kMinThumb = 16;          // at 100 %

}  // namespace

CScrollBarUI::CScrollBarUI() {
  visible_ = false;  // until there is something to scroll
}

CScrollBarUI::~CScrollBarUI() = default;

const wchar_t* CScrollBarUI::GetClass() const {
  return L"ScrollBarUI";
}

void* CScrollBarUI::GetInterface(const CDuiString& name) {
  if (name == L"ScrollBar")
    return this;
  return CControlUI::GetInterface(name);
}

void CScrollBarUI::SetHorizontal(bool horizontal) {
  horizontal_ = horizontal;
  UpdateRects();
  NeedParentUpdate();
}

void CScrollBarUI::SetScrollRange(int range) {
  // A negative range counts as none, and shrinking the range pulls the position in: pos 500 with a
  // new range of 300 becomes 300.
  range_ = std::max(0, range);
  // Shown only while there is something to scroll. Set directly: the owner
  // calls this during its own layout and has already made room for the bar.
  visible_ = range_ > 0;
  pos_ = std::clamp(pos_, 0, range_);
  UpdateRects();
}

void CScrollBarUI::SetPageSize(int page) {
  page_ = std::max(0, page);
  UpdateRects();
}

void CScrollBarUI::SetScrollPos(int pos) {
  pos = std::clamp(pos, 0, range_);
  if (pos == pos_)
    return;
  pos_ = pos;
  UpdateRects();
  Invalidate();
}

int CScrollBarUI::GetLineSize() const {
  return ScaleValue(line_size_);
}

void CScrollBarUI::SetLineSize(int size) {
  line_size_ = std::max(1, size);
}

int CScrollBarUI::GetThickness() const {
  const int fixed = horizontal_ ? GetFixedHeight() : GetFixedWidth();
  return fixed > 0 ? fixed : ScaleValue(kDefaultThickness);
}

void CScrollBarUI::SetShowButton1(bool show) {
  show_button1_ = show;
  UpdateRects();
  Invalidate();
}

void CScrollBarUI::SetShowButton2(bool show) {
  show_button2_ = show;
  UpdateRects();
  Invalidate();
}

void CScrollBarUI::SetPos(RECT rc, bool need_invalidate) {
  CControlUI::SetPos(rc, need_invalidate);
  UpdateRects();
}

void CScrollBarUI::UpdateRects() {
  const RECT& rc = rc_item_;
  const int start = horizontal_ ? rc.left : rc.top;
  const int end = horizontal_ ? rc.right : rc.bottom;
  const int thickness = horizontal_ ? rc.bottom - rc.top : rc.right - rc.left;
  // Buttons are square but at most half the bar's length, so two never overlap: thickness 16 on a
  // 20-pixel bar gives buttons of 10 and no track.
  const int button = std::max(0, std::min(thickness, (end - start) / 2));
  // Along the bar from `from` to `to`, across it the whole thickness.
  auto span = [&](int from, int to) {
    return horizontal_ ? RECT{from, rc.top, to, rc.bottom} : RECT{rc.left, from, rc.right, to};
  };
  const int track_start = start + (show_button1_ ? button : 0);
  const int track_end = end - (show_button2_ ? button : 0);
  rc_button1_ = show_button1_ ? span(start, track_start) : RECT{};
  rc_button2_ = show_button2_ ? span(track_end, end) : RECT{};
  const int track = track_end - track_start;
  track_ = std::max(0, track);
  // With no range or no track the thumb is empty, and PartAt then reports the space between the
  // buttons as track.
  if (range_ <= 0 || track <= 0) {
    rc_thumb_ = RECT{};
    return;
  }
  // 64-bit so track times page, or free times pos, cannot overflow. Example: track 200, page 300,
  // range 600 give content 900 and a thumb of 200 * 300 / 900 = 66; at pos 300 the offset is 134 *
  // 300 / 600 = 67.
  const int64_t content = static_cast<int64_t>(page_) + range_;
  int thumb = static_cast<int>(static_cast<int64_t>(track) * page_ / content);
  // The lower bound is capped at the track so std::clamp never gets a lower bound above its upper
  // one.
  thumb = std::clamp(thumb, std::min(track, ScaleValue(kMinThumb)), track);
  const int free = track - thumb;
  const int offset = static_cast<int>(static_cast<int64_t>(free) * pos_ / range_);
  rc_thumb_ = span(track_start + offset, track_start + offset + thumb);
}

CScrollBarUI::Part CScrollBarUI::PartAt(POINT pt) const {
  if (!CDuiRect(rc_item_).IsPtIn(pt))
    return Part::kNone;
  if (CDuiRect(rc_button1_).IsPtIn(pt))
    return Part::kButton1;
  if (CDuiRect(rc_button2_).IsPtIn(pt))
    return Part::kButton2;
  if (CDuiRect(rc_thumb_).IsPtIn(pt))
    return Part::kThumb;
  return Part::kTrack;
}

void CScrollBarUI::ScrollTo(int pos) {
  if (!owner_) {
    SetScrollPos(pos);
    return;
  }
  SIZE scroll = owner_->GetScrollPos();
  (horizontal_ ? scroll.cx : scroll.cy) = pos;
  owner_->SetScrollPos(scroll);
}

void CScrollBarUI::StepPress() {
  switch (pressed_) {
    case Part::kButton1:
      ScrollTo(pos_ - GetLineSize());
      break;
    case Part::kButton2:
      ScrollTo(pos_ + GetLineSize());
      break;
    case Part::kTrack: {
      // Pages toward the pointer and stops once the thumb is under it.
      const int at = horizontal_ ? last_point_.x : last_point_.y;
      const int thumb_start = horizontal_ ? rc_thumb_.left : rc_thumb_.top;
      const int thumb_end = horizontal_ ? rc_thumb_.right : rc_thumb_.bottom;
      // A page of at least 1 keeps the track paging even when the page size is 0.
      const int page = std::max(1, page_);
      if (at < thumb_start)
        ScrollTo(pos_ - page);
      else if (at >= thumb_end)
        ScrollTo(pos_ + page);
      break;
    }
    default:
      break;
  }
}

void CScrollBarUI::DoEvent(TEventUI& event) {
  switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK: {
      if (!IsEnabled())
        return;
      // A double click is handled as another press, so quick clicks on a button each step.
      pressed_ = PartAt(event.ptMouse);
      press_point_ = last_point_ = event.ptMouse;
      // The drag works from the press point and position rather than from the last move, so
      // rounding never accumulates over many moves.
      press_pos_ = pos_;
      button_state_ |= UISTATE_PUSHED | UISTATE_CAPTURED;
      // A thumb press only drags and a press outside the bar does nothing; other parts act at once
      // and start the repeat timer with the longer first delay.
      if (pressed_ != Part::kThumb && pressed_ != Part::kNone) {
        StepPress();
        if (manager_)
          manager_->SetTimer(this, kRepeatTimerId, kFirstRepeatMs);
      }
      Invalidate();
      return;
    }
    case UIEVENT_MOUSEMOVE:
      if (pressed_ == Part::kThumb) {
        // The thumb follows the pointer; the content moves by the same share
        // of its range as the thumb of its free track.
        const int thumb = horizontal_ ? rc_thumb_.right - rc_thumb_.left
                                      : rc_thumb_.bottom - rc_thumb_.top;
        const int free = track_ - thumb;
        if (free > 0) {
          const int moved = horizontal_ ? event.ptMouse.x - press_point_.x
                                        : event.ptMouse.y - press_point_.y;
          // Example: free 134, range 600, moved 10 give delta 6000 and (6000 + 67) / 134 = 45;
          // moved -10 gives -45, since the division truncates toward zero after the half is
          // subtracted.
          const int64_t delta = static_cast<int64_t>(moved) * range_;
          // Rounded to the nearest pixel, in either direction.
          const int64_t offset = (delta >= 0 ? delta + free / 2 : delta - free / 2) / free;
          ScrollTo(static_cast<int>(std::clamp<int64_t>(press_pos_ + offset, 0, range_)));
        }
      } else if (pressed_ != Part::kNone) {
        last_point_ = event.ptMouse;
      } else {
        const Part hot = PartAt(event.ptMouse);
        if (hot != hot_) {
          hot_ = hot;
          Invalidate();
        }
      }
      return;
    case UIEVENT_BUTTONUP:
      if (manager_)
        manager_->KillTimer(this, kRepeatTimerId);
      pressed_ = Part::kNone;
      // Hover is recomputed at the release point, since moves during the press did not track it.
      hot_ = PartAt(event.ptMouse);
      button_state_ &= ~(UISTATE_PUSHED | UISTATE_CAPTURED);
      Invalidate();
      return;
    case UIEVENT_TIMER:
      if (event.wParam != kRepeatTimerId)
        break;
      if (pressed_ == Part::kNone || pressed_ == Part::kThumb) {
        if (manager_)
          manager_->KillTimer(this, kRepeatTimerId);
        return;
      }
      StepPress();
      // Re-armed at the shorter interval, so after the first delay the steps come every 50 ms.
      if (manager_)
        manager_->SetTimer(this, kRepeatTimerId, kRepeatMs);
      return;
    case UIEVENT_MOUSELEAVE:
      hot_ = Part::kNone;
      break;
    default:
      break;
  }
  // Hover state, cursor; the wheel and keys go on to the owner.
  CControlUI::DoEvent(event);
}

// Names split into a part prefix and a state suffix: "thumbhotcolor" sets the thumb's hot_color.
// The first matching prefix decides, and an unknown suffix returns false rather than trying
// another part.
bool CScrollBarUI::SetLookAttribute(const CDuiString& name, const CDuiString& value) {
  struct Prefix {
    const wchar_t* text;
    PartLook* look;
  };
  const Prefix prefixes[] = {{L"button1", &button1_}, {L"button2", &button2_},
                             {L"thumb", &thumb_},     {L"rail", &rail_},
                             {L"bk", &bk_}};
  for (const Prefix& prefix : prefixes) {
    const CDuiString start(prefix.text);
    if (name.compare(0, start.size(), start) != 0)
      continue;
    const CDuiString rest = name.substr(start.size());
    PartLook& look = *prefix.look;
    // For the background only the four images are taken; its colour names return false and stay
    // with the base control.
    if (rest == L"normalimage")
      look.normal_image = value;
    else if (rest == L"hotimage")
      look.hot_image = value;
    else if (rest == L"pushedimage")
      look.pushed_image = value;
    else if (rest == L"disabledimage")
      look.disabled_image = value;
    else if (prefix.look == &bk_)
      return false;  // "bkcolor" and friends are the control's own
    else if (rest == L"color")
      look.color = CRenderEngine::ParseColor(value);
    else if (rest == L"hotcolor")
      look.hot_color = CRenderEngine::ParseColor(value);
    else if (rest == L"pushedcolor")
      look.pushed_color = CRenderEngine::ParseColor(value);
    else
      return false;
    Invalidate();
    return true;
  }
  return false;
}

void CScrollBarUI::SetAttribute(const CDuiString& name, const CDuiString& value) {
  // Look names are tried first, so they take precedence over any base handling of the same names.
  if (SetLookAttribute(name, value))
    return;
  if (name == L"horizontal")
    SetHorizontal(ui::ParseBool(value));
  else if (name == L"linesize")
    SetLineSize(ui::ParseInt(value));
  else if (name == L"showbutton1")
    SetShowButton1(ui::ParseBool(value));
  else if (name == L"showbutton2")
    SetShowButton2(ui::ParseBool(value));
  else
    CControlUI::SetAttribute(name, value);
}

void CScrollBarUI::PaintPart(HDC hdc, const PartLook& look, const RECT& rc, UINT state) {
  if (CDuiRect(rc).IsEmpty())
    return;
  const bool disabled = (state & UISTATE_DISABLED) != 0;
  const bool pushed = !disabled && (state & UISTATE_PUSHED) != 0;
  // Disabled silences pushed and hot; pushed counts as hot, so a pushed part without a pushed look
  // takes the hot look before the normal one.
  const bool hot = !disabled && (pushed || (state & UISTATE_HOT) != 0);
  DWORD color = look.color;
  // A state colour of 0 means unset, and a resulting colour of 0 fills nothing.
  if (pushed && look.pushed_color != 0)
    color = look.pushed_color;
  else if (hot && look.hot_color != 0)
    color = look.hot_color;
  if (color != 0)
    CRenderEngine::DrawColor(hdc, rc, GetAdjustColor(color));
  // Images fall back in the order disabled, pushed, hot, normal, each used only when it is set.
  const CDuiString* image = &look.normal_image;
  if (disabled && !look.disabled_image.empty())
    image = &look.disabled_image;
  else if (pushed && !look.pushed_image.empty())
    image = &look.pushed_image;
  else if (hot && !look.hot_image.empty())
    image = &look.hot_image;
  if (!image->empty())
    CRenderEngine::DrawImageString(hdc, manager_, rc, rc_paint_, *image);
}

void CScrollBarUI::PaintBkImage(HDC hdc) {
  UINT state = GetButtonState() & (UISTATE_HOT | UISTATE_DISABLED);
  if (pressed_ != Part::kNone)
    state |= UISTATE_PUSHED;
  PaintPart(hdc, bk_, rc_item_, state);
}

void CScrollBarUI::PaintStatusImage(HDC hdc) {
  const UINT disabled = GetButtonState() & UISTATE_DISABLED;
  // Pressed wins over hot, and disabled is added to every part's state.
  auto state_of = [&](Part part) {
    if (pressed_ == part)
      return disabled | UISTATE_PUSHED;
    return disabled | (hot_ == part ? UISTATE_HOT : 0u);
  };
  PaintPart(hdc, button1_, rc_button1_, state_of(Part::kButton1));
  PaintPart(hdc, button2_, rc_button2_, state_of(Part::kButton2));
  PaintPart(hdc, thumb_, rc_thumb_, state_of(Part::kThumb));
  // The rail lights up while the pointer is anywhere over the bar.
  UINT rail = state_of(Part::kThumb) | (GetButtonState() & UISTATE_HOT);
  // Painted after the thumb and on the same rectangle, so the rail sits on top of it.
  PaintPart(hdc, rail_, rc_thumb_, rail);
}
