/*
 * Tests DrawGradientRect on a pixel canvas, along with the ui::GradientLineFor geometry it relies
 * on. Direction cases draw red to blue on a 20 x 20 square and sample the two ends. The other
 * tests cover input that draws nothing and returns false, opacity turned into paint alpha, stop
 * positions, and rectangles far larger than the canvas.
 */
#include "custom_control/DrawGradientRect.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "drawing_test_util.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/gradient_direction.h"

namespace {

using drawing_test::Alpha;
using drawing_test::Blue;
using drawing_test::PixelCanvas;
using drawing_test::Red;

// Opaque ARGB colours: full alpha with pure red or pure blue.
constexpr DWORD kRed = 0xFFFF0000;
constexpr DWORD kBlue = 0xFF0000FF;

// Where the red end and the blue end of a red-to-blue gradient lie on a
// 20 x 20 square at (10, 10).
struct DirectionCase {
  const wchar_t* direction;
  POINT red;
  POINT blue;
};

void PrintTo(const DirectionCase& c, std::ostream* os) {
  *os << '"' << cr_base::SysWideToUTF8(c.direction) << '"';
}

class GradientDirectionTest : public ::testing::TestWithParam<DirectionCase> {};

// RectF(10, 10, 30, 30) gives left 10, top 10, right 30, bottom 30, so pixels 10 to 29 are inside.
// Edge samples allow up to 35 of the other colour for blending at the end pixel.
TEST_P(GradientDirectionTest, RunsFromFirstToSecondColour) {
  PixelCanvas pixels(40, 40);
  ASSERT_TRUE(DrawGradientRect(pixels.canvas(), {kRed, kBlue}, RectF(10, 10, 30, 30),
                               GetParam().direction, 1.0f, {}));
  const uint32_t red = pixels.At(GetParam().red.x, GetParam().red.y);
  const uint32_t blue = pixels.At(GetParam().blue.x, GetParam().blue.y);
  EXPECT_GT(Red(red), 220);
  EXPECT_LT(Blue(red), 35);
  EXPECT_GT(Blue(blue), 220);
  EXPECT_LT(Red(blue), 35);
  // Column 9 lies just left of the rectangle and column 30 just right of it; both must stay
  // transparent.
  EXPECT_EQ(0u, pixels.At(9, 20)) << "filled outside the rectangle";
  EXPECT_EQ(0u, pixels.At(30, 20));
}

// Per the table: 0deg runs bottom to top, 90deg left to right, and 180deg top to bottom. 360
// repeats 0, and -90 matches 270. "hor" matches 90deg in either case. Empty, "ver" and "sideways"
// all run top to bottom, and "xdeg" runs like 0deg.
INSTANTIATE_TEST_SUITE_P(
    Directions, GradientDirectionTest,
    ::testing::Values(DirectionCase{L"0deg", {20, 29}, {20, 10}},
                      DirectionCase{L"90deg", {10, 20}, {29, 20}},
                      DirectionCase{L"180deg", {20, 10}, {20, 29}},
                      DirectionCase{L"270deg", {29, 20}, {10, 20}},
                      DirectionCase{L"360deg", {20, 29}, {20, 10}},
                      DirectionCase{L"-90deg", {29, 20}, {10, 20}},
                      DirectionCase{L"45deg", {10, 29}, {29, 10}},
                      DirectionCase{L"hor", {10, 20}, {29, 20}},
                      DirectionCase{L"HOR", {10, 20}, {29, 20}},
                      DirectionCase{L"", {20, 10}, {20, 29}},
                      DirectionCase{L"ver", {20, 10}, {20, 29}},
                      DirectionCase{L"sideways", {20, 10}, {20, 29}},
                      DirectionCase{L"xdeg", {20, 29}, {20, 10}}));

TEST(GradientLineTest, DiagonalAnglesStartAtACornerAndSpanTheRectangle) {
  ui::GradientLine line;
  // 45 degrees on a square: lower-left to upper-right corner.
  ASSERT_TRUE(ui::GradientLineFor(L"45deg", 0, 0, 10, 10, &line));
  EXPECT_NEAR(0, line.x0, 1e-6);
  EXPECT_NEAR(10, line.y0, 1e-6);
  EXPECT_NEAR(10, line.x1, 1e-5);
  EXPECT_NEAR(0, line.y1, 1e-5);
  // -30 is 330: from the lower-right corner up and to the left, 60 degrees
  // into its quadrant (the line's end is the corner's projection).
  ASSERT_TRUE(ui::GradientLineFor(L"-30deg", 0, 0, 20, 10, &line));
  ui::GradientLine same;
  ASSERT_TRUE(ui::GradientLineFor(L"330deg", 0, 0, 20, 10, &same));
  EXPECT_NEAR(same.x1, line.x1, 1e-9);
  EXPECT_NEAR(same.y1, line.y1, 1e-9);
  EXPECT_EQ(20, line.x0);
  EXPECT_EQ(10, line.y0);
  // A unit with no number, or the number placed after the unit, is rejected.
  EXPECT_FALSE(ui::GradientLineFor(L"deg", 0, 0, 10, 10, &line));
  EXPECT_FALSE(ui::GradientLineFor(L"deg90", 0, 0, 10, 10, &line));
}

TEST(DrawGradientRectTest, BareDegDrawsNothing) {
  PixelCanvas pixels(20, 20);
  // Each call returns false: a bare unit, no colours, a null canvas, a zero-width rectangle (left
  // and right both 5), and a NaN coordinate. The loop then proves no pixel was touched.
  EXPECT_FALSE(DrawGradientRect(pixels.canvas(), {kRed, kBlue}, RectF(0, 0, 20, 20), L"deg", 1, {}));
  EXPECT_FALSE(DrawGradientRect(pixels.canvas(), {}, RectF(0, 0, 20, 20), L"90deg", 1, {}));
  EXPECT_FALSE(DrawGradientRect(nullptr, {kRed, kBlue}, RectF(0, 0, 20, 20), L"90deg", 1, {}));
  EXPECT_FALSE(DrawGradientRect(pixels.canvas(), {kRed, kBlue}, RectF(5, 5, 5, 9), L"", 1, {}));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(DrawGradientRect(pixels.canvas(), {kRed, kBlue}, RectF(nan, 0, 9, 9), L"", 1, {}));
  for (uint32_t pixel : pixels.pixels()) ASSERT_EQ(0u, pixel);
}

// Paint alpha = opacity x 255, truncated; opacities out of range are
// clamped instead of wrapping the alpha.
TEST(DrawGradientRectTest, OpacityBecomesTheClampedPaintAlpha) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float opacity;
    int alpha;
  } cases[] = {{0.5f, 127}, {1.0f, 255}, {0.999f, 254}, {7.0f, 255}, {-2.0f, 0}, {nan, 0}};
  for (const auto& c : cases) {
    PixelCanvas pixels(8, 8);
    // Both stops are red, so only the alpha of the centre pixel varies between cases.
    DrawGradientRect(pixels.canvas(), {kRed, kRed}, RectF(0, 0, 8, 8), L"hor", c.opacity, {});
    EXPECT_EQ(c.alpha, Alpha(pixels.At(4, 4))) << "opacity " << c.opacity;
  }
}

