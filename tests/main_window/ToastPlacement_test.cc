/*
 * Tests PlaceToast, which takes a text width and a window width and returns the toast's width and
 * left edge. The cases expect the text width plus 40, held between 294 and the window width,
 * centred with integer division: 255 gives 295 and (596 - 295) / 2 = 150, and 400 gives 440 at 78.
 */
#include "main_window/ToastPlacement.h"

#include <gtest/gtest.h>

namespace {

struct PlacementCase {
  int text_width;
  ToastPlacement expected;
};

class ToastPlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(ToastPlacementTest, FitsTheTextBetweenTheMinimumAndTheWindow) {
  const ToastPlacement placement = PlaceToast(GetParam().text_width, 596);
  EXPECT_EQ(GetParam().expected.width, placement.width);
  EXPECT_EQ(GetParam().expected.x, placement.x);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, ToastPlacementTest,
    testing::Values(PlacementCase{0, {294, 151}},      // empty: the minimum
                    PlacementCase{254, {294, 151}},    // just the minimum
                    PlacementCase{255, {295, 150}},    // odd remainder rounds down
                    PlacementCase{400, {440, 78}},
                    PlacementCase{556, {596, 0}},      // exactly the window
                    PlacementCase{5000, {596, 0}}));   // cut to the window

// Below the 294 minimum, the window width wins: the toast takes all 200 units, starting at 0.
TEST(ToastPlacement, AWindowNarrowerThanTheMinimumGetsTheWholeWidth) {
  EXPECT_EQ((ToastPlacement{200, 0}), PlaceToast(10, 200));
}

}  // namespace
