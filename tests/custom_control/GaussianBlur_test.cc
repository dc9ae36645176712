/*
 * Compares BlurArgb32 and BlurA8 with the blur in blur_reference over a range of sigmas, allowing
 * a difference of at most 3 in any byte. ArgbScene supplies the colour test image, mixing noise,
 * solid blocks and a one-pixel checkerboard so both smooth and sharp content are compared. Further
 * tests check that colour output stays premultiplied, that the row stride is honoured, that the
 * outer mask style keeps only what lies outside the shape, and that degenerate sizes, sigmas and
 * pointers change nothing.
 */
#include "custom_control/GaussianBlur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "blur_reference.h"

namespace {

using gaussian_blur::BlurA8;
using gaussian_blur::BlurArgb32;
using gaussian_blur::MaskBlurStyle;

// Scales each colour channel by alpha so no channel exceeds alpha, e.g. a=128, r=255 gives red
// 255*128/255 = 128.
uint32_t Premultiplied(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
}

// Hard edges, fine detail and noise: translucent noise behind a few solid
// and translucent blocks and a one-pixel checkerboard.
std::vector<uint32_t> ArgbScene(int width, int height, unsigned seed) {
  // A fixed seed gives the same scene for the same arguments, so a failure repeats.
  std::mt19937 random(seed);
  std::uniform_int_distribution<uint32_t> byte(0, 255);
  std::vector<uint32_t> pixels(size_t(width) * height);
  for (uint32_t& pixel : pixels) pixel = Premultiplied(byte(random), byte(random), byte(random), byte(random));
  for (int block = 0; block < 6; ++block) {
    const int x0 = byte(random) % width, y0 = byte(random) % height;
    // Each block is at least 4 pixels wide and tall unless clipped at the right or bottom edge.
    const int x1 = std::min(width, x0 + 4 + int(byte(random) % (width / 2)));
    const int y1 = std::min(height, y0 + 4 + int(byte(random) % (height / 2)));
    const uint32_t colour =
        Premultiplied(block % 2 ? 255 : byte(random), byte(random), byte(random), byte(random));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) pixels[size_t(y) * width + x] = colour;
  }
  // Alternating opaque white and black pixels in the middle give the sharpest detail a blur can
  // meet.
  for (int y = height / 3; y < height / 2; ++y)
    for (int x = width / 3; x < width / 2; ++x)
      pixels[size_t(y) * width + x] = (x + y) % 2 ? 0xFFFFFFFF : 0xFF000000;
  return pixels;
}

// The largest absolute difference between two byte arrays of equal length, 0 when they match.
int MaxDifference(const uint8_t* a, const uint8_t* b, size_t count) {
  int worst = 0;
  for (size_t i = 0; i < count; ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
  return worst;
}

// Sigmas across the range the controls use, from the exact-kernel range to
// wide frosted glass.
class BlurAccuracy : public ::testing::TestWithParam<float> {};

TEST_P(BlurAccuracy, ArgbMatchesExactGaussianAndStaysPremultiplied) {
  const float sigma = GetParam();
  const int width = 90, height = 70;
  std::vector<uint32_t> fast = ArgbScene(width, height, 7);
  std::vector<uint32_t> exact = fast;
  // The vertical sigma is 0.75 of the horizontal one, so mixing up the two directions would show.
  BlurArgb32(fast.data(), width, height, width * 4, sigma, sigma * 0.75f);
  // The reference works on bytes, 4 channels per pixel, and blurs the untouched copy with the same
  // sigmas.
  blur_reference::Blur(reinterpret_cast<uint8_t*>(exact.data()), width, height, width * 4, 4,
                       sigma, sigma * 0.75f);
  // Every byte of every pixel, alpha included, may differ by at most 3.
  EXPECT_LE(MaxDifference(reinterpret_cast<uint8_t*>(fast.data()),
                          reinterpret_cast<uint8_t*>(exact.data()), fast.size() * 4),
            3);
  // The blurred result must still be premultiplied: no colour channel above its alpha.
  for (uint32_t pixel : fast) {
    const uint32_t alpha = pixel >> 24;
    ASSERT_LE((pixel >> 16) & 0xFF, alpha);
    ASSERT_LE((pixel >> 8) & 0xFF, alpha);
    ASSERT_LE(pixel & 0xFF, alpha);
  }
}

TEST_P(BlurAccuracy, MaskMatchesExactGaussian) {
  const float sigma = GetParam();
  // Rows padded past the width: the stride is honoured.
  const int width = 83, height = 61, stride = 96;
  std::mt19937 random(3);
  // Filling with 0xAB marks the padding bytes, so a write past the width shows in the last check.
  std::vector<uint8_t> fast(size_t(stride) * height, 0xAB);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // A disc and a lower-right rectangle of 255; elsewhere about one pixel in four gets a random
      // value, the rest 0.
      const bool inside = std::hypot(x - 30.0, y - 25.0) < 18 || (x > 50 && y > 35);
      fast[size_t(y) * stride + x] = inside ? 255 : (random() % 4 == 0 ? random() % 256 : 0);
    }
  std::vector<uint8_t> exact = fast;
  BlurA8(fast.data(), width, height, stride, sigma);
  blur_reference::Blur(exact.data(), width, height, stride, 1, sigma, sigma);
  EXPECT_LE(MaxDifference(fast.data(), exact.data(), fast.size()), 3);
  EXPECT_EQ(0xAB, fast[stride - 1]) << "the padding of a row was written";
}

