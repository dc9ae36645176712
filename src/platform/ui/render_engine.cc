/*
 * Cairo drawing helpers used by controls: colour text parsing, filled and stroked shapes, images
 * split into nine parts, and text through the text renderer. The HDC each method receives is used
 * directly as a cairo context. Each drawing method brackets its work with cairo_save and
 * cairo_restore, so its clip, source, dash and line settings end with the call. Images go from
 * DrawImageString to the manager's draw info, then through DrawImageInfo, which loads a bitmap or
 * renders an SVG, and finally to DrawImage, which maps source pixels onto the destination.
 */
#include "platform/ui/render_engine.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/base/strings/string_number_conversions.h"
#include "platform/base/strings/string_util.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/dpi.h"
#include "platform/ui/draw_info.h"
#include "platform/ui/font_info.h"
#include "platform/ui/image_cache.h"
#include "platform/ui/mirroring.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/text_render.h"

// Sections: colour texts | shapes | images | text.

namespace {

// ---- colour texts ----

int HexValue(wchar_t c) {
  // A result of -1 marks a non-hex character and ends ReadHex's scan.
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// Reads the hexadecimal digits at the start of `text` into *value; returns
// how many there were (more than 8 are counted but not read).
size_t ReadHex(std::wstring_view text, uint32_t* value) {
  size_t count = 0;
  *value = 0;
  // Digits past the eighth are still counted, so an overlong run has a length that TryParseColor
  // rejects. "FF00FF" yields 0xFF00FF and a count of 6.
  while (count < text.size() && HexValue(text[count]) >= 0) {
    if (count < 8) *value = (*value << 4) | static_cast<uint32_t>(HexValue(text[count]));
    ++count;
  }
  return count;
}

// " NN%" after six digits: the alpha as a percentage (decimals allowed).
bool ReadAlphaPercent(std::wstring_view text, uint32_t* alpha) {
  std::wstring rest;
  // For example, " 50%" gives 50 * 255 / 100 = 127.5, which rounds to an alpha of 128.
  cr_base::TrimWhitespace(std::wstring(text), cr_base::TRIM_ALL, &rest);
  // At least one character must come before the '%'.
  if (rest.size() < 2 || rest.back() != L'%') return false;
  std::wstring number;
  cr_base::TrimWhitespace(rest.substr(0, rest.size() - 1), cr_base::TRIM_TRAILING, &number);
  // Only digits and dots pass, so signs, exponents and inner spaces are refused before the number
  // is parsed.
  if (number.empty() || !std::all_of(number.begin(), number.end(), [](wchar_t c) {
        return (c >= L'0' && c <= L'9') || c == L'.';
      }))
    return false;
  double percent = 0;
  if (!cr_base::StringToDouble(cr_base::SysWideToUTF8(number), &percent) || percent < 0 ||
      percent > 100)
    return false;
  *alpha = static_cast<uint32_t>(std::lround(percent * 255.0 / 100.0));
  return true;
}

void SetSourceArgb(cairo_t* cr, DWORD argb) {
  // The DWORD is read as 0xAARRGGBB, with each byte scaled to the 0..1 range cairo expects.
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                        (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
}

void AddStop(cairo_pattern_t* pattern, double offset, DWORD argb) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, ((argb >> 16) & 0xFF) / 255.0,
                                    ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                                    ((argb >> 24) & 0xFF) / 255.0);
}

// ---- shapes ----

// Pen: width (at least 1, as a desktop pen of width 0) and dash pattern.
// False for PS_NULL or an invisible colour.
bool SetPen(cairo_t* cr, int size, DWORD argb, int style) {
  // When the pen is fully transparent or null, the caller skips stroking altogether.
  if ((argb >> 24) == 0 || style == PS_NULL) return false;
  const double width = std::max(size, 1);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  // The desktop pen patterns, stretched with the pen width.
  static const double kDash[] = {18, 6};
  static const double kDot[] = {3, 3};
  static const double kDashDot[] = {9, 6, 3, 6};
  static const double kDashDotDot[] = {9, 3, 3, 3, 3, 3};
  const double* pattern = nullptr;
  int count = 0;
  switch (style) {
    case PS_DASH: pattern = kDash; count = 2; break;
    case PS_DOT: pattern = kDot; count = 2; break;
    case PS_DASHDOT: pattern = kDashDot; count = 4; break;
    case PS_DASHDOTDOT: pattern = kDashDotDot; count = 6; break;
    default: break;
  }
  if (pattern) {
    double scaled[6];
    // Each dash length is multiplied by the width, so a dash pen 2 wide uses {36, 12}. Six entries
    // hold the longest pattern.
    for (int i = 0; i < count; ++i) scaled[i] = pattern[i] * width;
    cairo_set_dash(cr, scaled, count, 0);
  }
  SetSourceArgb(cr, argb);
  return true;
}

// A rectangle path with elliptical corners of radii rx, ry.
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double rx, double ry) {
  // The radii are capped at half the size, so opposite arcs can meet but not cross. A zero radius
  // falls back to a plain rectangle.
  rx = std::min(rx, w / 2);
  ry = std::min(ry, h / 2);
  if (rx <= 0 || ry <= 0) {
    cairo_rectangle(cr, x, y, w, h);
    return;
  }
  struct Corner {
    double cx, cy, from;
  };
  // The corners run clockwise from the top right, each a quarter turn starting at `from`. Every
  // arc is a unit circle scaled by rx and ry into an ellipse. The restore undoes only the
  // transform, because cairo stores path points as they are added.
  const Corner corners[] = {{x + w - rx, y + ry, -M_PI / 2},
                            {x + w - rx, y + h - ry, 0},
                            {x + rx, y + h - ry, M_PI / 2},
                            {x + rx, y + ry, M_PI}};
  // A new sub-path keeps the first arc from being joined to any earlier current point.
  cairo_new_sub_path(cr);
  for (const Corner& corner : corners) {
    cairo_save(cr);
    cairo_translate(cr, corner.cx, corner.cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, corner.from, corner.from + M_PI / 2);
    cairo_restore(cr);
  }
  cairo_close_path(cr);
}

