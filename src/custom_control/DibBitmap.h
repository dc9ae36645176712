#ifndef CUSTOM_CONTROL_DIBBITMAP_H_
#define CUSTOM_CONTROL_DIBBITMAP_H_

#include <cairo.h>

#include <cstdint>

// An owned premultiplied ARGB32 image (rows top-down), for pixels the kit
// copies or draws off screen: the frosted-glass copy of what lies under a
// control, a blurred image layer.
class DibBitmap {
 public:
  // Larger images are refused (a bad size must not cost gigabytes).
  static constexpr int kMaxSide = 16384;
  static constexpr int64_t kMaxPixels = int64_t{1} << 26;

  DibBitmap() = default;
  ~DibBitmap();
  DibBitmap(const DibBitmap&) = delete;
  DibBitmap& operator=(const DibBitmap&) = delete;

  // Makes a transparent `width` x `height` image, replacing any earlier one.
  // False, leaving the bitmap empty, for a size of 0 or less or above the
  // limits, or when the memory cannot be had.
  bool Create(int width, int height);
  void Reset();

  bool IsEmpty() const { return surface_ == nullptr; }
  cairo_surface_t* surface() const { return surface_; }
  uint32_t* bits() const;
  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return stride_; }

 private:
  cairo_surface_t* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
};

#endif  // CUSTOM_CONTROL_DIBBITMAP_H_
