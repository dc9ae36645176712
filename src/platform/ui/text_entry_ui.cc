/*
 * Implements a text entry control on top of the label control. It keeps its content in a
 * TextEditModel, takes typed text from SDL text input and draws with Pango on cairo. DoEvent sends
 * keys and mouse events to HandleKey and HandleMouse, which edit or move the model. TextChanged
 * then copies the text into text_ and notifies, and CaretMoved restarts the blink, scrolls and
 * moves the input-method rectangle. EnsureLayout rebuilds a cached PangoLayout and display_ only
 * when the layout is stale or the font or wrap width has changed. display_ holds the shown text
 * (masked for passwords, with the composition at the caret) and its UTF-8 byte offsets. The
 * geometry helpers read display_, so EnsureLayout must run before them.
 */
#include "platform/ui/text_entry_ui.h"

#include <SDL.h>
#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/attribute_util.h"
#include "platform/ui/font_info.h"
#include "platform/ui/mirroring.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/render_engine.h"
#include "platform/ui/ui_messages.h"
#include "platform/ui/window_wnd.h"

// Sections: life cycle and properties | selection and clipboard | events |
// layout and geometry | painting.

namespace {

// Selected text: white on the usual highlight blue.
constexpr DWORD kSelectionColor = 0xFF3875D7;
constexpr DWORD kSelectedTextColor = 0xFFFFFFFF;

// Byte count of one code point in UTF-8: U+00E9 gives 2, U+4E2D gives 3, and anything from U+10000
// up gives 4. It must match SysWideToUTF8 for byte_offsets to line up with Pango's text.
int Utf8Length(wchar_t c) {
  const auto value = static_cast<uint32_t>(c);
  return value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
}

// Text colours carry no transparency in the desktop API: alpha 0 is opaque.
void SetSourceColor(cairo_t* cr, DWORD argb) {
  // For example, 0x80FF0000 draws red at about half opacity, while 0x00FF0000 draws opaque red.
  const double alpha = (argb >> 24) ? ((argb >> 24) & 0xFF) / 255.0 : 1.0;
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                        (argb & 0xFF) / 255.0, alpha);
}

}  // namespace

// ---- life cycle and properties ----

CTextEntryUI::CTextEntryUI(int default_max_chars)
    : caret_timer_(this, kCaretTimerId, kCaretBlinkMs) {
  // A negative or zero default becomes 0, which is kNoLimit.
  model_.SetMaxChars(static_cast<size_t>(std::max(0, default_max_chars)));
  SetCursor(DUI_CURSOR_IBEAM);
}

// Stops SDL text input only if this control started it. It releases the cached layout and the font
// description copy it owns.
CTextEntryUI::~CTextEntryUI() {
  if (text_input_started_)
    SDL_StopTextInput();
  if (layout_)
    g_object_unref(layout_);
  if (layout_font_)
    pango_font_description_free(layout_font_);
}

UINT CTextEntryUI::GetControlFlags() const {
  UINT flags = UIFLAG_TABSTOP | UIFLAG_SETCURSOR;
  // The want-return flag is asked for only when Return inserts a break in HandleKey.
  if (IsMultiline() && want_return_)
    flags |= UIFLAG_WANTRETURN;
  return flags;
}

CDuiString CTextEntryUI::GetText() const {
  return model_.text();
}

void CTextEntryUI::SetText(const CDuiString& text) {
  // The composition is dropped first, because it is shown at a caret position the new text
  // replaces.
  composition_.clear();
  if (model_.SetText(text)) {
    TextChanged();
  } else {
    // An unchanged text sends no notification, but SetText still moved the caret to the end, so
    // the layout and caret are refreshed.
    InvalidateLayout();
    CaretMoved();
  }
}

void CTextEntryUI::SetEnabled(bool enabled) {
  CLabelUI::SetEnabled(enabled);
  if (!enabled) {
    // Disabling ends a drag and drops any composition, because events and text input are no longer
    // handled.
    dragging_ = false;
    composition_.clear();
    InvalidateLayout();
  }
  UpdateCaretTimer();
}

void CTextEntryUI::SetInternVisible(bool visible) {
  CLabelUI::SetInternVisible(visible);
  UpdateCaretTimer();
}

void CTextEntryUI::SetMaxChar(int max_chars) {
  // Same clamp as the constructor, where 0 or less means no limit. Text already longer than the
  // limit is kept.
  model_.SetMaxChars(static_cast<size_t>(std::max(0, max_chars)));
}

