#ifndef CUSTOM_CONTROL_SKIAOPACITY_H_
#define CUSTOM_CONTROL_SKIAOPACITY_H_

#include "platform/ui/ui_types.h"

// How the kit's opacity factor reaches an alpha. An opacity outside 0..1
// (or not a number, read as 0) is clamped first, so no attribute can wrap a
// colour's alpha byte.
namespace skia_opacity {

float Clamp(float opacity);

// A solid colour with the opacity applied: alpha x opacity rounded, colour
// bytes kept; the colour itself at exactly 1.
DWORD ApplyToColor(DWORD argb, float opacity);

// The paint alpha of a gradient: opacity x 255, truncated.
int GradientAlpha(float opacity);

// The paint alpha of an image: fade (0..255) x opacity, rounded.
int ImageAlpha(int fade, float opacity);

}  // namespace skia_opacity

#endif  // CUSTOM_CONTROL_SKIAOPACITY_H_
