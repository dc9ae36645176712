/*
 * Implements the kit's cairo drawing context over pixels it does not own: the constructor wraps
 * them in an ARGB32 image surface and applies the right-to-left mirror. A save counter starting at
 * 1 keeps restores from popping below the base state, and one scratch bitmap is grown on demand.
 */
#include "custom_control/SkiaCanvas.h"

#include <algorithm>
#include <cmath>

bool RectF::IsDrawable() const {
  return std::isfinite(left) && std::isfinite(top) && std::isfinite(right) &&
         std::isfinite(bottom) && right > left && bottom > top;
}

SkiaCanvas::SkiaCanvas(uint32_t* bits, int width, int height, int stride, bool mirrored)
    : width_(width), height_(height), mirrored_(mirrored) {
  surface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bits),
                                                 CAIRO_FORMAT_ARGB32, width, height, stride);
  cr_ = cairo_create(surface_);
  // In a mirrored canvas every x maps to width minus x: with width 200, x 10 lands on device
  // column 190.
  if (mirrored_) {
    cairo_translate(cr_, width, 0);
    cairo_scale(cr_, -1, 1);
  }
}

SkiaCanvas::~SkiaCanvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

bool SkiaCanvas::IsUsable() const {
  return cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
}

int SkiaCanvas::Save() {
  cairo_save(cr_);
  return save_count_++;
}

void SkiaCanvas::Restore() {
  // Count 1 means no Save is outstanding, so the cairo restore is skipped.
  if (save_count_ <= 1)
    return;
  cairo_restore(cr_);
  --save_count_;
}

void SkiaCanvas::RestoreToCount(int count) {
  while (save_count_ > count && save_count_ > 1)
    Restore();
}

void SkiaCanvas::ResetMatrix() {
  cairo_identity_matrix(cr_);
}

DibBitmap* SkiaCanvas::Scratch(int width, int height) {
  // Grows only. Each dimension keeps the larger of the request and the current size, so 300x40
  // then 100x80 leaves 300x80.
  if (scratch_.IsEmpty() || scratch_.width() < width || scratch_.height() < height) {
    if (!scratch_.Create(std::max(width, scratch_.width()), std::max(height, scratch_.height())))
      return nullptr;
  }
  return &scratch_;
}
