#ifndef PLATFORM_UI_TEXT_RENDER_H_
#define PLATFORM_UI_TEXT_RENDER_H_

#include <cairo.h>
#include <pango/pango.h>

#include <string>

#include "platform/ui/ui_types.h"

struct TFontInfo;

namespace ui {

// One text laid out with pango for a rectangle, following the DT_* style
// flags of the host's DrawText:
// - horizontal: DT_LEFT / DT_CENTER / DT_RIGHT; vertical: DT_TOP /
//   DT_VCENTER / DT_BOTTOM, applied to the whole block of lines;
// - DT_SINGLELINE: one line, line breaks shown as blanks; otherwise lines
//   end at CR/LF, and with DT_WORDBREAK also where the width runs out (at a
//   word, or inside one that alone is too wide);
// - DT_END_ELLIPSIS / DT_PATH_ELLIPSIS / 0x40000: text that does not fit the
//   width (the height for several lines) ends in "...";
// - unless DT_NOPREFIX: "&&" shows "&", "&x" shows x underlined;
// - DT_RTLREADING: right-to-left base direction;
// - unless DT_NOCLIP: drawing is clipped to the rectangle.
// The font is a TFontInfo at its current scale (null: a 12-pixel default).
class TextLayout {
 public:
  TextLayout(TFontInfo* font, const std::wstring& text, UINT style,
             const RECT& rc);
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  // Draws into the rectangle given to the constructor; `argb` is a plain
  // (not premultiplied) colour, alpha 0 counting as opaque (text colours of
  // layouts often carry none). In a mirrored (right-to-left) drawing context
  // the glyphs keep their reading direction and left and right alignment
  // swap, as the rest of the mirrored layout.
  void Draw(cairo_t* cr, DWORD argb);

  // Laid-out size in pixels (logical extents of all lines).
  SIZE GetSize() const;
  // What DT_CALCRECT writes back: the rectangle's left and top with the
  // laid-out width and height.
  RECT CalcRect() const;
  int GetLineCount() const;
  bool IsEllipsized() const;
  // Characters no installed font could show (drawn as boxes).
  int GetUnknownGlyphsCount() const;

 private:
  PangoLayout* layout_ = nullptr;
  UINT style_ = 0;
  RECT rc_;
};

// The host's DrawText: draws `text` in `rc`, or with DT_CALCRECT only
// measures and writes the laid-out rectangle into `rc`.
void DrawTextInRect(cairo_t* cr, TFontInfo* font, RECT& rc,
                    const std::wstring& text, DWORD argb, UINT style);

// Size of `text` laid out with `style`; `max_width` > 0 limits the width
// (for DT_WORDBREAK and the ellipsis flags), otherwise it is unlimited.
SIZE MeasureText(TFontInfo* font, const std::wstring& text, UINT style,
                 int max_width = 0);

}  // namespace ui

#endif  // PLATFORM_UI_TEXT_RENDER_H_
