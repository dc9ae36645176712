/*
 * Shows a delayed hover tooltip for one paint manager, drawn as an overlay control that takes no
 * input. OnInput records the hovered control on each move; reaching a new one hides the box and,
 * when it or a parent has tooltip text, arms a host timer on the View. Presses, the wheel and keys
 * only hide. The View's timer event calls OnTimer, which shows the box only while the hover still
 * matches hover_ and no box is up.
 */
#include "platform/ui/tooltip.h"

#include <algorithm>

#include "platform/ui/control_ui.h"
#include "platform/ui/dpi.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/render_engine.h"
#include "platform/ui/text_render.h"
#include "platform/ui/ui_messages.h"

namespace ui {

namespace {

constexpr DWORD kBackColor = 0xF0303236;
constexpr DWORD kBorderColor = 0xFF55585E;
constexpr DWORD kTextColor = 0xFFF2F2F2;
// DT_NOPREFIX keeps every "&" literal; DT_WORDBREAK wraps at the width passed to MeasureText.
constexpr UINT kTextStyle = DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX;
// At 100 %: the text's distance from the box's edges, and how far below the
// pointer the box starts (clear of the cursor).
constexpr int kPadX = 6;
constexpr int kPadY = 4;
constexpr int kBelowPointer = 20;

// The text the control shows: its own, else the nearest parent's.
const CControlUI* TipOwner(const CControlUI* control) {
  // A null control gives null, so no timer is armed when nothing is hovered.
  for (; control; control = control->GetParent()) {
    if (!control->GetToolTip().empty())
      return control;
  }
  return nullptr;
}

}  // namespace

// The box on the screen; also the target of the delay timer.
class Tooltip::View : public CControlUI {
 public:
  explicit View(Tooltip* owner) : owner_(owner) {
    SetMouseEnabled(false);
    SetBkColor(kBackColor);
    SetBorderColor(kBorderColor);
    SetBorderSize(1);
  }

  const wchar_t* GetClass() const override { return L"TooltipUI"; }

  void DoEvent(TEventUI& event) override {
    // Other events, including other timers, are ignored.
    if (event.Type == UIEVENT_TIMER && event.wParam == kTimerId)
      owner_->OnTimer();
  }

  void PaintText(HDC hdc) override {
    RECT rc = rc_item_;
    const RECT pad = ScaleValue(RECT{kPadX, kPadY, kPadX, kPadY});
    rc.left += pad.left;
    rc.top += pad.top;
    rc.right -= pad.right;
    rc.bottom -= pad.bottom;
    CRenderEngine::DrawText(hdc, manager_, rc, text_, kTextColor, -1, kTextStyle);
  }

 private:
  Tooltip* owner_;
};

Tooltip::Tooltip(CPaintManagerUI* manager)
    : manager_(manager), view_(std::make_unique<View>(this)) {
  view_->SetManager(manager_, nullptr, false);
}

Tooltip::~Tooltip() {
  Hide();
}

bool Tooltip::IsShown() const {
  return manager_->IsOverlay(view_.get());
}

std::wstring Tooltip::GetText() const {
  return view_->GetText();
}

RECT Tooltip::GetPos() const {
  return view_->GetPos();
}

void Tooltip::OnInput(UINT msg) {
  switch (msg) {
    case WM_MOUSEMOVE: {
      const CControlUI* hover = manager_->GetHover();
      // Moving within the same control keeps a pending timer or a shown box, so the delay does not
      // restart.
      if (hover == hover_)
        return;
      hover_ = hover;
      Hide();
      if (TipOwner(hover))
        manager_->SetTimer(view_.get(), kTimerId, kDelayMs);
      return;
    }
    case WM_MOUSELEAVE:
      hover_ = nullptr;
      Hide();
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      Hide();
      return;
    default:
      return;
  }
}

void Tooltip::Hide() {
  manager_->KillTimer(view_.get(), kTimerId);
  // Removes the overlay only when it is present.
  if (IsShown())
    manager_->RemoveOverlay(view_.get());
}

void Tooltip::OnTimer() {
  manager_->KillTimer(view_.get(), kTimerId);
  const CControlUI* hover = manager_->GetHover();
  const CControlUI* owner = TipOwner(hover);
  // The hover changed since the move that armed the timer, or the box is already up.
  if (hover != hover_ || !owner || IsShown())
    return;
  const CDPI* dpi = manager_->GetDPIObj();
  const std::wstring text = owner->GetToolTip();
  const int pad_x = dpi->Scale(kPadX);
  const int pad_y = dpi->Scale(kPadY);
  const SIZE client = manager_->GetClientSize();
  // Example: tooltip width 300, client 1000 wide, pad 6 at 100 %: 300 - 12 = 288; never below 1.
  const int max_width = std::max(1, std::min<int>(owner->GetToolTipWidth(), client.cx) - 2 * pad_x);
  const SIZE text_size =
      MeasureText(manager_->GetDefaultFontInfo(), text, kTextStyle, max_width);
  // The width is clamped to max_width, then padded on both sides.
  const int width = std::min<int>(text_size.cx, max_width) + 2 * pad_x;
  const int height = text_size.cy + 2 * pad_y;

  // Below the pointer, above it when the window ends first; inside the
  // window either way.
  const POINT pt = manager_->GetMousePos();
  int top = pt.y + dpi->Scale(kBelowPointer);
  if (top + height > client.cy)
    top = pt.y - height - pad_y;
  // Clamps into the window even when the box is taller than the client area (top 0).
  top = std::max(0, std::min<int>(top, client.cy - height));
  const int left = std::max(0, std::min<int>(pt.x, client.cx - width));
  view_->SetText(text);
  view_->SetPos(RECT{left, top, left + width, top + height}, false);
  manager_->AddOverlay(view_.get());
}

}  // namespace ui
