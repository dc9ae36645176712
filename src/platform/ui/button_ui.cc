/*
 * A label that acts as a button. Activate sends "click" through the paint manager once the label's
 * own Activate succeeds. The setters store a look for each state and repaint, and SetAttribute
 * maps attribute names onto those setters, passing any other name to the label. At paint time the
 * overrides read GetButtonState and pick a colour, a font or an image through PickStateColor,
 * PickStateFont and DrawStateImage, so the look follows the state bits with no state kept here.
 */
#include "platform/ui/button_ui.h"

#include <utility>

#include "platform/ui/attribute_util.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/render_engine.h"

// Overrides the label's text style so the caption sits on one line, centred both ways.
CButtonUI::CButtonUI() {
  text_style_ = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
}

CButtonUI::~CButtonUI() = default;

const wchar_t* CButtonUI::GetClass() const {
  return L"ButtonUI";
}

void* CButtonUI::GetInterface(const CDuiString& name) {
  if (name == L"Button")
    return this;
  return CLabelUI::GetInterface(name);
}

UINT CButtonUI::GetControlFlags() const {
  // Disabled buttons still take the tab stop but give up the cursor flag.
  return UIFLAG_TABSTOP | (IsEnabled() ? UIFLAG_SETCURSOR : 0);
}

bool CButtonUI::Activate() {
  // The label's Activate decides visibility and enablement; a refused call sends nothing.
  if (!CLabelUI::Activate())
    return false;
  // Without a manager no notification goes out, yet the call still counts as a success.
  if (manager_)
    manager_->SendNotify(this, DUI_MSGTYPE_CLICK);
  return true;
}

void CButtonUI::SetNormalImage(const CDuiString& image) {
  normal_image_ = image;
  Invalidate();
}

void CButtonUI::SetHotImage(const CDuiString& image) {
  hot_image_ = image;
  Invalidate();
}

void CButtonUI::SetPushedImage(const CDuiString& image) {
  pushed_image_ = image;
  Invalidate();
}

void CButtonUI::SetFocusedImage(const CDuiString& image) {
  focused_image_ = image;
  Invalidate();
}

void CButtonUI::SetDisabledImage(const CDuiString& image) {
  disabled_image_ = image;
  Invalidate();
}

void CButtonUI::SetHotForeImage(const CDuiString& image) {
  hot_fore_image_ = image;
  Invalidate();
}

void CButtonUI::SetPushedForeImage(const CDuiString& image) {
  pushed_fore_image_ = image;
  Invalidate();
}

void CButtonUI::SetHotBkColor(DWORD color) {
  hot_bk_color_ = color;
  Invalidate();
}

void CButtonUI::SetPushedBkColor(DWORD color) {
  pushed_bk_color_ = color;
  Invalidate();
}

void CButtonUI::SetDisabledBkColor(DWORD color) {
  disabled_bk_color_ = color;
  Invalidate();
}

void CButtonUI::SetHotTextColor(DWORD color) {
  hot_text_color_ = color;
  Invalidate();
}

void CButtonUI::SetPushedTextColor(DWORD color) {
  pushed_text_color_ = color;
  Invalidate();
}

void CButtonUI::SetFocusedTextColor(DWORD color) {
  focused_text_color_ = color;
  Invalidate();
}

void CButtonUI::SetHotFont(int id) {
  hot_font_ = id;
  Invalidate();
}

void CButtonUI::SetPushedFont(int id) {
  pushed_font_ = id;
  Invalidate();
}

void CButtonUI::SetFocusedFont(int id) {
  focused_font_ = id;
  Invalidate();
}

