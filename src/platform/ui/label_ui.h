#ifndef PLATFORM_UI_LABEL_UI_H_
#define PLATFORM_UI_LABEL_UI_H_

#include "platform/ui/control_ui.h"

// A control that shows one text: font, colours, alignment, padding, end
// ellipsis, word wrap and a width that follows the text.
//
// Attributes: "font" (an id of the font table), "textcolor",
// "disabledtextcolor", "align" (left/center/right), "valign"
// (top/vcenter/bottom), "textpadding" (l,t,r,b at 100 %), "endellipsis",
// "wordbreak" and "multiline" (several lines, wrapped at words),
// "autocalcwidth" (the width follows the text), "autocalcheight" (the height
// follows the wrapped text), "showhtml" (accepted; the text is shown plain).
// The text is shown as it stands: "&" marks no mnemonic.
class CLabelUI : public CControlUI {
 public:
  CLabelUI();
  ~CLabelUI() override;

  const wchar_t* GetClass() const override;  // L"LabelUI"
  void* GetInterface(const CDuiString& name) override;  // L"Label"

  void SetText(const CDuiString& text) override;

  // DT_* flags of the text: alignment, DT_SINGLELINE or DT_WORDBREAK,
  // DT_END_ELLIPSIS.
  UINT GetTextStyle() const { return text_style_; }
  void SetTextStyle(UINT style);
  // 0 = the paint manager's default colour.
  DWORD GetTextColor() const { return text_color_; }
  void SetTextColor(DWORD color);
  DWORD GetDisabledTextColor() const { return disabled_text_color_; }
  void SetDisabledTextColor(DWORD color);
  // A font id of the paint manager; -1 = the default font.
  int GetFont() const { return font_; }
  void SetFont(int id);
  RECT GetTextPadding() const;  // scaled
  RECT GetRawTextPadding() const { return rc_text_padding_; }  // at 100 %
  void SetTextPadding(RECT padding);  // at 100 %
  bool IsShowHtml() const { return show_html_; }
  void SetShowHtml(bool show_html);
  bool GetAutoCalcWidth() const { return auto_calc_width_; }
  void SetAutoCalcWidth(bool value);
  bool GetAutoCalcHeight() const { return auto_calc_height_; }
  void SetAutoCalcHeight(bool value);

  // The fixed size; with "autocalcwidth" the text's width plus the padding,
  // with "autocalcheight" the height of the text wrapped to the width. Without
  // a fixed height a single-line label asks for one line of its font.
  SIZE EstimateSize(SIZE available) override;
  // The size of the text on one line (DT_CALCRECT with the label's font), in
  // pixels, without the padding.
  SIZE MeasureText();

  void SetAttribute(const CDuiString& name, const CDuiString& value) override;
  void PaintText(HDC hdc) override;

 protected:
  // The colour the text has in the current state: the text colour (or the
  // manager's default) when enabled, else the disabled one (or its default).
  DWORD GetStateTextColor() const;
  // Draws `text` into the padded rectangle with `color` and `font`.
  void DrawLabelText(HDC hdc, const CDuiString& text, DWORD color, int font);

  int font_ = -1;
  UINT text_style_ = DT_VCENTER | DT_SINGLELINE;
  DWORD text_color_ = 0;
  DWORD disabled_text_color_ = 0;
  RECT rc_text_padding_;  // at 100 %
  bool show_html_ = false;
  bool auto_calc_width_ = false;
  bool auto_calc_height_ = false;
};

#endif  // PLATFORM_UI_LABEL_UI_H_
