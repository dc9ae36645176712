#ifndef CUSTOM_CONTROL_DRAWGRADIENTRECT_H_
#define CUSTOM_CONTROL_DRAWGRADIENTRECT_H_

#include <string_view>
#include <vector>

#include "custom_control/SkiaCanvas.h"
#include "platform/ui/ui_types.h"

// Fills `rect` on `canvas` with a linear gradient through `colors` (ARGB),
// along the line the direction text gives (ui::GradientLineFor: "<n>deg",
// "hor", else top to bottom), mirrored beyond its ends, with the paint alpha
// opacity x 255 (truncated; the opacity clamped to 0..1). `positions` are
// the stops (0..1, ascending; out-of-range or descending ones are clamped);
// used only when there is one per colour, else the colours are spread
// evenly. False, drawing nothing, for a direction with "deg" but no angle,
// no colours, no canvas or an empty rectangle.
bool DrawGradientRect(SkiaCanvas* canvas, const std::vector<DWORD>& colors, const RectF& rect,
                      std::wstring_view direction, float opacity,
                      const std::vector<float>& positions);

#endif  // CUSTOM_CONTROL_DRAWGRADIENTRECT_H_