void CButtonUI::SetAttribute(const CDuiString& name, const CDuiString& value) {
  if (name == L"normalimage") {
    SetNormalImage(value);
  } else if (name == L"hotimage") {
    SetHotImage(value);
  } else if (name == L"pushedimage") {
    SetPushedImage(value);
  } else if (name == L"focusedimage") {
    SetFocusedImage(value);
  } else if (name == L"disabledimage") {
    SetDisabledImage(value);
  } else if (name == L"hotforeimage") {
    SetHotForeImage(value);
  } else if (name == L"pushedforeimage") {
    SetPushedForeImage(value);
  } else if (name == L"hotbkcolor") {
    SetHotBkColor(CRenderEngine::ParseColor(value));
  } else if (name == L"pushedbkcolor") {
    SetPushedBkColor(CRenderEngine::ParseColor(value));
  } else if (name == L"disabledbkcolor") {
    SetDisabledBkColor(CRenderEngine::ParseColor(value));
  } else if (name == L"hottextcolor") {
    SetHotTextColor(CRenderEngine::ParseColor(value));
  } else if (name == L"pushedtextcolor") {
    SetPushedTextColor(CRenderEngine::ParseColor(value));
  } else if (name == L"focusedtextcolor") {
    SetFocusedTextColor(CRenderEngine::ParseColor(value));
  } else if (name == L"hotfont") {
    // An unreadable number parses as 0, which names font 0 rather than the unset value -1.
    SetHotFont(ui::ParseInt(value));
  } else if (name == L"pushedfont") {
    SetPushedFont(ui::ParseInt(value));
  } else if (name == L"focusedfont") {
    SetFocusedFont(ui::ParseInt(value));
  } else {
    // Names not listed here, "foreimage" among them, are left to the label.
    CLabelUI::SetAttribute(name, value);
  }
}

DWORD CButtonUI::PickStateColor(DWORD disabled, DWORD pushed, DWORD hot, DWORD focused,
                                DWORD fallback) const {
  // Zero means "not set", so a set state with a zero colour falls through to the next. For
  // example, hot and focused with hot 0 and focused set gives focused.
  const UINT state = GetButtonState();
  if ((state & UISTATE_DISABLED) && disabled != 0)
    return disabled;
  if ((state & UISTATE_PUSHED) && pushed != 0)
    return pushed;
  if ((state & UISTATE_HOT) && hot != 0)
    return hot;
  if ((state & UISTATE_FOCUSED) && focused != 0)
    return focused;
  return fallback;
}

int CButtonUI::PickStateFont() const {
  const UINT state = GetButtonState();
  // A disabled button always uses the label's font; -1 marks a state font as unset.
  if ((state & UISTATE_DISABLED) == 0) {
    if ((state & UISTATE_PUSHED) && pushed_font_ != -1)
      return pushed_font_;
    if ((state & UISTATE_HOT) && hot_font_ != -1)
      return hot_font_;
    if ((state & UISTATE_FOCUSED) && focused_font_ != -1)
      return focused_font_;
  }
  return font_;
}

bool CButtonUI::DrawStateImage(HDC hdc, const CDuiString& disabled, const CDuiString& pushed,
                               const CDuiString& hot, const CDuiString& focused,
                               const CDuiString& normal) {
  const UINT state = GetButtonState();
  // The array order is the priority: disabled, pushed, hot, focused.
  const std::pair<UINT, const CDuiString*> choices[] = {
      {UISTATE_DISABLED, &disabled},
      {UISTATE_PUSHED, &pushed},
      {UISTATE_HOT, &hot},
      {UISTATE_FOCUSED, &focused},
  };
  for (const auto& [bit, image] : choices) {
    // An empty image, or one DrawImage fails to draw, lets the next set state try.
    if ((state & bit) && !image->empty() && DrawImage(hdc, *image))
      return true;
  }
  return !normal.empty() && DrawImage(hdc, normal);
}

void CButtonUI::PaintBkColor(HDC hdc) {
  // Focus is passed as 0, so focus never changes the background; with no state colour the label
  // paints its own.
  const DWORD color =
      PickStateColor(disabled_bk_color_, pushed_bk_color_, hot_bk_color_, 0, 0);
  if (color != 0)
    CRenderEngine::DrawColor(hdc, rc_paint_, GetAdjustColor(color));
  else
    CLabelUI::PaintBkColor(hdc);
}

void CButtonUI::PaintStatusImage(HDC hdc) {
  DrawStateImage(hdc, disabled_image_, pushed_image_, hot_image_, focused_image_, normal_image_);
}

void CButtonUI::PaintForeImage(HDC hdc) {
  // Fore images have no disabled or focused variant, and the label's fore_image_ serves as the
  // normal one.
  DrawStateImage(hdc, CDuiString(), pushed_fore_image_, hot_fore_image_, CDuiString(),
                 fore_image_);
}

void CButtonUI::PaintText(HDC hdc) {
  // Disabled gets 0 here, so only pushed, hot and focused colours replace GetStateTextColor.
  const DWORD color = PickStateColor(0, pushed_text_color_, hot_text_color_,
                                     focused_text_color_, GetStateTextColor());
  DrawLabelText(hdc, text_, color, PickStateFont());
}