void CTextEntryUI::SetReadOnly(bool read_only) {
  read_only_ = read_only;
  // Keeps the read-only state bit in step with read_only_, which CanEdit reads.
  if (read_only)
    button_state_ |= UISTATE_READONLY;
  else
    button_state_ &= ~UISTATE_READONLY;
  Invalidate();
}

void CTextEntryUI::SetPasswordMode(bool password) {
  password_ = password;
  InvalidateLayout();
}

void CTextEntryUI::SetPasswordChar(wchar_t ch) {
  // The character goes through Clean, so a control character or break is ignored and the old one
  // kept, while a surrogate becomes U+FFFD.
  const std::wstring cleaned = ui::TextEditModel::Clean(std::wstring(1, ch), false);
  if (!cleaned.empty())
    password_char_ = cleaned[0];
  InvalidateLayout();
}

void CTextEntryUI::SetTipValue(const CDuiString& text) {
  tip_value_ = text;
  Invalidate();
}

void CTextEntryUI::SetTipValueColor(DWORD color) {
  tip_value_color_ = color;
  Invalidate();
}

void CTextEntryUI::SetAutoHScroll(bool value) {
  auto_hscroll_ = value;
  // The next caret move or paint sets the scroll again through ScrollToCaret.
  scroll_x_ = 0;
  InvalidateLayout();
}

void CTextEntryUI::SetMultiline(bool multiline) {
  // A copy is taken first, because leaving multi-line mode can drop breaks, and that change must
  // be notified.
  const std::wstring before = model_.text();
  model_.SetMultiline(multiline);
  scroll_x_ = scroll_y_ = 0;
  InvalidateLayout();
  if (model_.text() != before)
    TextChanged();
}

void CTextEntryUI::SetWantReturn(bool want_return) {
  want_return_ = want_return;
}

bool CTextEntryUI::CanEdit() const {
  return !read_only_ && IsEnabled();
}

void CTextEntryUI::UpdateCaretTimer() {
  // The blink timer is kept only while the control is focused, enabled and visible.
  caret_timer_.Keep(IsFocused() && IsEnabled() && IsVisible());
}

// ---- selection and clipboard ----

void CTextEntryUI::GetSel(long& start, long& end) const {
  start = static_cast<long>(model_.SelectionStart());
  end = static_cast<long>(model_.SelectionEnd());
}

void CTextEntryUI::SetSel(long start, long end) {
  const size_t length = model_.length();
  // A negative end means the end of the text: SetSel(0, -1) selects all, and SetSel(-1, -1) puts
  // the caret at the end. start becomes the anchor and end the caret, and Select clamps large
  // values.
  const size_t from = start < 0 ? length : static_cast<size_t>(start);
  const size_t to = end < 0 ? length : static_cast<size_t>(end);
  model_.Select(from, to);
  CaretMoved();
}

void CTextEntryUI::SetSelAll() {
  model_.SelectAll();
  CaretMoved();
}

void CTextEntryUI::SetSelNone() {
  // Collapses the selection onto the caret.
  model_.MoveTo(model_.caret(), false);
  CaretMoved();
}

CDuiString CTextEntryUI::GetSelText() const {
  return model_.SelectedText();
}

void CTextEntryUI::ReplaceSel(const CDuiString& text) {
  // Ignored while read-only or disabled, and there is no notification when nothing was inserted.
  if (CanEdit() && model_.Insert(text))
    TextChanged();
}

bool CTextEntryUI::Copy() {
  // Password entries never copy. The result is true when SDL_SetClipboardText returns 0.
  if (!model_.HasSelection() || password_)
    return false;
  return SDL_SetClipboardText(cr_base::SysWideToUTF8(model_.SelectedText()).c_str()) == 0;
}

bool CTextEntryUI::Cut() {
  // Built on Copy, so it also refuses in password mode and without a selection.
  if (!CanEdit() || !Copy())
    return false;
  model_.DeleteSelection();
  TextChanged();
  return true;
}

bool CTextEntryUI::Paste() {
  if (!CanEdit())
    return false;
  char* utf8 = SDL_GetClipboardText();
  if (!utf8)
    return false;
  // Invalid UTF-8 becomes U+FFFD; control characters go in Insert.
  const std::wstring text = cr_base::SysUTF8ToWide(utf8);
  // The string from SDL_GetClipboardText is freed with SDL_free once converted.
  SDL_free(utf8);
  // An over-long paste is cut to the limit, and false comes back only when nothing fits.
  if (!model_.Insert(text))
    return false;
  TextChanged();
  return true;
}

