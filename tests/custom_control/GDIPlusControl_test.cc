/*
 * Checks that GDIPlusControl<T> keeps its own "roundrect" and "roundcorner" attributes and hands
 * every other name to the wrapped control T. Each row sets one attribute on a wrapped label and
 * compares the round corner, the optional round rectangle and the host's own background colour.
 */
#include "custom_control/GDIPlusControl.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct GdiCase {
  const wchar_t* name;
  const wchar_t* value;
  int round_corner;
  std::optional<RECT> round_rect;
  DWORD host_bk_color;  // what the host's own "bkcolor" shows afterwards
};

class GDIPlusAttributeTest : public testing::TestWithParam<GdiCase> {};

TEST_P(GDIPlusAttributeTest, KeepsItsTwoNamesAndPassesTheRestOn) {
  GDIPlusControl<CLabelUI> label;
  label.SetAttribute(GetParam().name, GetParam().value);
  EXPECT_EQ(GetParam().round_corner, label.GetRoundCorner());
  EXPECT_EQ(GetParam().round_rect, label.GetRoundRect());
  EXPECT_EQ(GetParam().host_bk_color, label.GetBkColor());
}

INSTANTIATE_TEST_SUITE_P(
    Names, GDIPlusAttributeTest,
    testing::Values(GdiCase{L"roundrect", L"8,8,0,0", 0, RECT{8, 8, 0, 0}, 0},
                    GdiCase{L"roundrect", L"8", 0, RECT{8, 0, 0, 0}, 0},
                    GdiCase{L"RoundRect", L"8,8,0,0", 0, std::nullopt, 0},
                    GdiCase{L"roundcorner", L"4px", 4, std::nullopt, 0},
                    GdiCase{L"roundcorner", L"-", 0, std::nullopt, 0},
                    GdiCase{L"bkcolor", L"#FF112233", 0, std::nullopt, 0xFF112233}));

// Wrapping an option keeps its "selected" attribute working and its own class name.
TEST(GDIPlusControlTest, OptionKeepsItsHostBehaviour) {
  GDIPlusControl<COptionUI> option;
  option.SetAttribute(L"roundcorner", L"6");
  option.SetAttribute(L"selected", L"true");
  EXPECT_EQ(6, option.GetRoundCorner());
  EXPECT_TRUE(option.IsSelected());
  EXPECT_STREQ(L"OptionUI", option.GetClass());
}

}  // namespace
