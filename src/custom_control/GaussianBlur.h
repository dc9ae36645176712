#ifndef CUSTOM_CONTROL_GAUSSIANBLUR_H_
#define CUSTOM_CONTROL_GAUSSIANBLUR_H_

#include <cstdint>

// Gaussian blur of pixel buffers in place, for the control kit's image blur,
// frosted-glass background and drop shadows. Sigmas are in device pixels;
// pixels beyond an edge repeat the edge pixel (clamped). A sigma that is not
// a positive number (0, negative, NaN) leaves that direction as it is; a huge
// one is limited to kMaxBlurSigma.
namespace gaussian_blur {

// Above this a blur is as flat as it can get on any window; it also bounds
// the integer sums of the box filters.
inline constexpr float kMaxBlurSigma = 100.0f;

// The sigma a blur is run with: 0 for anything that is not a positive
// number, else at most kMaxBlurSigma.
float ClampSigma(float sigma);

// How far (pixels) a blur of `sigma` spreads beyond a shape: 3 sigma, 0 for
// no blur.
int BlurMargin(float sigma);

// The sigma of a blur "radius" as layouts give it: 0.57735 x radius + 0.5 for
// a radius above 0, else 0.
float RadiusToSigma(float radius);

// Premultiplied ARGB32 pixels (one uint32_t each), `stride` bytes between
// rows. Every channel goes through the same filter, so each colour channel
// stays at most its alpha.
void BlurArgb32(uint32_t* pixels, int width, int height, int stride, float sigma_x,
                float sigma_y);

// What a mask blur keeps: kNormal the whole blurred mask; kOuter only the
// part outside the original shape (blurred x (1 - original)), so a shadow
// drawn with it never darkens the shape itself.
enum class MaskBlurStyle { kNormal, kOuter };

// An A8 coverage mask, `stride` bytes between rows.
void BlurA8(uint8_t* mask, int width, int height, int stride, float sigma,
            MaskBlurStyle style = MaskBlurStyle::kNormal);

}  // namespace gaussian_blur

#endif  // CUSTOM_CONTROL_GAUSSIANBLUR_H_
