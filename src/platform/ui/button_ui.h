#ifndef PLATFORM_UI_BUTTON_UI_H_
#define PLATFORM_UI_BUTTON_UI_H_

#include "platform/ui/label_ui.h"

// A label that can be clicked: a left press and release inside it, or Space
// or Return while it has the focus, sends "click". Its look follows the
// state bits CControlUI keeps (hot, pushed, focused, disabled).
//
// Attributes (besides the label's): state images "normalimage",
// "hotimage", "pushedimage", "focusedimage", "disabledimage"; fore images
// "hotforeimage", "pushedforeimage" (the plain one is "foreimage");
// background colours "hotbkcolor", "pushedbkcolor", "disabledbkcolor"; text
// colours "hottextcolor", "pushedtextcolor", "focusedtextcolor"; fonts
// "hotfont", "pushedfont", "focusedfont".
//
// A state look is chosen by the first of disabled, pushed, hot, focused that
// is set and has a value; otherwise the normal one is used.
class CButtonUI : public CLabelUI {
 public:
  CButtonUI();
  ~CButtonUI() override;

  const wchar_t* GetClass() const override;  // L"ButtonUI"
  void* GetInterface(const CDuiString& name) override;  // L"Button"
  UINT GetControlFlags() const override;  // takes the focus and the press
  // Sends "click"; false when the button is hidden or disabled.
  bool Activate() override;

  const CDuiString& GetNormalImage() const { return normal_image_; }
  void SetNormalImage(const CDuiString& image);
  const CDuiString& GetHotImage() const { return hot_image_; }
  void SetHotImage(const CDuiString& image);
  const CDuiString& GetPushedImage() const { return pushed_image_; }
  void SetPushedImage(const CDuiString& image);
  const CDuiString& GetFocusedImage() const { return focused_image_; }
  void SetFocusedImage(const CDuiString& image);
  const CDuiString& GetDisabledImage() const { return disabled_image_; }
  void SetDisabledImage(const CDuiString& image);
  const CDuiString& GetHotForeImage() const { return hot_fore_image_; }
  void SetHotForeImage(const CDuiString& image);
  const CDuiString& GetPushedForeImage() const { return pushed_fore_image_; }
  void SetPushedForeImage(const CDuiString& image);

  DWORD GetHotBkColor() const { return hot_bk_color_; }
  void SetHotBkColor(DWORD color);
  DWORD GetPushedBkColor() const { return pushed_bk_color_; }
  void SetPushedBkColor(DWORD color);
  DWORD GetDisabledBkColor() const { return disabled_bk_color_; }
  void SetDisabledBkColor(DWORD color);
  DWORD GetHotTextColor() const { return hot_text_color_; }
  void SetHotTextColor(DWORD color);
  DWORD GetPushedTextColor() const { return pushed_text_color_; }
  void SetPushedTextColor(DWORD color);
  DWORD GetFocusedTextColor() const { return focused_text_color_; }
  void SetFocusedTextColor(DWORD color);
  // -1 = none (the label's font is used).
  int GetHotFont() const { return hot_font_; }
  void SetHotFont(int id);
  int GetPushedFont() const { return pushed_font_; }
  void SetPushedFont(int id);
  int GetFocusedFont() const { return focused_font_; }
  void SetFocusedFont(int id);

  void SetAttribute(const CDuiString& name, const CDuiString& value) override;
  void PaintBkColor(HDC hdc) override;
  void PaintStatusImage(HDC hdc) override;
  void PaintForeImage(HDC hdc) override;
  void PaintText(HDC hdc) override;

 protected:
  // The state colour or font for the current state bits (see the class
  // comment), `fallback` when no set state has one.
  DWORD PickStateColor(DWORD disabled, DWORD pushed, DWORD hot, DWORD focused,
                       DWORD fallback) const;
  int PickStateFont() const;
  // Draws the first non-empty image of the set states (disabled, pushed,
  // hot, focused), else `normal`. True when an image was drawn.
  bool DrawStateImage(HDC hdc, const CDuiString& disabled,
                      const CDuiString& pushed, const CDuiString& hot,
                      const CDuiString& focused, const CDuiString& normal);

  CDuiString normal_image_;
  CDuiString hot_image_;
  CDuiString pushed_image_;
  CDuiString focused_image_;
  CDuiString disabled_image_;
  CDuiString hot_fore_image_;
  CDuiString pushed_fore_image_;
  DWORD hot_bk_color_ = 0;
  DWORD pushed_bk_color_ = 0;
  DWORD disabled_bk_color_ = 0;
  DWORD hot_text_color_ = 0;
  DWORD pushed_text_color_ = 0;
  DWORD focused_text_color_ = 0;
  int hot_font_ = -1;
  int pushed_font_ = -1;
  int focused_font_ = -1;
};

#endif  // PLATFORM_UI_BUTTON_UI_H_