// ---- images ----

struct Box {
  double x, y, w, h;
};

// Draws `src` (pixels of `surface`) into `dst`: stretched, or repeated at
// `tile_scale` along the tiled axes.
void DrawPart(cairo_t* cr, cairo_surface_t* surface, const Box& src, const Box& dst,
              bool tile_x, bool tile_y, double tile_scale, double alpha) {
  // Boxes with no area are skipped, which also leaves out corner parts whose inset is 0.
  if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
  // A sub-surface keeps filtering from sampling the neighbouring parts.
  cairo_surface_t* part = cairo_surface_create_for_rectangle(surface, src.x, src.y, src.w, src.h);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
  cairo_matrix_t matrix;
  // The matrix maps user space to pattern space. When stretching, a 10-pixel source in a 40-pixel
  // destination gives 10 / 40 = 0.25. When tiling, a tile_scale of 1.5 shows each source pixel 1.5
  // pixels wide. The translation puts the pattern's origin at the destination corner.
  cairo_matrix_init_scale(&matrix, tile_x ? 1 / tile_scale : src.w / dst.w,
                          tile_y ? 1 / tile_scale : src.h / dst.h);
  cairo_matrix_translate(&matrix, -dst.x, -dst.y);
  cairo_pattern_set_matrix(pattern, &matrix);
  // PAD repeats the edge pixels instead of leaving them transparent, so stretched parts do not
  // fade at their borders.
  cairo_pattern_set_extend(pattern, (tile_x || tile_y) ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);

  cairo_save(cr);
  // The clip stops the repeated or padded pattern from filling beyond this part.
  cairo_rectangle(cr, dst.x, dst.y, dst.w, dst.h);
  cairo_clip(cr);
  cairo_set_source(cr, pattern);
  if (alpha >= 1.0)
    cairo_paint(cr);
  else
    cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(part);
}

// Corner insets that fit `extent`: shrunk in proportion when they overlap.
void FitInsets(int* a, int* b, int extent) {
  *a = std::max(*a, 0);
  *b = std::max(*b, 0);
  // For example, insets 30 and 20 in an extent of 40 become 40 * 30 / 50 = 24 and 40 - 24 = 16.
  // Negative insets count as 0. The 64-bit product keeps large values from overflowing.
  if (*a + *b > extent && *a + *b > 0) {
    const int total = *a + *b;
    *a = static_cast<int>(int64_t{*a} * extent / total);
    *b = extent - *a;
  }
}