// ---- events ----

bool CTextEntryUI::IsShiftDown(const TEventUI& event) const {
  // Shift counts if either the event's key state or SDL's current modifiers report it.
  return (event.wKeyState & MK_SHIFT) != 0 || (SDL_GetModState() & KMOD_SHIFT) != 0;
}

void CTextEntryUI::TextChanged() {
  // Keeps text_ equal to the model text after every edit.
  text_ = model_.text();
  InvalidateLayout();
  CaretMoved();
  if (manager_)
    manager_->SendNotify(this, DUI_MSGTYPE_TEXTCHANGED);
}

void CTextEntryUI::CaretMoved() {
  // Each move shows the caret at once, so it never vanishes mid-blink while typing.
  caret_shown_ = true;
  ScrollToCaret();
  UpdateInputMethodRect();
  Invalidate();
}

void CTextEntryUI::DoEvent(TEventUI& event) {
  switch (event.Type) {
    case UIEVENT_SETFOCUS:
      CLabelUI::DoEvent(event);
      // Input starts only with a paint window, and only once. The flag pairs it with the single
      // SDL_StopTextInput in kill focus or the destructor.
      if (manager_ && manager_->GetPaintWindow() && !text_input_started_) {
        SDL_StartTextInput();
        text_input_started_ = true;
      }
      UpdateCaretTimer();
      CaretMoved();
      return;
    case UIEVENT_KILLFOCUS:
      CLabelUI::DoEvent(event);
      if (text_input_started_) {
        SDL_StopTextInput();
        text_input_started_ = false;
      }
      dragging_ = false;
      if (!composition_.empty()) {
        // The input method drops what it was composing.
        composition_.clear();
        InvalidateLayout();
      }
      UpdateCaretTimer();
      return;
    case UIEVENT_TIMER:
      // Other timers go on to the label's handler.
      if (event.wParam != kCaretTimerId)
        break;
      if (IsFocused() && IsEnabled()) {
        caret_shown_ = !caret_shown_;
        Invalidate();
      }
      return;
    case UIEVENT_SETCURSOR:
      if (manager_)
        manager_->SetCursorShape(cursor_.empty() ? CDuiString(DUI_CURSOR_IBEAM) : cursor_);
      return;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
    case UIEVENT_MOUSEMOVE:
    case UIEVENT_BUTTONUP:
      // The base class updates its hot, pushed and captured states before the caret logic runs.
      CLabelUI::DoEvent(event);  // hot, pushed and captured states
      if (IsEnabled())
        HandleMouse(event);
      return;
    case UIEVENT_KEYDOWN:
      if (IsEnabled() && HandleKey(event))
        return;
      break;
    case UIEVENT_CHAR:
      // Printable text comes as UIEVENT_TEXTINPUT; the control characters
      // that come as characters (Backspace, Return) are handled as keys.
      return;
    case UIEVENT_TEXTINPUT: {
      // wParam carries a NUL-terminated wide string, which Insert cleans. Committed text always
      // ends the composition. When nothing is inserted, a shown composition still has to be
      // removed from the layout.
      const auto* text = reinterpret_cast<const wchar_t*>(event.wParam);
      const bool had_composition = !composition_.empty();
      composition_.clear();
      if (CanEdit() && text && model_.Insert(text)) {
        TextChanged();
      } else if (had_composition) {
        InvalidateLayout();
        CaretMoved();
      }
      return;
    }
    case UIEVENT_TEXTEDITING: {
      // While read-only or disabled, compositions are ignored.
      if (!CanEdit())
        return;
      const auto* text = reinterpret_cast<const wchar_t*>(event.wParam);
      composition_ = ui::TextEditModel::Clean(text ? text : L"", false);
      // The low word of lParam is the input method's cursor within the composition, clamped to its
      // length. The composition is cleaned as one line, so it holds no breaks.
      composition_cursor_ =
          std::min(static_cast<size_t>(LOWORD(static_cast<uintptr_t>(event.lParam))),
                   composition_.size());
      InvalidateLayout();
      CaretMoved();
      return;
    }
    default:
      break;
  }
  CLabelUI::DoEvent(event);
}

