#ifndef CUSTOM_CONTROL_SKIACANVAS_H_
#define CUSTOM_CONTROL_SKIACANVAS_H_

#include <cairo.h>

#include <cstdint>

#include "custom_control/DibBitmap.h"
#include "platform/ui/ui_types.h"

// A rectangle in floats (left, top, right, bottom), as the kit's drawing
// operations take it; made from the host's RECT where needed.
struct RectF {
  RectF() = default;
  RectF(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
  RectF(const RECT& rc)  // NOLINT: a RECT is a RectF
      : left(float(rc.left)), top(float(rc.top)), right(float(rc.right)), bottom(float(rc.bottom)) {}
  float Width() const { return right - left; }
  float Height() const { return bottom - top; }
  // False for an empty rectangle and one with a coordinate that is not a
  // finite number.
  bool IsDrawable() const;

  float left = 0, top = 0, right = 0, bottom = 0;
};

// The control kit's drawing context for one paint manager: a cairo context
// drawing straight into the paint manager's offscreen pixels, in the host's
// coordinates (client pixels, y downwards) and, in a right-to-left window,
// with the host's mirror (x runs from the right edge). It is separate from
// the host's own context, so the kit's clips, matrices and opacity never
// reach what the host draws. Made and owned by SkiaCanvasCache.
class SkiaCanvas {
 public:
  // Over `width` x `height` premultiplied ARGB32 pixels at `bits`, rows
  // `stride` bytes apart; `mirrored` for a right-to-left window.
  SkiaCanvas(uint32_t* bits, int width, int height, int stride, bool mirrored);
  ~SkiaCanvas();
  SkiaCanvas(const SkiaCanvas&) = delete;
  SkiaCanvas& operator=(const SkiaCanvas&) = delete;

  cairo_t* cr() const { return cr_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool IsMirrored() const { return mirrored_; }
  // False once cairo has put the context in an error state (it then draws
  // nothing more); the cache makes a new one.
  bool IsUsable() const;

  // Saves the state (clip, matrix) and returns the save count before the
  // call, at least 1: pass it to RestoreToCount, or call Restore once.
  int Save();
  void Restore();  // does nothing without a matching Save
  void RestoreToCount(int count);
  int GetSaveCount() const { return save_count_; }

  // The matrix without the right-to-left mirror: device pixels, x to the
  // right. The host's matrix comes back with Restore.
  void ResetMatrix();

  // Pixels of at least `width` x `height` for drawing off the canvas
  // (contents undefined), kept for the next caller; null when they cannot
  // be had.
  DibBitmap* Scratch(int width, int height);

 private:
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  int width_;
  int height_;
  bool mirrored_;
  int save_count_ = 1;
  DibBitmap scratch_;
};

#endif  // CUSTOM_CONTROL_SKIACANVAS_H_