int ScaleRounded(int value, int percent) {
  // For example, 7 at 150 % gives 10.5, which rounds to 11.
  return static_cast<int>(std::lround(value * (percent / 100.0)));
}

}  // namespace

// ---- colour texts ----

// static
bool CRenderEngine::TryParseColor(const std::wstring& text, DWORD* argb) {
  std::wstring trimmed;
  // Accepted forms are '#' or '0x' followed by eight digits (AARRGGBB), or by six digits (RRGGBB,
  // opaque). After '#' only, six digits may be followed by an alpha percentage. For example,
  // "#FF0000 50%" becomes 0x80FF0000.
  cr_base::TrimWhitespace(text, cr_base::TRIM_ALL, &trimmed);
  std::wstring_view rest(trimmed);
  const bool hash = !rest.empty() && rest[0] == L'#';
  const bool zero_x = rest.size() > 1 && rest[0] == L'0' && (rest[1] == L'x' || rest[1] == L'X');
  if (!hash && !zero_x) return false;
  rest.remove_prefix(hash ? 1 : 2);
  uint32_t value = 0;
  const size_t digits = ReadHex(rest, &value);
  rest.remove_prefix(digits);
  // Eight digits already carry the alpha in their top byte, and any text after them makes the
  // colour invalid.
  if (digits == 8 && rest.empty()) {
    *argb = value;
    return true;
  }
  if (digits != 6) return false;
  uint32_t alpha = 0xFF;
  // Text after six digits is accepted only as a percentage, and only after '#'.
  if (!rest.empty() && !(hash && ReadAlphaPercent(rest, &alpha))) return false;
  *argb = (alpha << 24) | value;
  return true;
}

// static
DWORD CRenderEngine::ParseColor(const std::wstring& text) {
  DWORD argb = 0;
  // A text that fails to parse yields 0, which is fully transparent, so DrawColor and SetPen draw
  // nothing with it.
  return TryParseColor(text, &argb) ? argb : 0;
}

// ---- shapes ----

