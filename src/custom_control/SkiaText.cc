/*
 * Draws or measures a caption with Pango on a cairo context. DrawSkiaText builds a font
 * description from the paint manager's font and DPI scale. Prepare turns the text into prefix
 * underline positions, replacement characters and single-line blanks, and ShapedText shapes the
 * result once, keeping per-character advances and line metrics. LineDrawer draws or measures spans
 * of that text around an anchor, shortened with "..." when asked, and BreakLines splits multi-line
 * text by summed advances. With a null cairo context every step only measures, and a measure-only
 * call writes the laid-out extents back into the box.
 */
#include "custom_control/SkiaText.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "custom_control/SkiaCanvasCache.h"
#include "platform/ui/dpi.h"
#include "platform/ui/font_info.h"
#include "platform/ui/mirroring.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/ui_defines.h"

// Sections: text preparation | measuring | line rules | DrawSkiaText.

namespace {

constexpr UINT kWordEllipsis = 0x40000;
// Any one of these bits turns ellipsis shortening on; which one is set makes no difference.
constexpr UINT kAnyEllipsis = DT_PATH_ELLIPSIS | DT_END_ELLIPSIS | kWordEllipsis;
// The width a measure-only call lays out at when its box has none.
constexpr float kMeasureWidth = 10000.0f;
// Drawn after the kept characters in Ellipsis, while EllipsisWidth measures its own "..." layout,
// so the two strings must match.
constexpr wchar_t kEllipsis[] = L"...";

// ---- text preparation ----

// Prefix rule and clean-up: "&&" -> "&", "&x" -> x (underlined), a trailing
// "&" kept; characters that are not Unicode scalar values (lone surrogates,
// values past U+10FFFF, NUL) become U+FFFD; on one line CR and LF become
// blanks.
std::wstring Prepare(const std::wstring& text, UINT flags, std::vector<size_t>* underlines) {
  std::wstring out;
  out.reserve(text.size());
  const bool prefix = !(flags & DT_NOPREFIX);
  for (size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    // The i + 1 test keeps a final '&' as an ordinary character. The underline index is an output
    // position, so it stays right after earlier "&&" pairs collapse: "a&&b&c" underlines output
    // index 3, the 'c'.
    if (prefix && c == L'&' && i + 1 < text.size()) {
      c = text[++i];
      if (c != L'&') underlines->push_back(out.size());
    }
    const uint32_t code = static_cast<uint32_t>(c);
    // Each code unit is checked on its own, so both halves of a surrogate pair are replaced as
    // well. This keeps every value AppendUtf8 receives encodable.
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) c = 0xFFFD;
    // Runs after the prefix step, so "&\n" also becomes a blank.
    if ((flags & DT_SINGLELINE) && (c == L'\r' || c == L'\n')) c = L' ';
    out.push_back(c);
  }
  return out;
}

