#include "custom_control/DrawSkiaImage.h"

#include <algorithm>
#include <cmath>

#include "custom_control/DibBitmap.h"
#include "custom_control/GaussianBlur.h"
#include "custom_control/SkiaCanvasCache.h"
#include "custom_control/SkiaOpacity.h"
#include "platform/ui/dpi.h"
#include "platform/ui/draw_info.h"
#include "platform/ui/image_cache.h"
#include "platform/ui/paint_manager.h"

namespace {

// An SVG is never rendered larger than this on a side, whatever its text
// asks for.
constexpr int kMaxSvgSide = 4096;

// Coordinates from image texts are kept within this, far from int's limits,
// so that sums of them cannot overflow.
constexpr int kMaxCoordinate = 1 << 24;

// value x percent / 100, rounded, within kMaxCoordinate.
int Scaled(int value, int percent) {
  const double limit = kMaxCoordinate;
  return static_cast<int>(std::lround(std::clamp(value * (percent / 100.0), -limit, limit)));
}

// A rectangle of an image text, within kMaxCoordinate.
CDuiRect Bounded(const RECT& rc) {
  auto bound = [](int v) { return std::clamp(v, -kMaxCoordinate, kMaxCoordinate); };
  return CDuiRect(bound(rc.left), bound(rc.top), bound(rc.right), bound(rc.bottom));
}

CDuiRect MirroredIn(const CDuiRect& rc, int width) {
  return CDuiRect(width - rc.right, rc.top, width - rc.left, rc.bottom);
}

// Draws `src` (pixels of `surface`) stretched onto `dst`.
void DrawPart(cairo_t* cr, cairo_surface_t* surface, const CDuiRect& src, const CDuiRect& dst,
              double alpha) {
  if (src.IsEmpty() || dst.IsEmpty()) return;
  // A sub-surface keeps filtering from sampling the neighbouring parts.
  cairo_surface_t* part = cairo_surface_create_for_rectangle(surface, src.left, src.top,
                                                             src.GetWidth(), src.GetHeight());
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
  cairo_matrix_t matrix;
  cairo_matrix_init_scale(&matrix, double(src.GetWidth()) / dst.GetWidth(),
                          double(src.GetHeight()) / dst.GetHeight());
  cairo_matrix_translate(&matrix, -dst.left, -dst.top);
  cairo_pattern_set_matrix(pattern, &matrix);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
  cairo_save(cr);
  cairo_rectangle(cr, dst.left, dst.top, dst.GetWidth(), dst.GetHeight());
  cairo_clip(cr);
  cairo_set_source(cr, pattern);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(part);
}

// Insets that fit `extent`: shrunk in proportion when they overlap.
void FitInsets(int* a, int* b, int extent) {
  *a = std::max(*a, 0);
  *b = std::max(*b, 0);
  const int64_t total = int64_t{*a} + *b;
  if (total > extent && total > 0) {
    *a = static_cast<int>(int64_t{*a} * extent / total);
    *b = extent - *a;
  }
}

// What to draw: the image's pixels, the part of them, where, and how its
// corners are kept.
struct ImageDraw {
  const TImageInfo* image;
  CDuiRect source;  // the stretched path
  CDuiRect dest;
  bool nine = false;
  RECT corner;      // at 100 %
  int density = 100;
  int scale = 100;  // of the screen
};

void DrawImageParts(cairo_t* cr, const ImageDraw& draw, double alpha) {
  cairo_surface_t* surface = draw.image->surface;
  if (!draw.nine) {
    DrawPart(cr, surface, draw.source, draw.dest, alpha);
    return;
  }
  const CDuiRect whole(0, 0, draw.image->nX, draw.image->nY);
  const RECT& c = draw.corner;
  int sl = Scaled(c.left, draw.density), sr = Scaled(c.right, draw.density);
  int st = Scaled(c.top, draw.density), sb = Scaled(c.bottom, draw.density);
  int dl = Scaled(c.left, draw.scale), dr = Scaled(c.right, draw.scale);
  int dt = Scaled(c.top, draw.scale), db = Scaled(c.bottom, draw.scale);
  FitInsets(&sl, &sr, whole.GetWidth());
  FitInsets(&st, &sb, whole.GetHeight());
  FitInsets(&dl, &dr, draw.dest.GetWidth());
  FitInsets(&dt, &db, draw.dest.GetHeight());
  const int sx[4] = {0, sl, whole.right - sr, whole.right};
  const int sy[4] = {0, st, whole.bottom - sb, whole.bottom};
  const CDuiRect& d = draw.dest;
  const int dx[4] = {d.left, d.left + dl, d.right - dr, d.right};
  const int dy[4] = {d.top, d.top + dt, d.bottom - db, d.bottom};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      DrawPart(cr, surface, CDuiRect(sx[col], sy[row], sx[col + 1], sy[row + 1]),
               CDuiRect(dx[col], dy[row], dx[col + 1], dy[row + 1]), alpha);
    }
  }
}