// Stop positions apply when there is one per colour; any other length is
// ignored (never read past its end); descending or wild values are
// clamped into order.
TEST(DrawGradientRectTest, PositionsOfAnyLength) {
  struct {
    std::vector<float> positions;
    int red_at_60;  // red channel at 60 % of a left-to-right gradient
  } cases[] = {{{}, 102},
               {{0.0f, 1.0f}, 102},
               {{0.5f}, 102},
               {{0.0f, 0.5f, 1.0f}, 102},
               {{0.7f, 1.0f}, 255},
               {{0.0f, 0.2f}, 0},
               {{0.9f, -4.0f}, 255},
               {{std::numeric_limits<float>::quiet_NaN(), 0.2f}, 0}};
  // With an even spread, red falls from 255 to 0, so at 60 % it is 255 x 0.4 = 102. That holds for
  // empty, one, two at the ends, or three positions. {0.7, 1.0} keeps pure red until 0.7, giving
  // 255. {0.0, 0.2} is pure blue from 0.2 on, giving 0. {0.9, -4} clamps to a jump at 0.9, giving
  // 255. {NaN, 0.2} gives 0, like {0.0, 0.2}.
  for (const auto& c : cases) {
    PixelCanvas pixels(101, 4);
    ASSERT_TRUE(DrawGradientRect(pixels.canvas(), {kRed, kBlue}, RectF(0, 0, 101, 4), L"90deg",
                                 1.0f, c.positions));
    EXPECT_NEAR(c.red_at_60, Red(pixels.At(60, 2)), 4) << c.positions.size() << " positions";
  }
}

// A 45deg draw over a rectangle near +/-1e30 still succeeds and leaves the canvas usable at save
// count 1, with no save left open. A later normal draw then fills solid red at the centre.
TEST(DrawGradientRectTest, HugeRectanglesStayInsideTheCanvasAndLeaveItUsable) {
  PixelCanvas pixels(16, 16);
  EXPECT_TRUE(DrawGradientRect(pixels.canvas(), {kRed, kBlue}, RectF(-1e30f, -1e30f, 1e30f, 1e30f),
                               L"45deg", 1, {}));
  EXPECT_TRUE(pixels.canvas()->IsUsable());
  EXPECT_EQ(1, pixels.canvas()->GetSaveCount());
  EXPECT_TRUE(DrawGradientRect(pixels.canvas(), {kRed, kRed}, RectF(0, 0, 16, 16), L"", 1, {}));
  EXPECT_EQ(0xFFFF0000u, pixels.At(8, 8));
}

}  // namespace
