/*
 * Wraps one cairo ARGB32 image surface. Create clears any old surface first, so a refused or
 * failed Create leaves the bitmap empty; the destructor releases the surface through Reset.
 */
#include "custom_control/DibBitmap.h"

#include "platform/base/logging.h"

DibBitmap::~DibBitmap() {
  Reset();
}

bool DibBitmap::Create(int width, int height) {
  Reset();
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      int64_t{width} * height > kMaxPixels) {
    return false;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    LOG(WARNING) << "cannot make a " << width << "x" << height << " bitmap: "
                 << cairo_status_to_string(cairo_surface_status(surface));
    cairo_surface_destroy(surface);
    return false;
  }
  surface_ = surface;
  width_ = width;
  height_ = height;
  // cairo chooses the stride, so rows must be stepped by stride rather than width * 4.
  stride_ = cairo_image_surface_get_stride(surface);
  return true;
}

void DibBitmap::Reset() {
  if (surface_)
    cairo_surface_destroy(surface_);
  surface_ = nullptr;
  width_ = height_ = stride_ = 0;
}

uint32_t* DibBitmap::bits() const {
  return surface_ ? reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface_)) : nullptr;
}