// Encodes one value as 1 to 4 UTF-8 bytes. For example, U+00E9 gives 0xC0|3 = 0xC3 and then
// 0x80|0x29 = 0xA9.
void AppendUtf8(uint32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(char(c));
  } else if (c < 0x800) {
    out->push_back(char(0xC0 | (c >> 6)));
    out->push_back(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(char(0xE0 | (c >> 12)));
    out->push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(char(0x80 | (c & 0x3F)));
  } else {
    out->push_back(char(0xF0 | (c >> 18)));
    out->push_back(char(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(char(0x80 | (c & 0x3F)));
  }
}

// ---- measuring ----

// The prepared text shaped once: each character's advance, the line
// metrics, and layouts for drawing parts of it.
class ShapedText {
 public:
  ShapedText(const std::wstring& text, PangoFontDescription* font, bool underline)
      : text_(text), font_(font), underline_(underline) {
    std::string utf8;
    utf8.reserve(text.size());
    std::vector<size_t> char_of_byte;
    for (size_t i = 0; i < text.size(); ++i) {
      AppendUtf8(static_cast<uint32_t>(text[i]), &utf8);
      // Maps each UTF-8 byte offset back to its wide index. For "aé" it becomes {0, 1, 1}, so a
      // cluster's byte index names its character.
      char_of_byte.resize(utf8.size(), i);  // each byte to its character
    }
    layout_ = MakeLayout(utf8);
    advances_.assign(text.size(), 0.0f);
    PangoLayoutIter* iter = pango_layout_get_iter(layout_);
    do {
      // In a do-while, continue jumps to the condition, so the iterator still advances past the
      // run-less line end.
      if (pango_layout_iter_get_run_readonly(iter) == nullptr) continue;  // line end
      PangoRectangle logical;
      pango_layout_iter_get_cluster_extents(iter, nullptr, &logical);
      const size_t index = static_cast<size_t>(pango_layout_iter_get_index(iter));
      // A cluster of several characters credits its whole width to its first character, and the
      // others keep 0.
      if (index < char_of_byte.size())
        advances_[char_of_byte[index]] += float(logical.width) / PANGO_SCALE;
    } while (pango_layout_iter_next_cluster(iter));
    pango_layout_iter_free(iter);

    PangoLayoutLine* first = pango_layout_get_line_readonly(layout_, 0);
    PangoRectangle logical;
    pango_layout_line_get_extents(first, nullptr, &logical);
    // logical.y lies above the baseline and is negative, so its negation is the ascent.
    ascent_ = float(-logical.y) / PANGO_SCALE;
    line_height_ = float(logical.height) / PANGO_SCALE;
  }
  // The destructor unrefs the owned layout, which is why copying is deleted.
  ~ShapedText() { g_object_unref(layout_); }
  ShapedText(const ShapedText&) = delete;
  ShapedText& operator=(const ShapedText&) = delete;

  const std::wstring& text() const { return text_; }
  size_t size() const { return text_.size(); }
  float Advance(size_t i) const { return advances_[i]; }
  float Width(size_t start, size_t end) const {
    float width = 0;
    for (size_t i = start; i < end; ++i) width += advances_[i];
    return width;
  }
  // Font metrics: top is negative (above the baseline), bottom below.
  float top() const { return -ascent_; }
  float bottom() const { return line_height_ - ascent_; }
  float line_height() const { return line_height_; }

  // Width of "...".
  float EllipsisWidth() {
    // Measured lazily on first use; -1 marks the width as not yet measured.
    if (ellipsis_width_ < 0) {
      PangoLayout* layout = MakeLayout("...");
      int width = 0;
      pango_layout_get_size(layout, &width, nullptr);
      g_object_unref(layout);
      ellipsis_width_ = float(width) / PANGO_SCALE;
    }
    return ellipsis_width_;
  }

  // Draws `part` with its baseline's left end at (x, baseline).
  void Draw(cairo_t* cr, const std::wstring& part, double x, double baseline) const {
    PangoLayout* layout = layout_;
    if (part != text_) {
      std::string utf8;
      for (wchar_t c : part) AppendUtf8(static_cast<uint32_t>(c), &utf8);
      layout = MakeLayout(utf8);
    }
    cairo_move_to(cr, x, baseline);
    pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(layout, 0));
    if (layout != layout_) g_object_unref(layout);
  }

 private:
  PangoLayout* MakeLayout(const std::string& utf8) const {
    PangoLayout* layout = pango_layout_new(ui::SharedPangoContext());
    pango_layout_set_auto_dir(layout, FALSE);
    pango_layout_set_font_description(layout, font_);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    // The attribute's default range covers the whole text. This underline comes from the font flag
    // and is separate from the prefix bars that LineDrawer draws.
    if (underline_) {
      PangoAttrList* attrs = pango_attr_list_new();
      pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
      pango_layout_set_attributes(layout, attrs);
      pango_attr_list_unref(attrs);
    }
    return layout;
  }

  std::wstring text_;
  PangoFontDescription* font_;
  bool underline_;
  PangoLayout* layout_ = nullptr;
  std::vector<float> advances_;
  float ascent_ = 0;
  float line_height_ = 0;
  float ellipsis_width_ = -1;
};

// ---- line rules ----

enum class Align { kLeft, kCenter, kRight };

struct LineDrawer {
  ShapedText* shaped;
  cairo_t* cr;  // null: measure only
  float anchor;
  Align align;
  float available;
  const std::vector<size_t>* underlines;

  // For example, with anchor 100 and width 40, left is 80 when centred, 60 when right-aligned and
  // 100 when left-aligned.
  float LeftOf(float width) const {
    return align == Align::kCenter ? anchor - width * 0.5f
           : align == Align::kRight ? anchor - width
                                    : anchor;
  }

  // Draws characters [start, end) with their underlines; their width.
  float Line(size_t start, size_t end, float baseline) const {
    const float width = shaped->Width(start, end);
    if (!cr) return width;
    const float left = LeftOf(width);
    shaped->Draw(cr, shaped->text().substr(start, end - start), left, baseline);
    // Each prefix underline inside the span becomes a 1-pixel bar as wide as its character's
    // advance. Its x comes from the widths of the span's characters before it.
    for (size_t p : *underlines) {
      if (p < start || p >= end) continue;
      const float x0 = left + shaped->Width(start, p);
      const float x1 = x0 + shaped->Advance(p);
      cairo_rectangle(cr, x0, baseline + 1, x1 - x0, 1);
    }
    // A single fill paints every bar with the same source as the text.
    cairo_fill(cr);
    return width;
  }

  // The line, or as many characters as fit before "..." followed by it.
  float Ellipsis(size_t start, size_t end, float baseline) const {
    if (shaped->Width(start, end) <= available) return Line(start, end, baseline);
    const float ellipsis = shaped->EllipsisWidth();
    size_t taken = start;
    float width = 0;
    // Keeps characters while they fit in the width left beside "...". For example, with available
    // 50, ellipsis 12 and advances of 10, three characters are kept (30 ≤ 38, while a fourth would
    // make 40), and the result is 42.
    while (taken < end && width + shaped->Advance(taken) <= available - ellipsis)
      width += shaped->Advance(taken++);
    if (cr) {
      shaped->Draw(cr, shaped->text().substr(start, taken - start) + kEllipsis,
                   LeftOf(width + ellipsis), baseline);
    }
    // A box narrower than "..." itself shows what of it fits, and never
    // measures wider than it is.
    return std::min(ellipsis + width, std::max(available, 0.0f));
  }
};

// A start index and length in the prepared text; line-break characters are never inside a span.
struct LineSpan {
  size_t start;
  size_t length;
};

// Breaks at any character where `max_width` runs out, and after CR, LF or
// CR LF. Stops when not even one character fits.
std::vector<LineSpan> BreakLines(const ShapedText& shaped, float max_width) {
  std::vector<LineSpan> lines;
  const std::wstring& text = shaped.text();
  size_t pos = 0;
  while (pos < text.size()) {
    size_t fit = 0;
    float width = 0;
    while (pos + fit < text.size() && width + shaped.Advance(pos + fit) <= max_width)
      width += shaped.Advance(pos + fit++);
    // If the next character alone is wider than max_width, the rest of the text is dropped, so a
    // narrow box may produce no lines.
    if (fit == 0) break;
    size_t length = 0;
    while (length < fit && text[pos + length] != L'\r' && text[pos + length] != L'\n') ++length;
    lines.push_back(LineSpan{pos, length});
    pos += length;
    // CR LF is consumed as one break, so it produces no extra empty line.
    if (pos + 1 < text.size() && text[pos] == L'\r' && text[pos + 1] == L'\n')
      pos += 2;
    else if (pos < text.size() && (text[pos] == L'\r' || text[pos] == L'\n'))
      pos += 1;
  }
  return lines;
}

// A shader replaces the colour entirely. Otherwise the ARGB bytes become cairo's 0..1 components,
// so 0x80FF0000 gives (1, 0, 0, 0.502).
void SetSource(cairo_t* cr, DWORD argb, cairo_pattern_t* shader) {
  if (shader) {
    cairo_set_source(cr, shader);
    return;
  }
  const DWORD alpha = (argb >> 24) == 0 ? 0xFF : (argb >> 24);
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                        (argb & 0xFF) / 255.0, alpha / 255.0);
}

}  // namespace