void CTextEntryUI::HandleMouse(TEventUI& event) {
  switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
      // Shift-click extends from the anchor, and dragging_ lets the following moves extend the
      // selection.
      model_.MoveTo(IndexAtPoint(event.ptMouse), IsShiftDown(event));
      dragging_ = true;
      CaretMoved();
      break;
    case UIEVENT_DBLCLICK:
      // The drag ends so the mouse moves after a double click don't shrink the selected word.
      model_.SelectWordAt(IndexAtPoint(event.ptMouse));
      dragging_ = false;
      CaretMoved();
      break;
    case UIEVENT_MOUSEMOVE:
      if (dragging_) {
        const size_t index = IndexAtPoint(event.ptMouse);
        // Only an actual change of index moves the caret and redraws.
        if (index != model_.caret()) {
          model_.MoveTo(index, true);
          CaretMoved();
        }
      }
      break;
    case UIEVENT_BUTTONUP:
      dragging_ = false;
      break;
    default:
      break;
  }
}

bool CTextEntryUI::HandleKey(TEventUI& event) {
  // Unlike IsShiftDown, the modifiers come only from the event's key state.
  const bool shift = (event.wKeyState & MK_SHIFT) != 0;
  const bool ctrl = (event.wKeyState & MK_CONTROL) != 0;
  // The caret is taken before any move, since word stops are measured from it.
  const size_t caret = model_.caret();
  auto edited = [this](bool changed) {
    if (changed)
      TextChanged();
  };
  switch (event.wParam) {
    case VK_LEFT:
      if (ctrl)
        model_.MoveTo(model_.PreviousWordStop(caret), shift);
      else
        model_.MoveLeft(shift);
      break;
    case VK_RIGHT:
      if (ctrl)
        model_.MoveTo(model_.NextWordStop(caret), shift);
      else
        model_.MoveRight(shift);
      break;
    case VK_HOME:
      // In multi-line mode without Ctrl, Home and End go to the ends of the shown line. Otherwise
      // they go to the ends of the whole text.
      model_.MoveTo(IsMultiline() && !ctrl ? LineBoundary(false) : 0, shift);
      break;
    case VK_END:
      model_.MoveTo(IsMultiline() && !ctrl ? LineBoundary(true) : model_.length(), shift);
      break;
    case VK_UP:
    case VK_DOWN:
      // Not handled on one line, so DoEvent passes the key to the label.
      if (!IsMultiline())
        return false;
      model_.MoveTo(IndexOnNearbyLine(event.wParam == VK_UP ? -1 : 1), shift);
      break;
    case VK_BACK:
      if (!CanEdit())
        return true;
      // Ctrl+Backspace first selects back to the previous word stop, and DeleteBackward then
      // removes that selection. In "foo bar" with the caret at 7, the stop is 4 and "bar" goes.
      if (ctrl && !model_.HasSelection())
        model_.MoveTo(model_.PreviousWordStop(caret), true);
      edited(model_.DeleteBackward());
      return true;
    case VK_DELETE:
      // Shift+Delete cuts.
      if (shift) {
        Cut();
        return true;
      }
      if (!CanEdit())
        return true;
      if (ctrl && !model_.HasSelection())
        model_.MoveTo(model_.NextWordStop(caret), true);
      edited(model_.DeleteForward());
      return true;
    case VK_INSERT:
      // Ctrl+Insert copies and Shift+Insert pastes.
      if (ctrl)
        Copy();
      else if (shift)
        Paste();
      return true;
    case VK_RETURN:
      // Return inserts a break only in multi-line mode with want_return_. A read-only entry then
      // swallows it, and otherwise it becomes a "return" notification.
      if (IsMultiline() && want_return_) {
        if (CanEdit())
          edited(model_.Insert(L"\n"));
      } else if (manager_) {
        manager_->SendNotify(this, DUI_MSGTYPE_RETURN);
      }
      return true;
    case 'A':
    case 'C':
    case 'X':
    case 'V':
      // Without Ctrl, these letters are left unhandled.
      if (!ctrl)
        return false;
      if (event.wParam == 'A')
        model_.SelectAll();
      else if (event.wParam == 'C')
        Copy();
      else if (event.wParam == 'X')
        Cut();
      else
        Paste();
      // Only select-all still needs CaretMoved. Cut and Paste call TextChanged themselves, and
      // Copy moves nothing.
      if (event.wParam != 'A')
        return true;
      break;
    default:
      return false;
  }
  // Reached by the navigation keys and select-all.
  CaretMoved();
  return true;
}

