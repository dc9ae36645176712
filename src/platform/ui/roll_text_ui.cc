/*
 * Scrolls a label's text sideways while it is wider than its padded space. Each roll-timer tick
 * advances offset_ by the scaled step, wrapping at one cycle of text width plus gap, and PaintText
 * draws two copies one cycle apart inside a clip of that space. UpdateTimer alone decides whether
 * the timer runs and puts offset_ back to 0 once it stops; every change of text, position,
 * visibility or rolling state calls it, and it does nothing without a paint manager.
 */
#include "platform/ui/roll_text_ui.h"

#include <algorithm>

#include "platform/ui/attribute_util.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/render_engine.h"

namespace {

// Space between the end of the text and its next copy, at 100 %.
constexpr int kGap = 40;

}  // namespace

CRollTextUI::CRollTextUI() = default;

CRollTextUI::~CRollTextUI() = default;

const wchar_t* CRollTextUI::GetClass() const {
  return L"RollTextUI";
}

void* CRollTextUI::GetInterface(const CDuiString& name) {
  if (name == L"RollText")
    return this;
  return CLabelUI::GetInterface(name);
}

void CRollTextUI::DoInit() {
  // autoroll is read only here, after the base initialisation, so setting it after DoInit does not
  // start rolling.
  CLabelUI::DoInit();
  if (auto_roll_)
    BeginRoll(direction_);
}

void CRollTextUI::SetText(const CDuiString& text) {
  // Setting the same text again keeps the current offset instead of jumping back to the start.
  if (text == text_)
    return;
  CLabelUI::SetText(text);
  offset_ = 0;
  UpdateTimer();
}

void CRollTextUI::SetPos(RECT rc, bool need_invalidate) {
  CLabelUI::SetPos(rc, need_invalidate);
  UpdateTimer();
}

void CRollTextUI::SetVisible(bool visible) {
  CLabelUI::SetVisible(visible);
  UpdateTimer();
}

void CRollTextUI::SetInternVisible(bool visible) {
  CLabelUI::SetInternVisible(visible);
  UpdateTimer();
}

void CRollTextUI::DoEvent(TEventUI& event) {
  if (event.Type == UIEVENT_TIMER && event.wParam == kRollTimerId) {
    const int cycle = GetTextWidth() + ScaleValue(kGap);
    // Example at 100 %: text 200 wide gives a cycle of 240; offset 238 plus step 3 gives 241 % 240
    // = 1, so the copies swap places without a jump. The max calls keep the step at least 1 and
    // the divisor non-zero.
    offset_ = (offset_ + std::max(1, ScaleValue(step_))) % std::max(cycle, 1);
    Invalidate();
    return;
  }
  CLabelUI::DoEvent(event);
}

void CRollTextUI::SetAttribute(const CDuiString& name, const CDuiString& value) {
  if (name == L"rolldirection") {
    direction_ = ui::EqualsNoCase(value, L"right") ? kRollRight : kRollLeft;
  } else if (name == L"rollstep") {
    step_ = std::max(1, ui::ParseInt(value));
  } else if (name == L"rollinterval") {
    timer_.SetInterval(static_cast<UINT>(std::max(0, ui::ParseInt(value))));
  } else if (name == L"autoroll") {
    auto_roll_ = ui::ParseBool(value);
  } else {
    CLabelUI::SetAttribute(name, value);
  }
}

void CRollTextUI::PaintText(HDC hdc) {
  const int text_width = GetTextWidth();
  if (text_width <= GetSpaceWidth() || !manager_) {
    CLabelUI::PaintText(hdc);
    return;
  }
  // Two copies one cycle apart, so the text comes back in at one edge as it
  // leaves at the other.
  const RECT padding = GetTextPadding();
  CDuiRect space(rc_item_.left + padding.left, rc_item_.top + padding.top,
                 rc_item_.right - padding.right, rc_item_.bottom - padding.bottom);
  const int cycle = text_width + ScaleValue(kGap);
  // Rolling left with space.left 10, offset 50 and cycle 240, the copies start at -40 and 200;
  // rolling right they start at 60 and -180.
  const int start = direction_ == kRollLeft ? space.left - offset_ : space.left + offset_;
  const DWORD color = GetAdjustColor(GetStateTextColor());
  // Only vertical alignment is kept from the label's style; each copy is placed by its own left
  // edge, and DT_NOCLIP lets it overhang because the cairo clip bounds it.
  const UINT style = (text_style_ & (DT_TOP | DT_VCENTER | DT_BOTTOM)) | DT_SINGLELINE |
                     DT_LEFT | DT_NOPREFIX | DT_NOCLIP;
  // save/restore keeps the clip from reaching anything painted after the text.
  cairo_save(hdc);
  cairo_rectangle(hdc, space.left, space.top, space.GetWidth(), space.GetHeight());
  cairo_clip(hdc);
  for (const int left : {start, direction_ == kRollLeft ? start + cycle : start - cycle}) {
    RECT rc{left, space.top, left + text_width, space.bottom};
    CRenderEngine::DrawText(hdc, manager_, rc, text_, color, font_, style);
  }
  cairo_restore(hdc);
}

void CRollTextUI::BeginRoll(Direction direction) {
  direction_ = direction;
  rolling_ = true;
  UpdateTimer();
}

void CRollTextUI::EndRoll() {
  rolling_ = false;
  UpdateTimer();
}

int CRollTextUI::GetTextWidth() {
  return MeasureText().cx;
}

int CRollTextUI::GetSpaceWidth() const {
  const RECT padding = GetTextPadding();
  return (rc_item_.right - rc_item_.left) - padding.left - padding.right;
}

void CRollTextUI::UpdateTimer() {
  if (!manager_)
    return;
  // Rolling text that fits its space stands still, without a timer.
  timer_.Keep(rolling_ && IsVisible() && GetTextWidth() > GetSpaceWidth());
  // Stopping for any reason, EndRoll or text that now fits, puts the text back at its start and
  // repaints it.
  if (!timer_.IsRunning() && offset_ != 0) {
    offset_ = 0;
    Invalidate();
  }
}
