#ifndef PLATFORM_UI_TEXT_EDIT_MODEL_H_
#define PLATFORM_UI_TEXT_EDIT_MODEL_H_

#include <cstddef>
#include <string>

namespace ui {

// The text of a text entry with its caret and selection, and the edits the
// keyboard makes on it. Knows nothing of drawing: positions are indexes of
// wide characters (0 .. length), and so is the limit.
//
// What the text may hold: no NUL and no other control character (C0, DEL,
// C1); a multi-line text keeps line breaks, stored as "\n" (CR LF and CR
// become "\n"). Code units that are no character (surrogates, values above
// U+10FFFF) become U+FFFD. Everything that enters goes through Clean.
class TextEditModel {
 public:
  // No limit.
  static constexpr size_t kNoLimit = 0;

  // `text` without what an entry cannot hold (see above).
  static std::wstring Clean(const std::wstring& text, bool multiline);

  TextEditModel() = default;

  const std::wstring& text() const { return text_; }
  size_t length() const { return text_.size(); }
  bool multiline() const { return multiline_; }
  // Switching to one line joins the lines (their breaks are dropped).
  void SetMultiline(bool multiline);
  size_t max_chars() const { return max_chars_; }
  // The most characters typing and pasting may leave; kNoLimit for none.
  // Text already there is kept.
  void SetMaxChars(size_t max_chars) { max_chars_ = max_chars; }

  // The caret, and the other end of the selection (equal when none).
  size_t caret() const { return caret_; }
  size_t anchor() const { return anchor_; }
  bool HasSelection() const { return caret_ != anchor_; }
  size_t SelectionStart() const;
  size_t SelectionEnd() const;
  std::wstring SelectedText() const;

  // Replaces the whole text (cleaned, not cut to the limit: the limit is for
  // what the user enters); the caret goes to the end. True when the text
  // changed.
  bool SetText(const std::wstring& text);
  // Replaces the selection (or inserts at the caret) with `text`, cleaned
  // and cut to what the limit leaves room for; the caret ends after it.
  // True when the text changed (false when there is no room at all).
  bool Insert(const std::wstring& text);
  // Backspace / Delete: the selection, else the character before / after
  // the caret. True when the text changed.
  bool DeleteBackward();
  bool DeleteForward();
  bool DeleteSelection();

  // Moves the caret to `pos` (clamped); with `extend` the anchor stays and
  // the selection grows or shrinks, otherwise it collapses.
  void MoveTo(size_t pos, bool extend);
  // Left/Right: one character, or with `extend` false and a selection, to
  // that end of the selection.
  void MoveLeft(bool extend);
  void MoveRight(bool extend);
  void Select(size_t anchor, size_t caret);
  void SelectAll();
  // The word around `pos` (letters and digits, or a run of punctuation, or
  // of blanks), as a double click selects it.
  void SelectWordAt(size_t pos);

  // Where Ctrl+Left / Ctrl+Right stop: the start of the previous word, the
  // start of the next one.
  size_t PreviousWordStop(size_t pos) const;
  size_t NextWordStop(size_t pos) const;

 private:
  // Kinds of characters for word movement.
  enum class CharKind { kBlank, kBreak, kPunct, kWord };
  static CharKind KindOf(wchar_t c);

  std::wstring text_;
  size_t caret_ = 0;
  size_t anchor_ = 0;
  size_t max_chars_ = kNoLimit;
  bool multiline_ = false;
};

}  // namespace ui

#endif  // PLATFORM_UI_TEXT_EDIT_MODEL_H_