// ---- layout and geometry ----

RECT CTextEntryUI::GetTextRect() const {
  const RECT padding = GetTextPadding();
  return RECT{rc_item_.left + padding.left, rc_item_.top + padding.top,
              rc_item_.right - padding.right, rc_item_.bottom - padding.bottom};
}

// The layout is rebuilt on the next EnsureLayout, not here.
void CTextEntryUI::InvalidateLayout() {
  layout_stale_ = true;
  Invalidate();
}

PangoLayout* CTextEntryUI::EnsureLayout() {
  // Without a manager there is no font and no layout, and callers fall back to model positions.
  if (!manager_)
    return nullptr;
  TFontInfo* font = manager_->GetFontInfo(font_);
  const PangoFontDescription* description = font ? font->GetDescription() : nullptr;
  const RECT rc = GetTextRect();
  // A multi-line entry without horizontal scrolling wraps at the text rectangle's width, at least
  // 1 pixel. -1 means no wrapping.
  const int wrap_width = IsMultiline() && !auto_hscroll_ ? std::max(1, int(rc.right - rc.left)) : -1;
  // A missing description also counts as a change, so the cache is not reused then.
  const bool font_changed =
      !layout_font_ || !description || !pango_font_description_equal(layout_font_, description);
  // The cache is reused only if nothing that shapes the layout has changed.
  if (layout_ && !layout_stale_ && !font_changed && wrap_width == layout_width_)
    return layout_;

  if (!layout_)
    layout_ = pango_layout_new(ui::SharedPangoContext());
  if (font_changed && description) {
    if (layout_font_)
      pango_font_description_free(layout_font_);
    layout_font_ = pango_font_description_copy(description);
  }
  if (layout_font_)
    pango_layout_set_font_description(layout_, layout_font_);
  // The paragraph direction is not taken from the text's first strong character.
  pango_layout_set_auto_dir(layout_, FALSE);
  pango_layout_set_single_paragraph_mode(layout_, !IsMultiline());
  pango_layout_set_width(layout_, wrap_width > 0 ? wrap_width * PANGO_SCALE : -1);
  // Breaks at word boundaries, and inside a word only when the word is longer than a line.
  pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
  layout_width_ = wrap_width;

  // The display text: the model's text (masked for passwords) with the
  // composition at the caret.
  const std::wstring& text = model_.text();
  Display display;
  // The composition goes in after password masking, so it is shown as typed.
  const size_t at = composition_.empty() ? 0 : model_.caret();
  display.text = password_ ? std::wstring(text.size(), password_char_) : text;
  if (!composition_.empty()) {
    display.text.insert(at, composition_);
    display.composition_start = at;
    display.composition_length = composition_.size();
  }
  // One entry per shown character plus the total: "aé中" gives 0, 1, 3, 6. Pango indexes are byte
  // offsets, and this table maps them to characters.
  display.byte_offsets.reserve(display.text.size() + 1);
  int offset = 0;
  for (wchar_t c : display.text) {
    display.byte_offsets.push_back(offset);
    offset += Utf8Length(c);
  }
  display.byte_offsets.push_back(offset);
  const std::string utf8 = cr_base::SysWideToUTF8(display.text);
  pango_layout_set_text(layout_, utf8.data(), static_cast<int>(utf8.size()));

  PangoAttrList* attrs = pango_attr_list_new();
  // The composition is underlined over its byte range.
  if (display.composition_length > 0) {
    PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
    underline->start_index = static_cast<guint>(display.byte_offsets[display.composition_start]);
    underline->end_index = static_cast<guint>(
        display.byte_offsets[display.composition_start + display.composition_length]);
    pango_attr_list_insert(attrs, underline);
  }
  pango_layout_set_attributes(layout_, attrs);
  // The layout keeps its own reference to the attribute list.
  pango_attr_list_unref(attrs);

  // display_ changes only here, when the layout is rebuilt.
  display_ = std::move(display);
  layout_stale_ = false;
  return layout_;
}

size_t CTextEntryUI::DisplayIndex(size_t model_index) const {
  // Indexes after the composition start move past it, and the caret itself stays before it. With
  // start 3 and length 2, model 5 becomes 7 and model 3 stays 3.
  if (display_.composition_length == 0 || model_index <= display_.composition_start)
    return model_index;
  return model_index + display_.composition_length;
}