// The image drawn into a layer covering `visible` (and the blur's reach
// around it, within the blurred destination), blurred, then painted with
// `alpha`. False when the layer cannot be made.
bool DrawBlurred(cairo_t* cr, const ImageDraw& draw, const BlurSigma& sigma,
                 const CDuiRect& visible, double alpha) {
  const int mx = gaussian_blur::BlurMargin(sigma.x);
  const int my = gaussian_blur::BlurMargin(sigma.y);
  CDuiRect layer_rect(visible.left - mx, visible.top - my, visible.right + mx,
                      visible.bottom + my);
  if (!layer_rect.Intersect(CDuiRect(draw.dest.left - mx, draw.dest.top - my,
                                     draw.dest.right + mx, draw.dest.bottom + my)))
    return false;
  DibBitmap layer;
  if (!layer.Create(layer_rect.GetWidth(), layer_rect.GetHeight()))
    return false;
  cairo_t* layer_cr = cairo_create(layer.surface());
  cairo_translate(layer_cr, -layer_rect.left, -layer_rect.top);
  DrawImageParts(layer_cr, draw, 1.0);
  cairo_destroy(layer_cr);
  cairo_surface_flush(layer.surface());
  gaussian_blur::BlurArgb32(layer.bits(), layer.width(), layer.height(), layer.stride(), sigma.x,
                            sigma.y);
  cairo_surface_mark_dirty(layer.surface());
  cairo_set_source_surface(cr, layer.surface(), layer_rect.left, layer_rect.top);
  cairo_paint_with_alpha(cr, alpha);
  return true;
}

}  // namespace

bool DrawSkiaImage(CPaintManagerUI* pm, HDC hdc, const RECT& rc_item, const RECT& rc_paint,
                   const std::wstring& image_text, const ImagePaintParams& params) {
  if (!pm || image_text.empty())
    return false;
  const CDuiRect item(rc_item);
  // Only what lies in the paint rectangle and the control is drawn (with a
  // shadow, the control may be painted only for its shadow margin).
  CDuiRect clip(rc_paint);
  if (!clip.Intersect(item))
    return false;
  const TDrawInfo* info = pm->GetDrawInfo(image_text, L"");
  if (!info || info->sImageName.empty())
    return false;

  const CDPI* dpi = pm->GetDPIObj();
  ImageDraw draw;
  draw.scale = dpi ? dpi->GetScale() : 100;
  if (info->bSvg) {
    int width = 0, height = 0;
    if (!info->bSvgOwnSize) {
      const CDuiRect dest = Bounded(info->rcDest);
      width = std::clamp(dest.GetWidth() > 0 ? dest.GetWidth() : item.GetWidth(), 1, kMaxSvgSide);
      height =
          std::clamp(dest.GetHeight() > 0 ? dest.GetHeight() : item.GetHeight(), 1, kMaxSvgSide);
    }
    draw.image = pm->GetSvgImage(info->sImageName, width, height, draw.scale, 0);
  } else {
    draw.image = pm->GetImageEx(info->sImageName, L"", 0, false);
  }
  const TImageInfo* image = draw.image;
  if (!image || !image->surface || image->nX <= 0 || image->nY <= 0)
    return false;

  // Source and corners are written in pixels of the image at 100 %; the
  // loaded image may be denser (a double-size bitmap, an SVG rendered at a
  // scale).
  draw.density = info->bDoubleSize ? 200 : image->bSvg ? image->nScale : 100;
  const CDuiRect whole(0, 0, image->nX, image->nY);
  draw.source = whole;
  if (!CDuiRect(info->rcSource).IsNull()) {
    const RECT& s = info->rcSource;
    draw.source = CDuiRect(Scaled(s.left, draw.density), Scaled(s.top, draw.density),
                           Scaled(s.right, draw.density), Scaled(s.bottom, draw.density));
    draw.source.right = std::min(draw.source.right, whole.right);
    draw.source.bottom = std::min(draw.source.bottom, whole.bottom);
    draw.source.left = std::max(draw.source.left, 0);
    draw.source.top = std::max(draw.source.top, 0);
  }
  draw.dest = item;
  if (!CDuiRect(info->rcDest).IsNull()) {
    draw.dest = Bounded(info->rcDest);
    draw.dest.Offset(item.left, item.top);
  }
  draw.corner = info->rcCorner;
  const bool has_filter = params.image_filter &&
                          (gaussian_blur::ClampSigma(params.image_filter->x) > 0 ||
                           gaussian_blur::ClampSigma(params.image_filter->y) > 0);
  draw.nine = has_filter || draw.corner.left != 0 || draw.corner.top != 0 ||
              draw.corner.right != 0 || draw.corner.bottom != 0;
  if (!draw.nine && draw.source.IsEmpty())
    return false;
  CDuiRect visible(clip);
  if (!visible.Intersect(draw.dest) && !has_filter)
    return false;

  SkiaCanvas* canvas = SkiaCanvasCache::GetInstance()->GetCanvas(pm);
  if (!canvas)
    return false;
  const int alpha = skia_opacity::ImageAlpha(info->uFade, params.opacity);
  if (alpha == 0)
    return true;  // made invisible on purpose: the host must not draw it

  cairo_t* cr = canvas->cr();
  canvas->Save();
  if (GetLayout(hdc) == LAYOUT_RTL && !params.mirror_in_rtl) {
    // Device pixels, not mirrored: the image lands where the mirrored
    // layout puts it and reads the right way round.
    canvas->ResetMatrix();
    draw.dest = MirroredIn(draw.dest, canvas->width());
    clip = MirroredIn(clip, canvas->width());
  }
  // A blur reaches beyond the destination, within the control.
  cairo_rectangle(cr, clip.left, clip.top, clip.GetWidth(), clip.GetHeight());
  cairo_clip(cr);
  bool drawn = true;
  if (has_filter)
    drawn = DrawBlurred(cr, draw, *params.image_filter, clip, alpha / 255.0);
  else
    DrawImageParts(cr, draw, alpha / 255.0);
  canvas->Restore();
  return drawn;
}
