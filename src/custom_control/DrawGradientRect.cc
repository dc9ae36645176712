#include "custom_control/DrawGradientRect.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "custom_control/SkiaOpacity.h"
#include "platform/ui/gradient_direction.h"

// cairo's own linear gradients are computed in floating point for every
// pixel (about 12 ns a pixel here: 5 ms for a window). The gradient is
// therefore rasterised here from a colour table with fixed-point steps into
// the canvas's scratch pixels, only where the canvas's clip lets it show,
// and composited with cairo, which keeps the canvas's clip (rounded
// corners, cut-outs) and matrix.

namespace {

constexpr int kTableSize = 1024;
using ColourTable = std::array<uint32_t, kTableSize + 1>;

// Colours along the line at kTableSize steps, interpolated between the
// stops unpremultiplied, then premultiplied with the paint alpha.
void FillTable(const std::vector<DWORD>& colors, const std::vector<double>& offsets, int alpha,
               ColourTable* table) {
  size_t stop = 0;
  for (int i = 0; i <= kTableSize; ++i) {
    const double t = double(i) / kTableSize;
    while (stop + 1 < offsets.size() && offsets[stop + 1] < t) ++stop;
    DWORD a = colors[stop], b = colors[std::min(stop + 1, colors.size() - 1)];
    double f = 0;
    if (t <= offsets.front()) {
      b = a = colors.front();
    } else if (t >= offsets.back()) {
      b = a = colors.back();
    } else if (offsets[stop + 1] > offsets[stop]) {
      f = (t - offsets[stop]) / (offsets[stop + 1] - offsets[stop]);
    }
    auto channel = [&](int shift) {
      return ((a >> shift) & 0xFF) * (1 - f) + ((b >> shift) & 0xFF) * f;
    };
    const double alpha_value = channel(24) * alpha / 255.0;
    auto premultiplied = [&](int shift) {
      return static_cast<uint32_t>(std::lround(channel(shift) * alpha_value / 255.0));
    };
    (*table)[i] = (static_cast<uint32_t>(std::lround(alpha_value)) << 24) |
                  (premultiplied(16) << 16) | (premultiplied(8) << 8) | premultiplied(0);
  }
}

// The stop offsets: the positions when there is one per colour (kept in
// 0..1 and in order), else even spacing.
std::vector<double> StopOffsets(size_t count, const std::vector<float>& positions) {
  std::vector<double> offsets(count);
  double previous = 0.0;
  for (size_t i = 0; i < count; ++i) {
    double offset = count == 1 ? 0.0 : double(i) / double(count - 1);
    if (positions.size() == count) {
      const double wanted = std::isfinite(positions[i]) ? positions[i] : previous;
      offset = std::clamp(wanted, previous, 1.0);
    }
    offsets[i] = previous = offset;
  }
  return offsets;
}

constexpr int64_t kOneFixed = int64_t{1} << 32;

// One row of `width` pixels from t (32.32 fixed point, plus half a table
// step) by `step` a pixel.
void FillRow(const ColourTable& table, int64_t t, int64_t step, int width, uint32_t* out) {
  const int64_t last = t + step * (width - 1);
  if (step == 0) {
    // Top to bottom: one colour a row.
    const int64_t m = std::clamp<int64_t>(t, 0, kOneFixed);
    std::fill_n(out, width, table[m >> 22]);
  } else if (std::min(t, last) >= 0 && std::max(t, last) <= kOneFixed) {
    for (int x = 0; x < width; ++x, t += step) out[x] = table[t >> 22];
  } else {
    for (int x = 0; x < width; ++x, t += step) {
      // Mirrored beyond the ends: period 2.
      uint64_t m = uint64_t(t) & ((uint64_t{1} << 33) - 1);
      if (m > (uint64_t{1} << 32)) m = (uint64_t{1} << 33) - m;
      out[x] = table[m >> 22];
    }
  }
}

}  // namespace

bool DrawGradientRect(SkiaCanvas* canvas, const std::vector<DWORD>& colors, const RectF& rect,
                      std::wstring_view direction, float opacity,
                      const std::vector<float>& positions) {
  if (!canvas || colors.empty() || !rect.IsDrawable())
    return false;
  ui::GradientLine line;
  if (!ui::GradientLineFor(direction, rect.left, rect.top, rect.right, rect.bottom, &line))
    return false;
  const double dx = line.x1 - line.x0, dy = line.y1 - line.y0;
  const double length2 = dx * dx + dy * dy;
  if (!(length2 > 0) || !std::isfinite(length2))
    return false;

  cairo_t* cr = canvas->cr();
  canvas->Save();
  cairo_rectangle(cr, rect.left, rect.top, rect.Width(), rect.Height());
  cairo_clip(cr);
  // Device pixels the fill can reach: the clip, within the canvas.
  double cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
  cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
  cairo_user_to_device(cr, &cx0, &cy0);
  cairo_user_to_device(cr, &cx1, &cy1);
  const int left = std::max(0, int(std::floor(std::min(cx0, cx1))));
  const int top = std::max(0, int(std::floor(std::min(cy0, cy1))));
  const int right = std::min(canvas->width(), int(std::ceil(std::max(cx0, cx1))));
  const int bottom = std::min(canvas->height(), int(std::ceil(std::max(cy0, cy1))));
  DibBitmap* scratch = right > left && bottom > top ? canvas->Scratch(right - left, bottom - top)
                                                    : nullptr;
  if (scratch) {
    ColourTable table;
    FillTable(colors, StopOffsets(colors.size(), positions), skia_opacity::GradientAlpha(opacity),
              &table);
    // t (0 at the line's start, 1 at its end) is affine in device pixels:
    // t = a x + b y + c at pixel centres, in 32.32 fixed point.
    auto t_at = [&](double x, double y) {
      cairo_device_to_user(cr, &x, &y);
      return ((x - line.x0) * dx + (y - line.y0) * dy) / length2;
    };
    const double c = t_at(left + 0.5, top + 0.5);
    const double a = t_at(left + 1.5, top + 0.5) - c;
    const double b = t_at(left + 0.5, top + 1.5) - c;
    constexpr double kOne = 4294967296.0;
    const int64_t step = std::llround(a * kOne);
    cairo_surface_flush(scratch->surface());
    uint8_t* rows = reinterpret_cast<uint8_t*>(scratch->bits());
    const int width = right - left;
    for (int y = 0; y < bottom - top; ++y) {
      auto* out = reinterpret_cast<uint32_t*>(rows + size_t(y) * scratch->stride());
      if (y > 0 && b == 0) {
        // Left to right: every row is the first.
        std::copy_n(reinterpret_cast<const uint32_t*>(rows), width, out);
        continue;
      }
      FillRow(table, std::llround((c + b * y) * kOne) + (int64_t{1} << 21), step, width, out);
    }
    cairo_surface_mark_dirty(scratch->surface());
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, scratch->surface(), left, top);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_fill(cr);
  }
  canvas->Restore();
  return true;
}
