#ifndef TESTS_CUSTOM_CONTROL_BLUR_REFERENCE_H_
#define TESTS_CUSTOM_CONTROL_BLUR_REFERENCE_H_

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// The plain way to blur: a separable Gaussian sampled at whole pixels out
// to 4 sigma, in double precision, edges clamped, rounded once at the end.
// The blur tests compare against it, and the blur benchmark runs it beside
// the fast blur.
namespace blur_reference {

inline std::vector<double> Kernel(double sigma, int* radius) {
  *radius = std::max(1, static_cast<int>(std::ceil(4 * sigma)));
  std::vector<double> weights(2 * *radius + 1);
  double total = 0;
  for (int k = -*radius; k <= *radius; ++k)
    total += weights[k + *radius] = std::exp(-0.5 * k * k / (sigma * sigma));
  for (double& weight : weights) weight /= total;
  return weights;
}

// `channels` interleaved bytes per pixel, rows `stride` bytes apart; a sigma
// of 0 leaves that direction alone.
inline void Blur(uint8_t* pixels, int width, int height, int stride, int channels,
                 double sigma_x, double sigma_y) {
  std::vector<double> plane(size_t(width) * height * channels);
  for (int y = 0; y < height; ++y)
    for (int i = 0; i < width * channels; ++i)
      plane[size_t(y) * width * channels + i] = pixels[size_t(y) * stride + i];
  std::vector<double> pass(plane.size());
  auto run = [&](double sigma, bool horizontal) {
    if (sigma <= 0) return;
    int radius = 0;
    const std::vector<double> kernel = Kernel(sigma, &radius);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        for (int c = 0; c < channels; ++c) {
          double sum = 0;
          for (int k = -radius; k <= radius; ++k) {
            const int sx = horizontal ? std::clamp(x + k, 0, width - 1) : x;
            const int sy = horizontal ? y : std::clamp(y + k, 0, height - 1);
            sum += kernel[k + radius] * plane[(size_t(sy) * width + sx) * channels + c];
          }
          pass[(size_t(y) * width + x) * channels + c] = sum;
        }
      }
    }
    plane.swap(pass);
  };
  run(sigma_x, true);
  run(sigma_y, false);
  for (int y = 0; y < height; ++y)
    for (int i = 0; i < width * channels; ++i)
      pixels[size_t(y) * stride + i] =
          static_cast<uint8_t>(std::lround(plane[size_t(y) * width * channels + i]));
}

}  // namespace blur_reference

#endif  // TESTS_CUSTOM_CONTROL_BLUR_REFERENCE_H_