size_t CTextEntryUI::ModelIndex(size_t display_index) const {
  const size_t start = display_.composition_start;
  const size_t length = display_.composition_length;
  // The reverse of DisplayIndex. Any index inside the composition maps to its start: with start 3
  // and length 2, display 4 or 5 gives 3, and 6 gives 4.
  if (length == 0 || display_index <= start)
    return display_index;
  if (display_index <= start + length)
    return start;
  return display_index - length;
}

size_t CTextEntryUI::CharAtByte(int byte_index) const {
  const auto& offsets = display_.byte_offsets;
  // The last offset not greater than the byte is the character holding it. With offsets 0, 1, 3,
  // 6, byte 2 finds 3 and yields character 1.
  const auto it = std::upper_bound(offsets.begin(), offsets.end(), byte_index);
  return it == offsets.begin() ? 0 : static_cast<size_t>(it - offsets.begin() - 1);
}

size_t CTextEntryUI::CaretDisplayIndex() const {
  // While composing, the caret is drawn at the input method's cursor inside the composition.
  if (display_.composition_length > 0)
    return display_.composition_start + std::min(composition_cursor_, display_.composition_length);
  return DisplayIndex(model_.caret());
}

POINT CTextEntryUI::LayoutOrigin(PangoLayout* layout, const RECT& rc) const {
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  POINT origin{rc.left - scroll_x_, rc.top - scroll_y_};
  // A single line ignores scroll_y_ and is centred vertically. Alignment applies only when the
  // text is narrower than the view: a width of 100, text of 60 and DT_CENTER give left + 20.
  if (!IsMultiline()) {
    origin.y = rc.top + (rc.bottom - rc.top - logical.height) / 2;
    const int room = rc.right - rc.left - logical.width;
    if (room > 0 && (text_style_ & DT_CENTER))
      origin.x = rc.left + room / 2;
    else if (room > 0 && (text_style_ & DT_RIGHT))
      origin.x = rc.left + room - 1;
  }
  return origin;
}

RECT CTextEntryUI::CaretInLayout(PangoLayout* layout) {
  PangoRectangle strong;
  // Clamped to the final offset, which is the end of the text.
  const size_t index = std::min(CaretDisplayIndex(), display_.byte_offsets.size() - 1);
  pango_layout_get_cursor_pos(layout, display_.byte_offsets[index], &strong, nullptr);
  const int x = PANGO_PIXELS(strong.x);
  const int y = PANGO_PIXELS(strong.y);
  // The caret is one scaled pixel wide (never less than 1) and as tall as Pango's cursor.
  return RECT{x, y, x + std::max(1, ScaleValue(1)), y + std::max(1, PANGO_PIXELS(strong.height))};
}

size_t CTextEntryUI::IndexAtPoint(POINT pt) {
  PangoLayout* layout = EnsureLayout();
  if (!layout)
    return model_.caret();
  const RECT rc = GetTextRect();
  const POINT origin = LayoutOrigin(layout, rc);
  // Right to left, mouse positions are mirrored as the whole layout is,
  // while the text inside the rectangle reads left to right.
  if (manager_->GetLayoutRTL())
    pt.x = rc.left + rc.right - pt.x;
  int byte_index = 0;
  int trailing = 0;
  // Pango works in its own units. A nonzero trailing means the click was on the character's right
  // half, so the caret goes after it.
  pango_layout_xy_to_index(layout, (pt.x - origin.x) * PANGO_SCALE, (pt.y - origin.y) * PANGO_SCALE,
                           &byte_index, &trailing);
  return ModelIndex(CharAtByte(byte_index) + static_cast<size_t>(std::max(0, trailing)));
}

size_t CTextEntryUI::LineBoundary(bool end) {
  PangoLayout* layout = EnsureLayout();
  if (!layout)
    return end ? model_.length() : 0;
  int line_number = 0;
  int x = 0;
  // Finds the caret's shown line and its x position there.
  pango_layout_index_to_line_x(layout, display_.byte_offsets[DisplayIndex(model_.caret())], FALSE,
                               &line_number, &x);
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout, line_number);
  if (!line)
    return model_.caret();
  const size_t line_start = CharAtByte(line->start_index);
  // The end of the line is the character after the line's last byte.
  size_t index = end ? CharAtByte(line->start_index + line->length) : line_start;
  // A wrapped line: its end is shown at the start of the next line, so
  // stop one character before (the blank it broke at, mostly).
  if (end && index > line_start && index < display_.text.size() && display_.text[index] != L'\n')
    --index;
  return ModelIndex(index);
}

