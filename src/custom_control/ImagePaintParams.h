#ifndef CUSTOM_CONTROL_IMAGEPAINTPARAMS_H_
#define CUSTOM_CONTROL_IMAGEPAINTPARAMS_H_

#include <optional>

#include "custom_control/SkiaControlValues.h"

// How DrawSkiaImage draws one image for a control; each caller fills one
// per image.
struct ImagePaintParams {
  // The control's shadow blur size (unscaled); 1 or more: an image whose
  // control lies outside the paint rectangle is not drawn.
  int shadow_size = 0;
  // Multiplies the image's fade.
  float opacity = 1.0f;
  // True: in a right-to-left window the image is mirrored with the layout;
  // false: it keeps its orientation.
  bool mirror_in_rtl = false;
  // A Gaussian blur of the drawn image (device-pixel sigmas), or none.
  std::optional<BlurSigma> image_filter;
};

#endif  // CUSTOM_CONTROL_IMAGEPAINTPARAMS_H_
