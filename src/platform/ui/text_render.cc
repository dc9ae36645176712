#include "platform/ui/text_render.h"

#include <pango/pangocairo.h>

#include <vector>

#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/font_info.h"
#include "platform/ui/mirroring.h"
#include "platform/ui/ui_defines.h"

namespace {

// Word ellipsis of the desktop API: treated as the end ellipsis.
constexpr UINT kWordEllipsis = 0x00040000;
constexpr UINT kAnyEllipsis = DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | kWordEllipsis;

// The face and size used when a caller has no font.
constexpr wchar_t kDefaultFace[] = L"微软雅黑";
constexpr int kDefaultSize = 12;

// A right-to-left twin of the shared context: layouts take their base
// direction from their context, and the shared one must stay left-to-right.
struct RtlContextHolder {
  ~RtlContextHolder() {
    if (context) g_object_unref(context);
  }
  PangoContext* context = nullptr;
};

PangoContext* RtlPangoContext() {
  static thread_local RtlContextHolder holder;
  if (!holder.context) {
    PangoContext* shared = ui::SharedPangoContext();
    holder.context = pango_font_map_create_context(pango_context_get_font_map(shared));
    pango_cairo_context_set_font_options(holder.context,
                                         pango_cairo_context_get_font_options(shared));
    pango_cairo_context_set_resolution(holder.context, 96.0);
    pango_context_set_base_dir(holder.context, PANGO_DIRECTION_RTL);
  }
  return holder.context;
}

TFontInfo* DefaultFont() {
  static thread_local TFontInfo font(kDefaultFace, kDefaultSize, false, false, false);
  return &font;
}

// Applies the mnemonic prefix rule ("&&" -> "&", "&x" -> underlined x) and,
// for one line, turns line breaks into blanks. Fills the indexes (in wide
// characters of the result) to underline.
std::wstring PrepareText(const std::wstring& text, UINT style,
                         std::vector<size_t>* underlined) {
  std::wstring out;
  out.reserve(text.size());
  const bool prefix = !(style & DT_NOPREFIX);
  const bool single_line = style & DT_SINGLELINE;
  for (size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    if (prefix && c == L'&' && i + 1 < text.size()) {
      c = text[++i];
      if (c != L'&') underlined->push_back(out.size());
    }
    if (single_line && (c == L'\r' || c == L'\n')) {
      if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
      c = L' ';
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace

namespace ui {

TextLayout::TextLayout(TFontInfo* font, const std::wstring& text, UINT style,
                       const RECT& rc)
    : style_(style), rc_(rc) {
  if (!font) font = DefaultFont();
  layout_ = pango_layout_new((style & DT_RTLREADING) ? RtlPangoContext() : SharedPangoContext());
  // Paragraph direction comes from the context, so alignment stays physical
  // (left means left) as the desktop API has it.
  pango_layout_set_auto_dir(layout_, FALSE);
  pango_layout_set_font_description(layout_, font->GetDescription());

  std::vector<size_t> underlined;
  const std::string utf8 = cr_base::SysWideToUTF8(PrepareText(text, style, &underlined));
  pango_layout_set_text(layout_, utf8.data(), static_cast<int>(utf8.size()));

  if (font->bUnderline || !underlined.empty()) {
    PangoAttrList* attrs = pango_attr_list_new();
    if (font->bUnderline) {
      pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    } else {
      for (size_t index : underlined) {
        const char* start = g_utf8_offset_to_pointer(utf8.c_str(), static_cast<glong>(index));
        PangoAttribute* attr = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        attr->start_index = static_cast<guint>(start - utf8.c_str());
        attr->end_index = static_cast<guint>(g_utf8_next_char(start) - utf8.c_str());
        pango_attr_list_insert(attrs, attr);
      }
    }
    pango_layout_set_attributes(layout_, attrs);
    pango_attr_list_unref(attrs);
  }

  const int width = rc.right - rc.left;
  const int height = rc.bottom - rc.top;
  const bool ellipsis = style & kAnyEllipsis;
  if (!(style & DT_SINGLELINE) && (style & DT_WORDBREAK)) {
    if (width > 0) {
      pango_layout_set_width(layout_, width * PANGO_SCALE);
      pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
      if (ellipsis && height > 0) {
        // As many lines as fit the height; the last one ends in "...".
        pango_layout_set_height(layout_, height * PANGO_SCALE);
        pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_END);
      }
    }
  } else if (ellipsis && width > 0) {
    // Each line on its own is shortened to the width.
    pango_layout_set_width(layout_, width * PANGO_SCALE);
    pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_END);
  }
}

TextLayout::~TextLayout() {
  g_object_unref(layout_);
}

void TextLayout::Draw(cairo_t* cr, DWORD argb) {
  if (!cr) return;
  cairo_save(cr);
  const bool mirrored = ui::KeepReadingDirection(cr, rc_.left, rc_.right);

  UINT horizontal = style_ & (DT_CENTER | DT_RIGHT);
  if (mirrored && horizontal != DT_CENTER)
    horizontal = (horizontal & DT_RIGHT) ? DT_LEFT : DT_RIGHT;
  pango_layout_set_alignment(layout_, horizontal & DT_CENTER  ? PANGO_ALIGN_CENTER
                                      : horizontal & DT_RIGHT ? PANGO_ALIGN_RIGHT
                                                              : PANGO_ALIGN_LEFT);

  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout_, nullptr, &logical);
  const int width = rc_.right - rc_.left;
  const int height = rc_.bottom - rc_.top;
  int x = rc_.left;
  if (pango_layout_get_width(layout_) < 0) {
    // Lines are aligned among themselves; place the block in the rectangle.
    const int room = width - logical.width;
    x += (horizontal & DT_CENTER ? room / 2 : horizontal & DT_RIGHT ? room : 0) - logical.x;
  }
  const int room_y = height - logical.height;
  const int y = rc_.top - logical.y +
                (style_ & DT_VCENTER ? room_y / 2 : style_ & DT_BOTTOM ? room_y : 0);

  if (!(style_ & DT_NOCLIP)) {
    cairo_rectangle(cr, rc_.left, rc_.top, width, height);
    cairo_clip(cr);
  }
  // Text drawn through the device context is opaque, as on the desktop: the
  // alpha byte of a text colour is ignored (0x0FFFFFFF draws white).
  cairo_set_source_rgb(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                       (argb & 0xFF) / 255.0);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout_);
  cairo_restore(cr);
}

SIZE TextLayout::GetSize() const {
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout_, nullptr, &logical);
  return SIZE{logical.width, logical.height};
}

RECT TextLayout::CalcRect() const {
  const SIZE size = GetSize();
  return RECT{rc_.left, rc_.top, rc_.left + size.cx, rc_.top + size.cy};
}

int TextLayout::GetLineCount() const {
  return pango_layout_get_line_count(layout_);
}

bool TextLayout::IsEllipsized() const {
  return pango_layout_is_ellipsized(layout_);
}

int TextLayout::GetUnknownGlyphsCount() const {
  return pango_layout_get_unknown_glyphs_count(layout_);
}

void DrawTextInRect(cairo_t* cr, TFontInfo* font, RECT& rc, const std::wstring& text,
                    DWORD argb, UINT style) {
  if (!(style & DT_CALCRECT) && text.empty()) return;
  TextLayout layout(font, text, style, rc);
  if (style & DT_CALCRECT)
    rc = layout.CalcRect();
  else
    layout.Draw(cr, argb);
}

SIZE MeasureText(TFontInfo* font, const std::wstring& text, UINT style, int max_width) {
  const RECT rc{0, 0, max_width > 0 ? max_width : 0, 0};
  return TextLayout(font, text, style | DT_CALCRECT, rc).GetSize();
}

}  // namespace ui
