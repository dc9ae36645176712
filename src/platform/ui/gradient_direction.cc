/*
 * Turns a direction text into the line a linear gradient runs along over a rectangle. A text
 * without "deg" picks a horizontal or vertical line. An angle is brought into 0..359, split into
 * its quadrant and the angle within it, and projected so the line starts at a corner and spans the
 * whole rectangle.
 */
#include "platform/ui/gradient_direction.h"

#include <cmath>

#include "platform/ui/attribute_util.h"

namespace ui {

bool GradientLineFor(std::wstring_view direction, double left, double top, double right,
                     double bottom, GradientLine* line) {
  const size_t deg = direction.find(L"deg");
  if (deg == 0)
    return false;
  if (deg == std::wstring_view::npos) {
    if (EqualsNoCase(direction, L"hor"))
      *line = GradientLine{left, top, right, top};
    else
      *line = GradientLine{left, top, left, bottom};
    return true;
  }
  const int angle = ParseInt(direction.substr(0, deg));
  const double w = right - left, h = bottom - top;
  // The quadrant the angle lies in, and the angle within it (taken from the
  // angle brought into 0..359, so that -30 is 330, 60 into its quadrant).
  const int d = ((angle % 360) + 360) % 360;
  const double a = (d % 90) * 3.1415925 / 180.0;
  const double sa = std::sin(a), ca = std::cos(a);
  if (d < 90) {
    // The rectangle's extent along the direction. On a 100x100 square at 45 degrees, sa and ca are
    // about 0.707 and l is about 141.4, so the line ends at (left + 100, bottom - 100), the
    // upper-right corner.
    const double l = w * sa + h * ca;
    *line = GradientLine{left, bottom, left + l * sa, bottom - l * ca};
  } else if (d < 180) {
    const double l = w * ca + h * sa;
    *line = GradientLine{left, top, left + l * ca, top + l * sa};
  } else if (d < 270) {
    const double l = w * sa + h * ca;
    *line = GradientLine{right, top, right - l * sa, top + l * ca};
  } else {
    const double l = w * ca + h * sa;
    *line = GradientLine{right, bottom, right - l * ca, bottom - l * sa};
  }
  return true;
}

}  // namespace ui
