/*
 * These tests check the progress control's filled part against its value and range. They cover a
 * horizontal bar that fills from the left and a vertical column that fills from the bottom, and
 * they check that the fore colour is painted only over the filled part. Both controls are laid out
 * in a horizontal layout with a 10-pixel inset. The filled area is read through GetFilledRect and
 * through pixels of the painted surface.
 */
#include "platform/ui/progress_ui.h"

#include <gtest/gtest.h>

#include "controls_test_util.h"

namespace {

using controls_test::ControlsTest;

class ProgressTest : public ControlsTest {
 protected:
  void SetUp() override {
    // The bar is 100 x 10 pixels, so its filled width in pixels equals the filled percentage. The
    // column is 10 x 50 with a range of 10..20 and a value of 15.
    Build(LR"(
      <HorizontalLayout inset="10,10,10,10" childpadding="10" childvalign="top">
        <Progress name="bar" width="100" height="10" value="60" bkcolor="#FF101010" forecolor="#FF00C000" />
        <Progress name="column" width="10" height="50" hor="false" min="10" max="20" value="15" forecolor="#FF00C000" />
      </HorizontalLayout>)");
    bar_ = Find<CProgressUI>(L"bar");
  }

  CProgressUI* bar_ = nullptr;
};

TEST_F(ProgressTest, FilledPartFollowsTheValueWithinTheRange) {
  struct Case {
    int min, max, value, filled_width;
  } const kCases[] = {
      {0, 100, 60, 60}, {0, 100, 0, 0},   {0, 100, 150, 100}, {0, 100, -5, 0},
      {50, 150, 100, 50}, {0, 3, 1, 33}, {5, 5, 5, 0},        {10, 0, 5, 0},
  };
  for (const Case& c : kCases) {
    bar_->SetMinValue(c.min);
    bar_->SetMaxValue(c.max);
    bar_->SetValue(c.value);
    const RECT filled = bar_->GetFilledRect();
    // The fill always starts at the bar's left edge.
    EXPECT_EQ(bar_->GetPos().left, filled.left);
    EXPECT_EQ(c.filled_width, filled.right - filled.left)
        << c.min << ".." << c.max << " at " << c.value;
  }
}

TEST_F(ProgressTest, VerticalBarFillsFromTheBottom) {
  auto* column = Find<CProgressUI>(L"column");
  const RECT pos = column->GetPos();
  const RECT filled = column->GetFilledRect();
  EXPECT_EQ(pos.bottom, filled.bottom);
  // A value of 15 sits halfway through 10..20, so the fill covers half of the 50-pixel height,
  // which is 25 pixels, measured up from the bottom.
  EXPECT_EQ(25, filled.bottom - filled.top);
  EXPECT_EQ(0xFF00C000u, Pixel(pos.left + 5, pos.bottom - 2));
  // The column has no bkcolor, so the unfilled part stays transparent (0).
  EXPECT_EQ(0u, Pixel(pos.left + 5, pos.top + 2)) << "nothing above the value";
}

TEST_F(ProgressTest, ForeColourCoversOnlyTheFilledPart) {
  const RECT pos = bar_->GetPos();
  // At value 60 the fill covers columns 0..60 from the bar's left edge. Column 58 shows the fore
  // colour and column 62 shows the bkcolor.
  EXPECT_EQ(0xFF00C000u, Pixel(pos.left + 58, pos.top + 5));
  EXPECT_EQ(0xFF101010u, Pixel(pos.left + 62, pos.top + 5));
  // After the value drops to 30, column 58 lies beyond the fill and shows the background.
  bar_->SetValue(30);
  EXPECT_EQ(0xFF101010u, Pixel(pos.left + 58, pos.top + 5));
}

}  // namespace
