#include "custom_control/SkiaOpacity.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Opacity and fade are clamped before they scale an alpha: an attribute out
// of range must never wrap a colour's alpha byte.
TEST(SkiaOpacityTest, ScalesAlphasWithinRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float opacity;
    DWORD colour;        // ApplyToColor of 0xC8336699
    int gradient_alpha;  // GradientAlpha
    int image_alpha;     // ImageAlpha of fade 200
  } cases[] = {
      {1.0f, 0xC8336699, 255, 200},  {0.5f, 0x64336699, 127, 100}, {0.0f, 0x00336699, 0, 0},
      {2.5f, 0xC8336699, 255, 200},  {-1.0f, 0x00336699, 0, 0},    {nan, 0x00336699, 0, 0},
      {1e30f, 0xC8336699, 255, 200},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.colour, skia_opacity::ApplyToColor(0xC8336699, c.opacity)) << c.opacity;
    EXPECT_EQ(c.gradient_alpha, skia_opacity::GradientAlpha(c.opacity)) << c.opacity;
    EXPECT_EQ(c.image_alpha, skia_opacity::ImageAlpha(200, c.opacity)) << c.opacity;
  }
  EXPECT_EQ(255, skia_opacity::ImageAlpha(900, 1.0f));
  EXPECT_EQ(0, skia_opacity::ImageAlpha(-5, 1.0f));
}

}  // namespace