size_t CTextEntryUI::IndexOnNearbyLine(int delta) {
  PangoLayout* layout = EnsureLayout();
  if (!layout)
    return model_.caret();
  int line_number = 0;
  int x = 0;
  pango_layout_index_to_line_x(layout, display_.byte_offsets[DisplayIndex(model_.caret())], FALSE,
                               &line_number, &x);
  const int target = line_number + delta;
  // Above the first line goes to the start of the text, and below the last goes to the end.
  if (target < 0)
    return 0;
  if (target >= pango_layout_get_line_count(layout))
    return model_.length();
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout, target);
  int byte_index = 0;
  int trailing = 0;
  // The same x on the target line keeps the caret roughly in its column.
  pango_layout_line_x_to_index(line, x, &byte_index, &trailing);
  return ModelIndex(CharAtByte(byte_index) + static_cast<size_t>(std::max(0, trailing)));
}

void CTextEntryUI::ScrollToCaret() {
  PangoLayout* layout = EnsureLayout();
  if (!layout)
    return;
  const RECT rc = GetTextRect();
  const int view_width = rc.right - rc.left;
  const int view_height = rc.bottom - rc.top;
  // Without a visible area, the scroll is left as it is.
  if (view_width <= 0 || view_height <= 0)
    return;
  const RECT caret = CaretInLayout(layout);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  // Wrapped text never scrolls sideways.
  if (IsMultiline() && !auto_hscroll_) {
    scroll_x_ = 0;
  } else {
    // The view follows the caret and never shows more empty room on the
    // right than the caret needs.
    if (caret.right - scroll_x_ > view_width)
      scroll_x_ = caret.right - view_width;
    if (caret.left < scroll_x_)
      scroll_x_ = caret.left;
    scroll_x_ = std::clamp(scroll_x_, 0,
                           std::max(0, int(logical.width + caret.right - caret.left) - view_width));
  }
  if (IsMultiline()) {
    if (caret.bottom - scroll_y_ > view_height)
      scroll_y_ = caret.bottom - view_height;
    if (caret.top < scroll_y_)
      scroll_y_ = caret.top;
    // Never scrolls past the last line.
    scroll_y_ = std::clamp(scroll_y_, 0, std::max(0, int(logical.height) - view_height));
  } else {
    scroll_y_ = 0;
  }
}

void CTextEntryUI::UpdateInputMethodRect() {
  // The rectangle matters only while this control holds focus and text input.
  if (!text_input_started_ || !IsFocused())
    return;
  PangoLayout* layout = EnsureLayout();
  if (!layout)
    return;
  const POINT origin = LayoutOrigin(layout, GetTextRect());
  const RECT caret = CaretInLayout(layout);
  // The caret rectangle in client coordinates.
  RECT client{origin.x + caret.left, origin.y + caret.top, origin.x + caret.right,
              origin.y + caret.bottom};
  if (manager_->GetLayoutRTL()) {
    // The text reads left to right inside its mirrored rectangle: place the
    // caret where it shows, in unmirrored client pixels.
    const RECT rc = GetTextRect();
    const int width = client.right - client.left;
    client.left = rc.left + rc.right - client.right;
    client.right = client.left + width;
  }
  // The window adds its shadow margin and mirrors right-to-left layouts.
  CWindowWnd* window = CWindowWnd::FromHandle(manager_->GetPaintWindow());
  // Without a window, the client rectangle is used as it is.
  const RECT pixels = window ? window->ClientToWindowPixels(client) : client;
  SDL_Rect rect{pixels.left, pixels.top, pixels.right - pixels.left,
                pixels.bottom - pixels.top};
  // The input method places its candidate window from this rectangle.
  SDL_SetTextInputRect(&rect);
}

// ---- painting ----

