/*
 * Keeps the text, caret and selection of a text entry, and carries out its edits. Every string
 * that enters goes through Clean, whether by SetText or by Insert. SetMultiline reruns SetText, so
 * switching to one line drops the breaks and moves the caret to the end. The caret and anchor are
 * indexes into text_, and the selection is the span between them in either order. After each edit
 * that changes the text, the caret and anchor are equal. KindOf sorts characters into blanks,
 * breaks, punctuation and word characters. SelectWordAt and the two word-stop functions walk runs
 * of one kind to find word edges.
 */
#include "platform/ui/text_edit_model.h"

#include <algorithm>
#include <cstdint>

namespace ui {

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

bool IsControl(wchar_t c) {
  // Covers C0 below U+0020 (tab included), DEL and the C1 range, so Clean removes a tab as well.
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Surrogate code units and values beyond Unicode name no character in a
// UTF-32 string (a UTF-8 converter would refuse them).
bool IsNoCharacter(wchar_t c) {
  // A negative wchar_t turns into a huge unsigned value here, so it counts as above U+10FFFF and
  // becomes U+FFFD.
  const auto value = static_cast<uint32_t>(c);
  return (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF;
}

}  // namespace

std::wstring TextEditModel::Clean(const std::wstring& text, bool multiline) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    // CR LF counts as one break: "a\r\nb" gives "a\nb" in multi-line mode and "ab" on one line,
    // where the break is dropped without a replacement.
    if (c == L'\r' || c == L'\n') {
      if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
        ++i;
      if (multiline)
        out.push_back(L'\n');
    } else if (IsNoCharacter(c)) {
      out.push_back(kReplacement);
    } else if (!IsControl(c)) {
      out.push_back(c);
    }
  }
  return out;
}

void TextEditModel::SetMultiline(bool multiline) {
  if (multiline == multiline_)
    return;
  multiline_ = multiline;
  if (!multiline_)
    SetText(text_);
}

size_t TextEditModel::SelectionStart() const {
  return std::min(caret_, anchor_);
}

size_t TextEditModel::SelectionEnd() const {
  return std::max(caret_, anchor_);
}