// ---- DrawSkiaText ----

void DrawSkiaText(CPaintManagerUI* pm, const std::wstring& text, RECT& box, DWORD color,
                  int font_index, UINT flags, cairo_pattern_t* shader) {
  const bool measure_only = flags & DT_CALCRECT;
  SkiaCanvas* canvas = pm ? SkiaCanvasCache::GetInstance()->GetCanvas(pm) : nullptr;
  // cr stays null when measuring or when there is no canvas, and every drawing step below tests
  // it, so the same layout path only measures.
  cairo_t* cr = canvas && !measure_only ? canvas->cr() : nullptr;

  // The font: the cached typeface at the size scaled by the DPI, as a float.
  const TFontInfo* font = pm ? pm->GetFontInfo(font_index) : nullptr;
  const PangoFontDescription* typeface =
      pm ? SkiaCanvasCache::GetInstance()->GetTypeface(pm, font_index) : nullptr;
  PangoFontDescription* description =
      typeface ? pango_font_description_copy(typeface) : pango_font_description_from_string("sans-serif");
  const int scale = pm && pm->GetDPIObj() ? pm->GetDPIObj()->GetScale() : 100;
  // For example, iSize 9 at scale 150 gives 13.5. A size below 1 counts as 1, and a missing font
  // as 12.
  const float size = float(font ? std::max(font->iSize, 1) : 12) * (scale == 100 ? 1.0f : scale / 100.0f);
  pango_font_description_set_absolute_size(description, size * PANGO_SCALE);

  std::vector<size_t> underlines;
  // Prepare runs before shaping, so the underline positions index the shaped text.
  ShapedText shaped(Prepare(text, flags, &underlines), description, font && font->bUnderline);

  const float left = float(box.left), top = float(box.top);
  const float right = float(box.right), bottom = float(box.bottom);
  // DT_CENTER takes precedence over DT_RIGHT.
  Align align = (flags & DT_CENTER) ? Align::kCenter : (flags & DT_RIGHT) ? Align::kRight : Align::kLeft;
  if (cr) {
    // Save comes before the clip so that Restore drops both the clip and the source. Negative
    // extents clamp to 0, which clips everything away.
    canvas->Save();
    cairo_rectangle(cr, left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top));
    cairo_clip(cr);
    // Text reads the right way round in a mirrored window; the start side
    // is the right one there.
    if (ui::KeepReadingDirection(cr, box.left, box.right) && align != Align::kCenter)
      align = align == Align::kLeft ? Align::kRight : Align::kLeft;
    SetSource(cr, color, shader);
  }
  // For example, a box from 10 to 110 gives anchors 60 when centred, 110 when right-aligned and 10
  // when left-aligned.
  const float anchor = align == Align::kCenter ? left + (right - left) * 0.5f
                       : align == Align::kRight ? right
                                                : left;
  const LineDrawer drawer{&shaped, cr, anchor, align, right - left, &underlines};
  const bool ellipsis = flags & kAnyEllipsis;

  float result_right = left;
  float result_bottom = top;
  // shaped.top() is minus the ascent, so the first line's top meets the box's top.
  float baseline = top - shaped.top();
  if (flags & DT_SINGLELINE) {
    const float box_height = bottom - top;
    // For example, with box height 30 and line height 18, vertical centring lowers the baseline by
    // 6 and bottom alignment by 12.
    if (flags & DT_VCENTER)
      baseline += (box_height - shaped.line_height()) * 0.5f;
    else if (flags & DT_BOTTOM)
      baseline += box_height - shaped.line_height();
    const float width = ellipsis ? drawer.Ellipsis(0, shaped.size(), baseline)
                                 : drawer.Line(0, shaped.size(), baseline);
    result_bottom = top + shaped.line_height();
    result_right = left + width;
  } else {
    float max_width = right - left;
    // Only a measure call widens a box narrower than 1 pixel; a drawing call keeps its real width.
    if (measure_only && max_width < 1) max_width = kMeasureWidth;
    const std::vector<LineSpan> lines = BreakLines(shaped, max_width);
    float widest = 0;
    size_t next = 0;
    for (; next < lines.size(); ++next) {
      // A line is drawn whole only while its bottom stays above the box bottom. For example, with
      // top 0, ascent 14, line height 18 and box bottom 40, baselines 14 and 32 reach 18 and 36;
      // at baseline 50 the bottom would be 54, so the loop stops.
      if (baseline + shaped.bottom() >= bottom) break;
      const LineSpan& line = lines[next];
      widest = std::max(widest, drawer.Line(line.start, line.start + line.length, baseline));
      baseline += shaped.line_height();
    }
    // Even a box no taller than a line still draws or measures this one line, so its measured
    // height is one line.
    if (next < lines.size()) {
      // The one line left over, cut by the box (or shortened).
      const LineSpan& line = lines[next];
      const size_t end = line.start + line.length;
      widest = std::max(widest, ellipsis ? drawer.Ellipsis(line.start, end, baseline)
                                         : drawer.Line(line.start, end, baseline));
      baseline += shaped.line_height();
    }
    // baseline already stands one line past the last line drawn. For example, after two 18-pixel
    // lines from top 0, 50 - 14 = 36, and with no lines the result is top.
    result_bottom = baseline + shaped.top();
    result_right = left + widest;
  }
  if (cr) canvas->Restore();
  // Released on every path, drawn or measured.
  if (shader) cairo_pattern_destroy(shader);
  pango_font_description_free(description);
  if (measure_only) {
    // The casts truncate, so a right edge of 42.7 becomes 42.
    box = RECT{static_cast<int>(left), static_cast<int>(top), static_cast<int>(result_right),
               static_cast<int>(result_bottom)};
  }
}