void CTextEntryUI::SetAttribute(const CDuiString& name, const CDuiString& value) {
  if (name == L"maxchar") {
    SetMaxChar(ui::ParseInt(value));
  } else if (name == L"readonly") {
    SetReadOnly(ui::ParseBool(value));
  } else if (name == L"password") {
    SetPasswordMode(ui::ParseBool(value));
  } else if (name == L"passwordchar") {
    // Only the first character is used, and an empty value is ignored.
    if (!value.empty())
      SetPasswordChar(value[0]);
  } else if (name == L"tipvalue" || name == L"tiptext") {
    SetTipValue(value);
  } else if (name == L"tipvaluecolor" || name == L"tipcolor") {
    SetTipValueColor(CRenderEngine::ParseColor(value));
  } else if (name == L"autohscroll") {
    SetAutoHScroll(ui::ParseBool(value));
  } else if (name == L"nativebkcolor") {
    // The entry is drawn by the control: its background is "bkcolor".
  } else {
    // Other names go to the label.
    CLabelUI::SetAttribute(name, value);
  }
}

void CTextEntryUI::DrawSelection(cairo_t* cr, PangoLayout* layout, POINT origin) {
  // The selection as a byte range of the shown text, with the composition accounted for.
  const int start = display_.byte_offsets[DisplayIndex(model_.SelectionStart())];
  const int end = display_.byte_offsets[DisplayIndex(model_.SelectionEnd())];
  cairo_save(cr);
  cairo_new_path(cr);
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  do {
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
    PangoRectangle extents;
    pango_layout_iter_get_line_extents(iter, nullptr, &extents);
    int* ranges = nullptr;
    int count = 0;
    // One rectangle per x range of the selection on each line, each as tall as that line.
    pango_layout_line_get_x_ranges(line, start, end, &ranges, &count);
    for (int i = 0; i < count; ++i) {
      const int left = PANGO_PIXELS(ranges[2 * i]);
      const int right = PANGO_PIXELS(ranges[2 * i + 1]);
      if (right > left) {
        cairo_rectangle(cr, origin.x + left, origin.y + PANGO_PIXELS(extents.y), right - left,
                        PANGO_PIXELS(extents.height));
      }
    }
    // Pango allocates each line's ranges, so they are freed one line at a time.
    g_free(ranges);
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  // The path is kept for the fill. The whole layout is then drawn again in white through the clip,
  // so only the selected glyphs turn white.
  cairo_clip_preserve(cr);
  SetSourceColor(cr, kSelectionColor);
  cairo_fill(cr);
  SetSourceColor(cr, kSelectedTextColor);
  cairo_move_to(cr, origin.x, origin.y);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
}

void CTextEntryUI::PaintText(HDC hdc) {
  if (!manager_ || !hdc)
    return;
  const RECT rc = GetTextRect();
  if (rc.right <= rc.left || rc.bottom <= rc.top)
    return;
  // A composition alone makes the entry non-empty, which hides the tip.
  const bool empty = model_.text().empty() && composition_.empty();
  if (empty && !tip_value_.empty()) {
    RECT tip_rc = rc;
    const UINT style = IsMultiline() ? DT_WORDBREAK | DT_TOP
                                     : DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS |
                                           (text_style_ & (DT_CENTER | DT_RIGHT));
    // A tip color of 0 falls back to the manager's disabled color.
    const DWORD color = tip_value_color_ != 0 ? tip_value_color_ : manager_->GetDefaultDisabledColor();
    CRenderEngine::DrawText(hdc, manager_, tip_rc, tip_value_, GetAdjustColor(color), font_,
                            style | DT_NOPREFIX);
  }
  PangoLayout* layout = EnsureLayout();
  if (!layout)
    return;
  ScrollToCaret();  // the size may have changed since the last edit
  const POINT origin = LayoutOrigin(layout, rc);
  const DWORD text_color = GetAdjustColor(GetStateTextColor());

  cairo_t* cr = hdc;
  cairo_save(cr);
  ui::KeepReadingDirection(cr, rc.left, rc.right);
  // Text scrolled outside the rectangle is clipped.
  cairo_rectangle(cr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
  cairo_clip(cr);
  if (!empty) {
    SetSourceColor(cr, text_color);
    cairo_move_to(cr, origin.x, origin.y);
    pango_cairo_show_layout(cr, layout);
    // The selection is shown only while focused.
    if (model_.HasSelection() && IsFocused())
      DrawSelection(cr, layout, origin);
  }
  // The caret is filled in the text color during its shown blink phase, even over the tip of an
  // empty entry.
  if (IsFocused() && IsEnabled() && caret_shown_) {
    const RECT caret = CaretInLayout(layout);
    SetSourceColor(cr, text_color);
    cairo_rectangle(cr, origin.x + caret.left, origin.y + caret.top, caret.right - caret.left,
                    caret.bottom - caret.top);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}
