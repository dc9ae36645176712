#include "custom_control/DrawGradientRect.h"

#include <algorithm>
#include <cmath>

#include "custom_control/SkiaOpacity.h"
#include "platform/ui/gradient_direction.h"

bool DrawGradientRect(SkiaCanvas* canvas, const std::vector<DWORD>& colors, const RectF& rect,
                      std::wstring_view direction, float opacity,
                      const std::vector<float>& positions) {
  if (!canvas || colors.empty() || !rect.IsDrawable())
    return false;
  ui::GradientLine line;
  if (!ui::GradientLineFor(direction, rect.left, rect.top, rect.right, rect.bottom, &line))
    return false;
  cairo_pattern_t* pattern = cairo_pattern_create_linear(line.x0, line.y0, line.x1, line.y1);
  const bool use_positions = positions.size() == colors.size();
  double previous = 0.0;
  for (size_t i = 0; i < colors.size(); ++i) {
    double offset = colors.size() == 1 ? 0.0 : double(i) / double(colors.size() - 1);
    if (use_positions) {
      const double wanted = std::isfinite(positions[i]) ? positions[i] : previous;
      offset = std::clamp(wanted, previous, 1.0);
    }
    previous = offset;
    const DWORD argb = colors[i];
    cairo_pattern_add_color_stop_rgba(pattern, offset, ((argb >> 16) & 0xFF) / 255.0,
                                      ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                                      (argb >> 24) / 255.0);
  }
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REFLECT);

  // Only the part on the canvas is filled (a huge rectangle must not reach
  // cairo's coordinate limits); the line still spans the whole rectangle.
  const double left = std::max(double(rect.left), -1.0);
  const double top = std::max(double(rect.top), -1.0);
  const double right = std::min(double(rect.right), canvas->width() + 1.0);
  const double bottom = std::min(double(rect.bottom), canvas->height() + 1.0);
  cairo_t* cr = canvas->cr();
  canvas->Save();
  cairo_rectangle(cr, left, top, std::max(0.0, right - left), std::max(0.0, bottom - top));
  cairo_clip(cr);
  cairo_set_source(cr, pattern);
  cairo_paint_with_alpha(cr, skia_opacity::GradientAlpha(opacity) / 255.0);
  canvas->Restore();
  cairo_pattern_destroy(pattern);
  return true;
}
