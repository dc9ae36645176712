/*
 * Checks CDPI: the scale percentage derived from a DPI value, and rounding half away from zero
 * when scaling values, rects, sizes and points and when scaling them back. It also covers the 96
 * DPI default and a monitor DPI taken from the display query, which ui::SetMonitorDPIForTesting
 * sets.
 */
#include "platform/ui/dpi.h"

#include <gtest/gtest.h>

#include "platform/ui/monitor.h"

namespace {

// One row of the table: scaled and back are the expected Scale and ScaleBack of value at this dpi,
// and the negated value must give the negated result.
struct ScaleCase {
  int dpi;
  int scale;
  int value;
  int scaled;     // Scale(value)
  int back;       // ScaleBack(value)
};

class DpiScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(DpiScaleTest, ScalesAndRoundsHalfAwayFromZero) {
  const ScaleCase& c = GetParam();
  CDPI dpi;
  dpi.SetScale(c.dpi);
  EXPECT_EQ(dpi.GetDPI(), c.dpi);
  EXPECT_EQ(dpi.GetScale(), c.scale);
  EXPECT_EQ(dpi.Scale(c.value), c.scaled);
  EXPECT_EQ(dpi.Scale(-c.value), -c.scaled);
  EXPECT_EQ(dpi.ScaleBack(c.value), c.back);
  EXPECT_EQ(dpi.ScaleBack(-c.value), -c.back);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DpiScaleTest,
    testing::Values(ScaleCase{96, 100, 7, 7, 7},
                    ScaleCase{120, 125, 2, 3, 2},      // 2.5 -> 3; 1.6 -> 2
                    ScaleCase{120, 125, 3, 4, 2},      // 3.75 -> 4; 2.4 -> 2
                    ScaleCase{120, 125, 10, 13, 8},    // 12.5 -> 13; 8
                    ScaleCase{144, 150, 1, 2, 1},      // 1.5 -> 2; 0.67 -> 1
                    ScaleCase{144, 150, 3, 5, 2},      // 4.5 -> 5; 2
                    ScaleCase{144, 150, 5, 8, 3},      // 7.5 -> 8; 3.33 -> 3
                    ScaleCase{192, 200, 7, 14, 4},     // 14; 3.5 -> 4
                    ScaleCase{192, 200, 0, 0, 0},
                    ScaleCase{110, 115, 10, 12, 9}));  // 114.58 % -> 115

TEST(DpiTest, DefaultsTo96AndIgnoresZero) {
  CDPI dpi;
  EXPECT_EQ(dpi.GetDPI(), 96);
  EXPECT_EQ(dpi.GetScale(), 100);
  dpi.SetScale(192);
  // After 192 was set, a zero gives back the 96 default and a 1:1 scale rather than keeping 192.
  dpi.SetScale(0);
  EXPECT_EQ(dpi.GetDPI(), 96);
  EXPECT_EQ(dpi.Scale(13), 13);
}

TEST(DpiTest, ScalesRectsSizesAndPoints) {
  CDPI dpi;
  dpi.SetScale(144);
  // At 150 %, 1.5 rounds to 2 and 4.5 to 5, and -1.5 rounds away from zero to -2.
  EXPECT_EQ(dpi.Scale(RECT{1, 2, 3, 4}), (RECT{2, 3, 5, 6}));
  EXPECT_EQ(dpi.Scale(SIZE{10, 20}), (SIZE{15, 30}));
  EXPECT_EQ(dpi.Scale(POINT{-1, 4}), (POINT{-2, 6}));
  EXPECT_EQ(dpi.ScaleBack(RECT{15, 30, 45, 60}), (RECT{10, 20, 30, 40}));
  EXPECT_EQ(dpi.ScaleBack(SIZE{15, 30}), (SIZE{10, 20}));
  EXPECT_EQ(dpi.ScaleBack(POINT{-15, 6}), (POINT{-10, 4}));
}

TEST(DpiTest, MonitorDpiComesFromTheDisplayQuery) {
  ui::SetMonitorDPIForTesting(144);
  EXPECT_EQ(CDPI::GetDPIOfMonitor(0), 144);
  EXPECT_EQ(CDPI::GetMainMonitorDPI(), 144);
  // Set back to 0 so later tests do not see 144.
  ui::SetMonitorDPIForTesting(0);
}

}  // namespace