// Fifteen sigmas from 1 to 30; each runs both tests above.
INSTANTIATE_TEST_SUITE_P(Sigmas, BlurAccuracy,
                         ::testing::Values(1.0f, 1.6f, 2.0f, 2.9f, 3.0f, 3.5f, 4.0f, 5.0f, 6.3f,
                                           8.0f, 10.0f, 14.0f, 20.0f, 25.0f, 30.0f));

// A 20x20 opaque square inside a 40x40 mask; one copy is blurred in normal style to compare
// against.
TEST(GaussianBlur, OuterMaskKeepsOnlyWhatLiesOutsideTheShape) {
  const int size = 40;
  std::vector<uint8_t> mask(size * size, 0);
  for (int y = 10; y < 30; ++y)
    for (int x = 10; x < 30; ++x) mask[y * size + x] = 255;
  std::vector<uint8_t> normal = mask;
  BlurA8(normal.data(), size, size, size, 3.0f, MaskBlurStyle::kNormal);
  BlurA8(mask.data(), size, size, size, 3.0f, MaskBlurStyle::kOuter);
  EXPECT_EQ(0, mask[20 * size + 20]);   // inside: nothing
  EXPECT_EQ(0, mask[10 * size + 10]);
  EXPECT_GT(mask[20 * size + 8], 60);   // just outside: the blurred edge
  // Outside the shape the outer style must match the normal blur exactly.
  EXPECT_EQ(normal[20 * size + 8], mask[20 * size + 8]);
  // The normal blur keeps the centre nearly opaque, so the 0 inside the outer result comes from
  // the style and not from the blur.
  EXPECT_GT(normal[20 * size + 20], 250);
}

// Degenerate sizes and sigmas: no crash, nothing written outside, and a
// sigma that is not a positive number blurs nothing.
TEST(GaussianBlur, DegenerateInputsAreSafe) {
  const float kNan = std::numeric_limits<float>::quiet_NaN();
  const float kInf = std::numeric_limits<float>::infinity();
  uint32_t one = 0x80402010;
  BlurArgb32(&one, 1, 1, 4, 10, 10);
  EXPECT_EQ(0x80402010u, one);  // a flat image stays flat
  // A sigma of 1e9 and an infinite one on the same single pixel must still leave it unchanged.
  BlurArgb32(&one, 1, 1, 4, 1e9f, kInf);
  EXPECT_EQ(0x80402010u, one);

  std::vector<uint32_t> line(300);
  // Alternating transparent and opaque white, so the blurred middle should sit near half alpha,
  // 128.
  for (size_t i = 0; i < line.size(); ++i) line[i] = i % 2 ? 0xFFFFFFFF : 0;
  std::vector<uint32_t> column = line;
  // The same pixels as one row (stride 1200 = 300*4) and as one column (stride 4) must blur to
  // identical values.
  BlurArgb32(line.data(), 300, 1, 1200, 2, 2);
  BlurArgb32(column.data(), 1, 300, 4, 2, 2);
  EXPECT_EQ(line, column);
  EXPECT_NEAR(int(line[150] >> 24), 128, 2);

  std::vector<uint32_t> untouched = ArgbScene(20, 10, 1);
  std::vector<uint32_t> image = untouched;
  // Zero, negative, NaN and negative infinity are none of them positive, so neither function may
  // change the image.
  for (float sigma : {0.0f, -3.0f, kNan, -kInf}) {
    BlurArgb32(image.data(), 20, 10, 80, sigma, sigma);
    // The same memory read as an A8 mask 80 bytes wide and 10 rows high.
    BlurA8(reinterpret_cast<uint8_t*>(image.data()), 80, 10, 80, sigma);
  }
  EXPECT_EQ(untouched, image);
  // A null pointer, a zero width, a negative height and a stride shorter than a row (40 < 20*4)
  // must each leave the image as it was.
  BlurArgb32(nullptr, 20, 10, 80, 3, 3);
  BlurArgb32(image.data(), 0, 10, 80, 3, 3);
  BlurArgb32(image.data(), 20, -1, 80, 3, 3);
  BlurArgb32(image.data(), 20, 10, 40, 3, 3);  // stride shorter than a row
  BlurA8(nullptr, 0, 0, 0, 3);
  EXPECT_EQ(untouched, image);

  // A huge sigma is limited, not a huge buffer or an overflow.
  std::vector<uint8_t> mask(64 * 48);
  // Top half opaque and bottom half clear, so the limited blur has an edge to spread.
  for (size_t i = 0; i < mask.size(); ++i) mask[i] = i < mask.size() / 2 ? 255 : 0;
  std::vector<uint8_t> limited = mask;
  // A sigma of 1e9 must give the same result, within 3, as the reference run at kMaxBlurSigma.
  BlurA8(mask.data(), 64, 48, 64, 1e9f);
  blur_reference::Blur(limited.data(), 64, 48, 64, 1, gaussian_blur::kMaxBlurSigma,
                       gaussian_blur::kMaxBlurSigma);
  EXPECT_LE(MaxDifference(mask.data(), limited.data(), mask.size()), 3);
}

}  // namespace
