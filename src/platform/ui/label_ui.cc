/*
 * Implements the text label. Setters store style, colours, font and padding and repaint; those
 * that change the label's size also ask the parent for a new layout. EstimateSize builds the
 * wanted size from the measured text, the padding and the font's line height. PaintText draws the
 * text in the padded item rectangle in a colour chosen by the enabled state, falling back to the
 * paint manager's defaults.
 */
#include "platform/ui/label_ui.h"

#include <atomic>

#include "platform/base/logging.h"
#include "platform/ui/attribute_util.h"
#include "platform/ui/font_info.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/render_engine.h"
#include "platform/ui/text_render.h"

CLabelUI::CLabelUI() = default;

CLabelUI::~CLabelUI() = default;

const wchar_t* CLabelUI::GetClass() const {
  return L"LabelUI";
}

void* CLabelUI::GetInterface(const CDuiString& name) {
  if (name == L"Label")
    return this;
  return CControlUI::GetInterface(name);
}

void CLabelUI::SetText(const CDuiString& text) {
  // Unchanged text returns before any update.
  if (text == text_)
    return;
  CControlUI::SetText(text);
  // A size that follows the text changes the layout around it.
  if (auto_calc_width_ || auto_calc_height_ || IsAutoWidth() || IsAutoHeight())
    NeedParentUpdate();
}

void CLabelUI::SetTextStyle(UINT style) {
  text_style_ = style;
  Invalidate();
}

void CLabelUI::SetTextColor(DWORD color) {
  text_color_ = color;
  Invalidate();
}

void CLabelUI::SetDisabledTextColor(DWORD color) {
  disabled_text_color_ = color;
  Invalidate();
}

void CLabelUI::SetFont(int id) {
  font_ = id;
  Invalidate();
}

RECT CLabelUI::GetTextPadding() const {
  return ScaleValue(rc_text_padding_);
}

void CLabelUI::SetTextPadding(RECT padding) {
  rc_text_padding_ = padding;
  Invalidate();
}

void CLabelUI::SetShowHtml(bool show_html) {
  // Markup is not interpreted: the text is shown as it stands.
  static std::atomic<bool> logged{false};
  if (show_html && !logged.exchange(true))
    LOG(INFO) << "showhtml: html text is shown as plain text";
  show_html_ = show_html;
}

void CLabelUI::SetAutoCalcWidth(bool value) {
  auto_calc_width_ = value;
  NeedParentUpdate();
}

void CLabelUI::SetAutoCalcHeight(bool value) {
  auto_calc_height_ = value;
  NeedParentUpdate();
}

SIZE CLabelUI::MeasureText() {
  if (!manager_ || text_.empty())
    return SIZE{};
  return ui::MeasureText(manager_->GetFontInfo(font_), text_,
                         DT_SINGLELINE | DT_NOPREFIX);
}

SIZE CLabelUI::EstimateSize(SIZE available) {
  // Starts from the fixed size; a side of 0 means none is set there.
  SIZE size{GetFixedWidth(), GetFixedHeight()};
  if (!manager_)
    return size;
  const RECT padding = GetTextPadding();
  const bool wraps = (text_style_ & DT_WORDBREAK) != 0;
  if (auto_calc_width_ || IsAutoWidth())
    size.cx = MeasureText().cx + padding.left + padding.right;
  // A fixed height wins unless the height follows the text.
  if (size.cy != 0 && !auto_calc_height_ && !IsAutoHeight())
    return size;
  TFontInfo* font = manager_->GetFontInfo(font_);
  if (wraps || auto_calc_height_ || IsAutoHeight()) {
    // The height of the text wrapped to the width it will get.
    const int width = (size.cx > 0 ? size.cx : available.cx) - padding.left - padding.right;
    const UINT style = wraps ? (text_style_ & ~DT_SINGLELINE) | DT_NOPREFIX
                             : DT_SINGLELINE | DT_NOPREFIX;
    int text_height =
        text_.empty() ? 0 : ui::MeasureText(font, text_, style, width > 0 ? width : 1).cy;
    // Empty text, or text measured as 0 high, still takes one line of the font.
    if (text_height == 0 && font)
      text_height = font->tm.tmHeight;
    size.cy = text_height + padding.top + padding.bottom;
  } else {
    // One line of the font with a little air.
    size.cy = (font ? font->tm.tmHeight : 0) + ScaleValue(4) + padding.top + padding.bottom;
  }
  return size;
}

