/*
 * Sizes and centres a toast: text 100 wide in a window 800 wide gives width 294, x 253.
 */
#include "main_window/ToastPlacement.h"

#include <algorithm>

ToastPlacement PlaceToast(int text_width, int window_width) {
  ToastPlacement placement;
  placement.width =
      std::min(std::max(text_width + kToastTextPadding, kToastMinWidth), window_width);
  placement.x = std::max(0, (window_width - placement.width) / 2);
  return placement;
}