// static
void CRenderEngine::DrawColor(HDC hdc, const RECT& rc, DWORD argb) {
  // An empty rectangle or a zero alpha returns before anything is drawn.
  if (!hdc || (argb >> 24) == 0 || rc.right <= rc.left || rc.bottom <= rc.top) return;
  cairo_save(hdc);
  cairo_rectangle(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
  SetSourceArgb(hdc, argb);
  cairo_fill(hdc);
  cairo_restore(hdc);
}

// static
void CRenderEngine::DrawGradient(HDC hdc, const RECT& rc, DWORD c1, DWORD c2, bool vertical,
                                 int /*steps*/) {
  if (!hdc || rc.right <= rc.left || rc.bottom <= rc.top) return;
  // The gradient runs from the top edge to the bottom edge, or from the left edge to the right
  // edge. Cairo interpolates smoothly between the two stops, so the step count is not used.
  cairo_pattern_t* pattern =
      vertical ? cairo_pattern_create_linear(0, rc.top, 0, rc.bottom)
               : cairo_pattern_create_linear(rc.left, 0, rc.right, 0);
  AddStop(pattern, 0, c1);
  AddStop(pattern, 1, c2);
  cairo_save(hdc);
  cairo_rectangle(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
  cairo_set_source(hdc, pattern);
  cairo_fill(hdc);
  cairo_restore(hdc);
  cairo_pattern_destroy(pattern);
}

// static
void CRenderEngine::DrawLine(HDC hdc, const RECT& rc, int size, DWORD argb, int style) {
  if (!hdc) return;
  cairo_save(hdc);
  if (SetPen(hdc, size, argb, style)) {
    // Odd widths sit on pixel centres so that straight lines stay sharp.
    const double half = (std::max(size, 1) % 2) ? 0.5 : 0.0;
    const double dx = rc.left == rc.right || rc.top != rc.bottom ? half : 0;
    const double dy = rc.top == rc.bottom || rc.left != rc.right ? half : 0;
    cairo_move_to(hdc, rc.left + dx, rc.top + dy);
    cairo_line_to(hdc, rc.right + dx, rc.bottom + dy);
    cairo_stroke(hdc);
  }
  cairo_restore(hdc);
}

// static
void CRenderEngine::DrawRect(HDC hdc, const RECT& rc, int size, DWORD argb, int style) {
  DrawRoundRect(hdc, rc, 0, 0, size, argb, style);
}

// static
void CRenderEngine::DrawRoundRect(HDC hdc, const RECT& rc, int width, int height, int size,
                                  DWORD argb, int style) {
  const int w = rc.right - rc.left;
  const int h = rc.bottom - rc.top;
  if (!hdc || w <= 0 || h <= 0) return;
  cairo_save(hdc);
  if (SetPen(hdc, size, argb, style)) {
    // The pen runs inside the rectangle; the outer edge follows the corner
    // ellipse.
    const double pen = std::max(size, 1);
    const double inset = pen / 2;
    if (w <= pen || h <= pen) {
      RoundRectPath(hdc, rc.left, rc.top, w, h, width / 2.0, height / 2.0);
      cairo_fill(hdc);
    } else {
      RoundRectPath(hdc, rc.left + inset, rc.top + inset, w - pen, h - pen,
                    std::max(width / 2.0 - inset, 0.0), std::max(height / 2.0 - inset, 0.0));
      cairo_stroke(hdc);
    }
  }
  cairo_restore(hdc);
}

// ---- images ----

// static
bool CRenderEngine::DrawImage(HDC hdc, const TImageInfo* image, const RECT& rc_item,
                              const RECT& rc_paint, const TDrawInfo& info, int scale_percent) {
  // A uFade of 0 is fully transparent, so the call returns false without drawing.
  if (!hdc || !image || !image->surface || image->nX <= 0 || image->nY <= 0 || info.uFade == 0)
    return false;
  if (scale_percent <= 0) scale_percent = 100;

  CDuiRect dest(rc_item);
  // A non-null rcDest is relative to the item's top-left corner; a null one means the whole item.
  if (!CDuiRect(info.rcDest).IsNull()) {
    dest = info.rcDest;
    dest.Offset(rc_item.left, rc_item.top);
  }
  CDuiRect visible(rc_item);
  if (dest.IsEmpty() || !visible.Intersect(rc_paint) || !visible.Intersect(dest)) return false;

  // Source and corners are written in pixels of the image at 100 %; the
  // loaded image may be denser (a double-size bitmap, an SVG at a scale).
  const int density = info.bDoubleSize ? 200 : image->bSvg ? image->nScale : 100;
  CDuiRect source(0, 0, image->nX, image->nY);
  if (!CDuiRect(info.rcSource).IsNull()) {
    source = CDuiRect(ScaleRounded(info.rcSource.left, density),
                      ScaleRounded(info.rcSource.top, density),
                      ScaleRounded(info.rcSource.right, density),
                      ScaleRounded(info.rcSource.bottom, density));
    if (!source.Intersect(CDuiRect(0, 0, image->nX, image->nY))) return false;
  }

  const RECT& c = info.rcCorner;
  // Source corners are measured in loaded pixels at the image density, while destination corners
  // follow the DPI scale. Both are then shrunk to fit their rectangles.
  int src_l = ScaleRounded(c.left, density), src_r = ScaleRounded(c.right, density);
  int src_t = ScaleRounded(c.top, density), src_b = ScaleRounded(c.bottom, density);
  int dst_l = ScaleRounded(c.left, scale_percent), dst_r = ScaleRounded(c.right, scale_percent);
  int dst_t = ScaleRounded(c.top, scale_percent), dst_b = ScaleRounded(c.bottom, scale_percent);
  FitInsets(&src_l, &src_r, source.GetWidth());
  FitInsets(&src_t, &src_b, source.GetHeight());
  FitInsets(&dst_l, &dst_r, dest.GetWidth());
  FitInsets(&dst_t, &dst_b, dest.GetHeight());

  cairo_save(hdc);
  if (ui::KeepReadingDirection(hdc, dest.left, dest.right)) {
    // The image keeps its orientation; its visible part is flipped with it.
    visible = CDuiRect(dest.left + dest.right - visible.right, visible.top,
                       dest.left + dest.right - visible.left, visible.bottom);
  }
  cairo_rectangle(hdc, visible.left, visible.top, visible.GetWidth(), visible.GetHeight());
  cairo_clip(hdc);

  const double alpha = info.uFade / 255.0;
  // On screen a tile is as large as its pixels at 100 %, times the DPI scale.
  const double tile_scale = double(scale_percent) / density;
  // Four edges on each axis cut the source and the destination into a 3×3 grid. Only the middle
  // column can tile across and only the middle row can tile down; all other parts are stretched.
  const double sx[4] = {double(source.left), double(source.left + src_l),
                        double(source.right - src_r), double(source.right)};
  const double sy[4] = {double(source.top), double(source.top + src_t),
                        double(source.bottom - src_b), double(source.bottom)};
  const double dx[4] = {double(dest.left), double(dest.left + dst_l),
                        double(dest.right - dst_r), double(dest.right)};
  const double dy[4] = {double(dest.top), double(dest.top + dst_t),
                        double(dest.bottom - dst_b), double(dest.bottom)};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // A hole leaves the centre part undrawn, so only the frame is painted.
      if (info.bHole && row == 1 && col == 1) continue;
      const Box src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      const Box dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      DrawPart(hdc, image->surface, src, dst, info.bTiledX && col == 1,
               info.bTiledY && row == 1, tile_scale, alpha);
    }
  }
  cairo_restore(hdc);
  return true;
}