void CLabelUI::SetAttribute(const CDuiString& name, const CDuiString& value) {
  if (name == L"align") {
    // The old horizontal alignment is cleared first; any value other than center or right leaves
    // DT_LEFT, which is 0.
    text_style_ &= ~(DT_LEFT | DT_CENTER | DT_RIGHT);
    if (ui::EqualsNoCase(value, L"center"))
      text_style_ |= DT_CENTER;
    else if (ui::EqualsNoCase(value, L"right"))
      text_style_ |= DT_RIGHT;
    Invalidate();
  } else if (name == L"valign") {
    // An unknown valign value falls to vertical centre.
    text_style_ &= ~(DT_TOP | DT_VCENTER | DT_BOTTOM);
    if (ui::EqualsNoCase(value, L"top"))
      text_style_ |= DT_TOP;
    else if (ui::EqualsNoCase(value, L"bottom"))
      text_style_ |= DT_BOTTOM;
    else
      text_style_ |= DT_VCENTER;
    Invalidate();
  } else if (name == L"endellipsis") {
    SetTextStyle(ui::ParseBool(value) ? text_style_ | DT_END_ELLIPSIS
                                      : text_style_ & ~DT_END_ELLIPSIS);
  } else if (name == L"wordbreak" || name == L"multiline") {
    // Word break and single line exclude each other: setting one clears the other.
    SetTextStyle(ui::ParseBool(value) ? (text_style_ & ~DT_SINGLELINE) | DT_WORDBREAK
                                      : (text_style_ & ~DT_WORDBREAK) | DT_SINGLELINE);
    // Wrapping changes the estimated height, so the parent lays out again.
    NeedParentUpdate();
  } else if (name == L"font") {
    SetFont(ui::ParseInt(value));
  } else if (name == L"textcolor") {
    SetTextColor(CRenderEngine::ParseColor(value));
  } else if (name == L"disabledtextcolor") {
    SetDisabledTextColor(CRenderEngine::ParseColor(value));
  } else if (name == L"textpadding") {
    SetTextPadding(ui::ParseRect(value));
  } else if (name == L"showhtml") {
    SetShowHtml(ui::ParseBool(value));
  } else if (name == L"autocalcwidth") {
    SetAutoCalcWidth(ui::ParseBool(value));
  } else if (name == L"autocalcheight") {
    SetAutoCalcHeight(ui::ParseBool(value));
  } else {
    CControlUI::SetAttribute(name, value);
  }
}

DWORD CLabelUI::GetStateTextColor() const {
  if (IsEnabled()) {
    // A colour of 0 means unset and takes the manager's default; without a manager the 0 is
    // returned as it is.
    if (text_color_ != 0 || !manager_)
      return text_color_;
    return manager_->GetDefaultFontColor();
  }
  if (disabled_text_color_ != 0 || !manager_)
    return disabled_text_color_;
  return manager_->GetDefaultDisabledColor();
}

void CLabelUI::PaintText(HDC hdc) {
  DrawLabelText(hdc, text_, GetStateTextColor(), font_);
}

void CLabelUI::DrawLabelText(HDC hdc, const CDuiString& text, DWORD color, int font) {
  if (text.empty() || !manager_)
    return;
  const RECT padding = GetTextPadding();
  // The item rectangle shrunk by the scaled text padding.
  RECT rc{rc_item_.left + padding.left, rc_item_.top + padding.top,
          rc_item_.right - padding.right, rc_item_.bottom - padding.bottom};
  // DT_NOPREFIX is always added, so '&' is drawn as it stands.
  CRenderEngine::DrawText(hdc, manager_, rc, text, GetAdjustColor(color), font,
                          text_style_ | DT_NOPREFIX);
}
