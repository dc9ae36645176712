/*
 * Turns an opacity factor into alpha values for solid colours, gradients and images; each function
 * clamps the factor to 0..1 first.
 */
#include "custom_control/SkiaOpacity.h"

#include <algorithm>
#include <cmath>

namespace skia_opacity {

float Clamp(float opacity) {
  if (!(opacity > 0.0f)) return 0.0f;  // NaN too
  return std::min(opacity, 1.0f);
}

DWORD ApplyToColor(DWORD argb, float opacity) {
  if (opacity == 1.0f) return argb;
  // For example, alpha 200 at opacity 0.5 gives lround(100.0) = 100.
  const DWORD alpha = static_cast<DWORD>(std::lround((argb >> 24) * Clamp(opacity)));
  return (alpha << 24) | (argb & 0x00FFFFFF);
}

int GradientAlpha(float opacity) {
  return static_cast<int>(Clamp(opacity) * 255.0f);
}

int ImageAlpha(int fade, float opacity) {
  return static_cast<int>(std::lround(std::clamp(fade, 0, 255) * Clamp(opacity)));
}

}  // namespace skia_opacity
