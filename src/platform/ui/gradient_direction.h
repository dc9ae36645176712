#ifndef PLATFORM_UI_GRADIENT_DIRECTION_H_
#define PLATFORM_UI_GRADIENT_DIRECTION_H_

#include <string_view>

namespace ui {

// The line a linear gradient runs along, from (x0, y0) to (x1, y1).
struct GradientLine {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The gradient line of a direction text over the rectangle (left, top,
// right, bottom):
// - "<n>deg": n degrees (an integer) clockwise from bottom-to-top, so 0 runs
//   upwards, 90 left to right, 180 downwards, 270 right to left; the line
//   starts at a corner and always spans the whole rectangle (45 on a square
//   runs from the lower-left to the upper-right corner);
// - "hor" in any case: left to right;
// - anything else, the empty text included: top to bottom.
// False, with `line` unchanged, for a text with "deg" and no angle before it
// (callers draw no gradient then).
bool GradientLineFor(std::wstring_view direction, double left, double top, double right,
                     double bottom, GradientLine* line);

}  // namespace ui

#endif  // PLATFORM_UI_GRADIENT_DIRECTION_H_