// static
bool CRenderEngine::DrawImageInfo(HDC hdc, CPaintManagerUI* pm, const RECT& rc_item,
                                  const RECT& rc_paint, const TDrawInfo* info) {
  // An SVG is rendered at the destination size, or at the item size where rcDest has no extent,
  // unless it keeps its own size. Other images come from the manager's image cache.
  if (!hdc || !pm || !info || info->sImageName.empty()) return false;
  const CDPI* dpi = pm->GetDPIObj();
  const int scale = dpi ? dpi->GetScale() : 100;
  const TImageInfo* image = nullptr;
  if (info->bSvg) {
    int width = 0;
    int height = 0;
    if (!info->bSvgOwnSize) {
      const CDuiRect dest(info->rcDest);
      width = dest.GetWidth() > 0 ? dest.GetWidth() : rc_item.right - rc_item.left;
      height = dest.GetHeight() > 0 ? dest.GetHeight() : rc_item.bottom - rc_item.top;
    }
    image = pm->GetSvgImage(info->sImageName, width, height, scale, info->dwMask);
  } else {
    image = pm->GetImageEx(info->sImageName, info->sResType, info->dwMask, info->bHSL);
  }
  // If loading fails, DrawImage receives a null image and returns false.
  return DrawImage(hdc, image, rc_item, rc_paint, *info, scale);
}

// static
bool CRenderEngine::DrawImageString(HDC hdc, CPaintManagerUI* pm, const RECT& rc_item,
                                    const RECT& rc_paint, const std::wstring& image_text,
                                    const std::wstring& modify) {
  // An empty image text returns false before the manager is asked to parse it.
  if (!pm || image_text.empty()) return false;
  return DrawImageInfo(hdc, pm, rc_item, rc_paint, pm->GetDrawInfo(image_text, modify));
}

// ---- text ----

namespace {

TFontInfo* FontFor(CPaintManagerUI* pm, int font_id) {
  if (!pm) return nullptr;
  TFontInfo* font = pm->GetFontInfo(font_id);
  // The font is updated for the current DPI scale each time it is fetched, and without a manager
  // no font is used.
  if (font && pm->GetDPIObj()) font->UpdateForScale(pm->GetDPIObj()->GetScale());
  return font;
}

}  // namespace

// static
void CRenderEngine::DrawText(HDC hdc, CPaintManagerUI* pm, RECT& rc, const std::wstring& text,
                             DWORD argb, int font_id, UINT style) {
  ui::DrawTextInRect(hdc, FontFor(pm, font_id), rc, text, argb, style);
}

// static
SIZE CRenderEngine::GetTextSize(HDC /*hdc*/, CPaintManagerUI* pm, const std::wstring& text,
                                int font_id, UINT style) {
  // Text without DT_WORDBREAK is measured as a single line.
  if (!(style & DT_WORDBREAK)) style |= DT_SINGLELINE;
  return ui::MeasureText(FontFor(pm, font_id), text, style, 0);
}
