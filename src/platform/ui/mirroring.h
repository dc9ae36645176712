#ifndef PLATFORM_UI_MIRRORING_H_
#define PLATFORM_UI_MIRRORING_H_

#include <cairo.h>

namespace ui {

// On a mirrored (right-to-left) device context, flips the drawing back
// within the columns [left, right): the area stays where the mirrored layout
// put it while text and images inside read the right way round. Changes the
// context's matrix, so call it between cairo_save and cairo_restore. True
// when the context was mirrored.
inline bool KeepReadingDirection(cairo_t* cr, int left, int right) {
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  if (matrix.xx >= 0)
    return false;
  cairo_translate(cr, left + right, 0);
  cairo_scale(cr, -1, 1);
  return true;
}

}  // namespace ui

#endif  // PLATFORM_UI_MIRRORING_H_
