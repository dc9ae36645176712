#ifndef PLATFORM_UI_TEXT_ENTRY_UI_H_
#define PLATFORM_UI_TEXT_ENTRY_UI_H_

#include <pango/pango.h>

#include <string>
#include <vector>

#include "platform/ui/control_timer.h"
#include "platform/ui/label_ui.h"
#include "platform/ui/text_edit_model.h"

// What the edit and the rich edit share: a text entry drawn by the control
// itself with pango. Caret and selection by mouse (click, drag, Shift+click,
// double click selects a word) and keyboard (arrows, Home/End, Ctrl+arrows
// by words, Shift extends, Ctrl+A), Backspace/Delete (Ctrl: a word),
// clipboard (Ctrl+C/X/V, Ctrl+Insert, Shift+Insert, Shift+Delete) through
// SDL's clipboard, input-method composition (WM_UI_TEXTEDITING shows the
// text being composed underlined at the caret, WM_UI_TEXTINPUT commits), a
// caret blinking on a host timer while focused.
//
// Notifications: "textchanged" after every change of the text, whether
// typed, deleted, cut, pasted, composed or set by code with SetText (only
// when the text really changes); none for caret or selection moves.
// "return" on Enter unless the entry takes line breaks.
//
// What the text holds: see ui::TextEditModel. Control characters are
// dropped, line breaks too unless the entry is multi-line; invalid UTF-8
// from the clipboard arrives as U+FFFD (the base library's converter). The
// limit ("maxchar", in characters) refuses what does not fit: a paste is cut
// to the room that is left.
//
// Attributes (besides the label's "font", "textcolor", "disabledtextcolor",
// "textpadding", "align"): "maxchar", "readonly", "password",
// "passwordchar", "tipvalue" / "tiptext" (shown while the text is empty),
// "tipvaluecolor" / "tipcolor", "autohscroll", "nativebkcolor" (accepted;
// the background is the control's own "bkcolor"). The border takes the
// "focusbordercolor" while focused.
class CTextEntryUI : public CLabelUI {
 public:
  static constexpr UINT kCaretTimerId = 0x4361;  // any id: timers are per control
  static constexpr UINT kCaretBlinkMs = 530;

  ~CTextEntryUI() override;

  UINT GetControlFlags() const override;
  CDuiString GetText() const override;
  // Replaces the text (see above); the caret goes to the end. Sends
  // "textchanged" when the text changed.
  void SetText(const CDuiString& text) override;
  void SetEnabled(bool enabled = true) override;
  void SetInternVisible(bool visible = true) override;

  // The most characters the user may enter; 0 = no limit.
  int GetMaxChar() const { return static_cast<int>(model_.max_chars()); }
  void SetMaxChar(int max_chars);
  bool IsReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only);
  bool IsPasswordMode() const { return password_; }
  void SetPasswordMode(bool password);
  wchar_t GetPasswordChar() const { return password_char_; }
  void SetPasswordChar(wchar_t ch);
  const CDuiString& GetTipValue() const { return tip_value_; }
  void SetTipValue(const CDuiString& text);
  // 0 = the manager's default disabled colour.
  DWORD GetTipValueColor() const { return tip_value_color_; }
  void SetTipValueColor(DWORD color);
  bool IsAutoHScroll() const { return auto_hscroll_; }
  void SetAutoHScroll(bool value);

  // Selection in characters; `end` -1 means the end of the text.
  void GetSel(long& start, long& end) const;
  void SetSel(long start, long end);
  void SetSelAll();
  void SetSelNone();
  CDuiString GetSelText() const;
  // Replaces the selection as typing would (limit, read-only, notification).
  void ReplaceSel(const CDuiString& text);
  // The clipboard commands; false when they do nothing (no selection, read
  // only, password, nothing fits).
  bool Copy();
  bool Cut();
  bool Paste();
  // The text being composed by the input method; empty when none.
  const CDuiString& GetCompositionText() const { return composition_; }
  const ui::TextEditModel& GetModel() const { return model_; }

  void DoEvent(TEventUI& event) override;
  void SetAttribute(const CDuiString& name, const CDuiString& value) override;
  void PaintText(HDC hdc) override;

 protected:
  // `default_max_chars`: the limit before "maxchar" sets one.
  explicit CTextEntryUI(int default_max_chars);

  // The rectangle the text is laid out in: the control less its text
  // padding (the rich edit also takes its inset off).
  virtual RECT GetTextRect() const;
  bool IsMultiline() const { return model_.multiline(); }
  void SetMultiline(bool multiline);
  bool IsWantReturn() const { return want_return_; }
  void SetWantReturn(bool want_return);

 private:
  // The text as laid out: masked for passwords, with the composition
  // inserted at the caret. Indexes are characters of that text.
  struct Display {
    std::wstring text;
    std::vector<int> byte_offsets;  // UTF-8 offset of each character, plus the end
    size_t composition_start = 0;
    size_t composition_length = 0;
  };

  // Keyboard commands; true when the key was used.
  bool HandleKey(TEventUI& event);
  void HandleMouse(TEventUI& event);
  // After an edit: syncs the text, scrolls to the caret, notifies.
  void TextChanged();
  // After the caret moved: shows it, scrolls to it, tells the input method.
  void CaretMoved();
  bool CanEdit() const;
  bool IsShiftDown(const TEventUI& event) const;

  // Layout of the display text, rebuilt when it is stale.
  PangoLayout* EnsureLayout();
  void InvalidateLayout();
  size_t DisplayIndex(size_t model_index) const;
  size_t ModelIndex(size_t display_index) const;
  size_t CharAtByte(int byte_index) const;
  size_t CaretDisplayIndex() const;
  // Top-left of the layout in client pixels (scroll and alignment applied).
  POINT LayoutOrigin(PangoLayout* layout, const RECT& text_rect) const;
  // The caret's rectangle in layout pixels.
  RECT CaretInLayout(PangoLayout* layout);
  size_t IndexAtPoint(POINT pt);
  // Model index of the start or end of the line holding the caret, or of
  // the line `delta` lines away at the caret's x.
  size_t LineBoundary(bool end);
  size_t IndexOnNearbyLine(int delta);
  void ScrollToCaret();
  void UpdateInputMethodRect();
  void UpdateCaretTimer();
  // Fills the selection and draws its text over it in the selected colours.
  void DrawSelection(cairo_t* cr, PangoLayout* layout, POINT origin);

  ui::TextEditModel model_;
  CDuiString composition_;
  size_t composition_cursor_ = 0;
  bool read_only_ = false;
  bool password_ = false;
  wchar_t password_char_ = 0x25CF;  // a black circle
  bool auto_hscroll_ = true;
  bool want_return_ = false;
  CDuiString tip_value_;
  DWORD tip_value_color_ = 0;
  bool dragging_ = false;
  bool caret_shown_ = true;  // the blink phase
  bool text_input_started_ = false;
  int scroll_x_ = 0;  // pixels of the layout scrolled out on the left
  int scroll_y_ = 0;  // and at the top (multi-line)
  ui::ControlTimer caret_timer_;

  PangoLayout* layout_ = nullptr;
  bool layout_stale_ = true;
  PangoFontDescription* layout_font_ = nullptr;  // owned copy of the font it was made with
  int layout_width_ = -1;
  Display display_;
};

#endif  // PLATFORM_UI_TEXT_ENTRY_UI_H_
