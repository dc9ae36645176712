// The control kit's Gaussian blur beside the plain separable convolution
// (blur_reference.h) doing the same work: a window-sized frosted-glass
// background and a button's drop-shadow mask.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "blur_reference.h"
#include "custom_control/GaussianBlur.h"

namespace {

// Fills a premultiplied ARGB image: each colour channel is drawn from 0 to alpha, since random() %
// (alpha + 1) never exceeds alpha, so alpha 0 gives an all-zero pixel. The fixed seed gives every
// run and both ARGB benchmarks the same image.
std::vector<uint32_t> Pixels(int width, int height) {
  std::mt19937 random(1);
  std::vector<uint32_t> pixels(size_t(width) * height);
  for (uint32_t& pixel : pixels) {
    const uint32_t alpha = random() % 256;
    pixel = (alpha << 24) | ((random() % (alpha + 1)) << 16) | ((random() % (alpha + 1)) << 8) |
            (random() % (alpha + 1));
  }
  return pixels;
}

// An opaque rectangle inset by margin on every side, zero around it: at 342 x 230 with margin 42
// the opaque part is 258 x 146. A margin of half the width or height or more leaves the mask all
// zero.
std::vector<uint8_t> ShadowMask(int width, int height, int margin) {
  std::vector<uint8_t> mask(size_t(width) * height, 0);
  for (int y = margin; y < height - margin; ++y)
    for (int x = margin; x < width - margin; ++x) mask[size_t(y) * width + x] = 255;
  return mask;
}

constexpr int kWindowWidth = 596, kWindowHeight = 700;
constexpr int kMaskWidth = 342, kMaskHeight = 230;

void BM_ArgbBlurWindowSigma10(benchmark::State& state) {
  const std::vector<uint32_t> source = Pixels(kWindowWidth, kWindowHeight);
  std::vector<uint32_t> pixels = source;
  // The buffer is not restored between iterations, so each timed pass blurs the previous pass's
  // output, with a row stride of width * 4 bytes and sigma 10 on both axes.
  for (auto _ : state) {
    gaussian_blur::BlurArgb32(pixels.data(), kWindowWidth, kWindowHeight, kWindowWidth * 4, 10,
                              10);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_ArgbBlurWindowSigma10)->Unit(benchmark::kMillisecond);

void BM_ArgbBlurWindowSigma10Reference(benchmark::State& state) {
  std::vector<uint32_t> pixels = Pixels(kWindowWidth, kWindowHeight);
  for (auto _ : state) {
    // The reference walks raw bytes, so it gets a byte stride and 4 channels per pixel.
    blur_reference::Blur(reinterpret_cast<uint8_t*>(pixels.data()), kWindowWidth, kWindowHeight,
                         kWindowWidth * 4, 4, 10, 10);
    benchmark::DoNotOptimize(pixels.data());
  }
}
// The run count is fixed at two rather than left to the library.
BENCHMARK(BM_ArgbBlurWindowSigma10Reference)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ShadowMaskSigma14(benchmark::State& state) {
  const std::vector<uint8_t> shape = ShadowMask(kMaskWidth, kMaskHeight, 42);
  std::vector<uint8_t> mask;
  for (auto _ : state) {
    // The copy restores the sharp rectangle before every pass, and it is inside the timed loop.
    mask = shape;
    gaussian_blur::BlurA8(mask.data(), kMaskWidth, kMaskHeight, kMaskWidth, 14,
                          gaussian_blur::MaskBlurStyle::kOuter);
    benchmark::DoNotOptimize(mask.data());
  }
}
BENCHMARK(BM_ShadowMaskSigma14)->Unit(benchmark::kMicrosecond);

void BM_ShadowMaskSigma14Reference(benchmark::State& state) {
  const std::vector<uint8_t> shape = ShadowMask(kMaskWidth, kMaskHeight, 42);
  std::vector<uint8_t> mask;
  for (auto _ : state) {
    mask = shape;
    // One byte per pixel, so the stride equals the width and the channel count is 1.
    blur_reference::Blur(mask.data(), kMaskWidth, kMaskHeight, kMaskWidth, 1, 14, 14);
    benchmark::DoNotOptimize(mask.data());
  }
}
BENCHMARK(BM_ShadowMaskSigma14Reference)->Unit(benchmark::kMicrosecond)->Iterations(3);

}  // namespace