std::wstring TextEditModel::SelectedText() const {
  return text_.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

bool TextEditModel::SetText(const std::wstring& text) {
  std::wstring cleaned = Clean(text, multiline_);
  // The comparison happens before the move. The caret still jumps to the end when the cleaned text
  // equals the old one.
  const bool changed = cleaned != text_;
  text_ = std::move(cleaned);
  caret_ = anchor_ = text_.size();
  return changed;
}

bool TextEditModel::Insert(const std::wstring& text) {
  std::wstring cleaned = Clean(text, multiline_);
  const size_t start = SelectionStart();
  const size_t end = SelectionEnd();
  if (max_chars_ != kNoLimit) {
    // The limit counts what survives the replaced selection. With a limit of 10 and 8 characters
    // of which 3 are selected, kept is 5 and room is 5, so a 7-character paste keeps its first 5.
    // When the text already exceeds the limit (from SetText), room is 0.
    const size_t kept = text_.size() - (end - start);
    const size_t room = kept < max_chars_ ? max_chars_ - kept : 0;
    if (cleaned.size() > room)
      cleaned.resize(room);
  }
  if (cleaned.empty()) {
    // Nothing fits (or nothing was left): the selection stays as it was.
    return false;
  }
  text_.replace(start, end - start, cleaned);
  caret_ = anchor_ = start + cleaned.size();
  return true;
}

bool TextEditModel::DeleteSelection() {
  if (!HasSelection())
    return false;
  const size_t start = SelectionStart();
  text_.erase(start, SelectionEnd() - start);
  caret_ = anchor_ = start;
  return true;
}

bool TextEditModel::DeleteBackward() {
  if (HasSelection())
    return DeleteSelection();
  if (caret_ == 0)
    return false;
  // The caret steps back first, and the character at the new caret is erased. The anchor follows,
  // so no selection is left.
  text_.erase(--caret_, 1);
  anchor_ = caret_;
  return true;
}

bool TextEditModel::DeleteForward() {
  if (HasSelection())
    return DeleteSelection();
  if (caret_ >= text_.size())
    return false;
  // The caret stays put, and the anchor already equals it because there is no selection.
  text_.erase(caret_, 1);
  return true;
}

void TextEditModel::MoveTo(size_t pos, bool extend) {
  caret_ = std::min(pos, text_.size());
  if (!extend)
    anchor_ = caret_;
}

void TextEditModel::MoveLeft(bool extend) {
  // Without extend, an existing selection collapses to its left end instead of moving one more
  // step.
  if (!extend && HasSelection())
    MoveTo(SelectionStart(), false);
  else
    MoveTo(caret_ > 0 ? caret_ - 1 : 0, extend);
}

void TextEditModel::MoveRight(bool extend) {
  if (!extend && HasSelection())
    MoveTo(SelectionEnd(), false);
  else
    MoveTo(caret_ + 1, extend);
}

void TextEditModel::Select(size_t anchor, size_t caret) {
  // Each end is clamped on its own, and the anchor may lie after the caret, which makes a backward
  // selection.
  anchor_ = std::min(anchor, text_.size());
  caret_ = std::min(caret, text_.size());
}

void TextEditModel::SelectAll() {
  Select(0, text_.size());
}

TextEditModel::CharKind TextEditModel::KindOf(wchar_t c) {
  if (c == L'\n')
    return CharKind::kBreak;
  if (c == L' ' || c == 0x00A0 || c == 0x3000)
    return CharKind::kBlank;
  // Any ASCII character other than a digit, letter or underscore is punctuation. Non-ASCII
  // characters outside the listed CJK ranges, such as accented letters or ideographs, count as
  // word characters.
  const bool ascii_punct = c < 0x80 && !(c >= L'0' && c <= L'9') && !(c >= L'A' && c <= L'Z') &&
                           !(c >= L'a' && c <= L'z') && c != L'_';
  const bool cjk_punct = (c >= 0x3001 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF0F) ||
                         (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
                         (c >= 0xFF5B && c <= 0xFF65);
  return ascii_punct || cjk_punct ? CharKind::kPunct : CharKind::kWord;
}

void TextEditModel::SelectWordAt(size_t pos) {
  if (text_.empty()) {
    Select(0, 0);
    return;
  }
  // A position at or past the end is treated as the last character, so a double click after the
  // text selects the last run.
  pos = std::min(pos, text_.size() - 1);
  const CharKind kind = KindOf(text_[pos]);
  // A line break selects nothing, and the caret is placed at it.
  if (kind == CharKind::kBreak) {
    Select(pos, pos);
    return;
  }
  // Grows both ways over the same kind: in "foo, bar", position 1 selects "foo" (0 to 3) and
  // position 3 selects ",".
  size_t start = pos;
  while (start > 0 && KindOf(text_[start - 1]) == kind)
    --start;
  size_t end = pos;
  while (end < text_.size() && KindOf(text_[end]) == kind)
    ++end;
  Select(start, end);
}

size_t TextEditModel::PreviousWordStop(size_t pos) const {
  pos = std::min(pos, text_.size());
  // Leading blanks are skipped first. In "foo  bar", position 5 backs up to 3, then over "foo" to
  // 0.
  while (pos > 0 && KindOf(text_[pos - 1]) == CharKind::kBlank)
    --pos;
  if (pos == 0)
    return 0;
  const CharKind kind = KindOf(text_[pos - 1]);
  // Just before a break, it stops right before it. So Ctrl+Left at the start of a line lands at
  // the end of the previous one.
  if (kind == CharKind::kBreak)
    return pos - 1;
  while (pos > 0 && KindOf(text_[pos - 1]) == kind)
    --pos;
  return pos;
}

size_t TextEditModel::NextWordStop(size_t pos) const {
  if (pos >= text_.size())
    return text_.size();
  const CharKind kind = KindOf(text_[pos]);
  // At a break, the stop is just after it, which is the start of the next line.
  if (kind == CharKind::kBreak)
    return pos + 1;
  // It skips the run under pos, then the blanks after it. In "foo  bar", position 0 goes to 3 and
  // then to 5.
  if (kind != CharKind::kBlank) {
    while (pos < text_.size() && KindOf(text_[pos]) == kind)
      ++pos;
  }
  while (pos < text_.size() && KindOf(text_[pos]) == CharKind::kBlank)
    ++pos;
  return pos;
}

}  // namespace ui
