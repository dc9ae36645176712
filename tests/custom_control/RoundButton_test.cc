/*
 * Checks how CRoundButtonUI stores attributes, what it holds before any attribute is set, how its
 * sizes scale with the window's DPI, and which colour it answers in each button state. The
 * dispatch suite sets one attribute on a bare button and runs that row's check against the
 * getters. The window suites open markup in the kit's test window, then change the DPI or drive
 * the mouse before reading scaled or state values. Each test builds its own button, so nothing
 * carries over between rows.
 */
#include "custom_control/RoundButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit_test_util.h"
#include "platform/base/strings/sys_string_conversions.h"

namespace {

// One row: the name and value given to SetAttribute, and a check run on the button afterwards;
// spelling matters per name, as "roundcorner" is stored while "RoundCorner" leaves the corner at
// 0.
struct RoundButtonCase {
  const wchar_t* name;
  const wchar_t* value;
  std::function<void(const CRoundButtonUI&)> check;
};

// Lets gtest print a failing row as name="value", converting both wide strings to UTF-8 for the
// stream.
void PrintTo(const RoundButtonCase& c, std::ostream* os) {
  *os << cr_base::SysWideToUTF8(c.name) << "=\"" << cr_base::SysWideToUTF8(c.value) << "\"";
}

class RoundButtonDispatchTest : public testing::TestWithParam<RoundButtonCase> {};

// A fresh button per row, so each check sees only its own attribute on top of the defaults.
TEST_P(RoundButtonDispatchTest, StoresByItsRow) {
  CRoundButtonUI button;
  button.SetAttribute(GetParam().name, GetParam().value);
  GetParam().check(button);
}

// Rows fix the parsing rules: a two-number "roundrect" fills left and top and leaves the rest 0;
// one-number "shadowoffset" sets only x; "dashinterval" "4,,2" skips the empty item and gives {4,
// 2}; one-value "ImgBlur" sets x only; "SkiaText" turns on with lowercase "true" but "True" leaves
// it off; "dont_reverse_image_when_rtl" accepts "TRUE".
INSTANTIATE_TEST_SUITE_P(
    Rows, RoundButtonDispatchTest,
    testing::Values(
        RoundButtonCase{L"roundrect", L"8,8", [](auto& b) { EXPECT_EQ((RECT{8, 8, 0, 0}), b.GetRoundRect()); }},
        RoundButtonCase{L"roundcorner", L"32", [](auto& b) { EXPECT_EQ(32, b.GetRoundCorner()); }},
        RoundButtonCase{L"RoundCorner", L"32", [](auto& b) { EXPECT_EQ(0, b.GetRoundCorner()); }},
        RoundButtonCase{L"shadowpushedbkcolor", L"#FF010203",
                        [](auto& b) { EXPECT_EQ(0xFF010203u, b.GetShadowStateColors().pushed); }},
        RoundButtonCase{L"disabledbkcolor2", L"#FF010203",
                        [](auto& b) { EXPECT_EQ(0xFF010203u, b.GetBkStateColors2().disabled); }},
        RoundButtonCase{L"shadowoffset", L"3", [](auto& b) { EXPECT_EQ((POINT{3, 0}), b.GetShadowOffset()); }},
        RoundButtonCase{L"DisabledForeImage", L"file='x.png'",
                        [](auto& b) { EXPECT_EQ(L"file='x.png'", b.GetDisabledForeImage()); }},
        RoundButtonCase{L"SkiaText", L"true", [](auto& b) { EXPECT_TRUE(b.IsSkiaText()); }},
        RoundButtonCase{L"skiatext", L"True", [](auto& b) { EXPECT_FALSE(b.IsSkiaText()); }},
        RoundButtonCase{L"dont_reverse_image_when_rtl", L"TRUE",
                        [](auto& b) { EXPECT_TRUE(b.IsKeepMirroring()); }},
        RoundButtonCase{L"Opacity", L"0.25", [](auto& b) { EXPECT_EQ(0.25f, b.GetOpacity()); }},
        RoundButtonCase{L"dashinterval", L"4,,2", [](auto& b) {
                          EXPECT_EQ((std::vector<float>{4.0f, 2.0f}), b.GetDashIntervals());
                        }},
        RoundButtonCase{L"dashphase", L"0", [](auto& b) { EXPECT_EQ(0.0f, b.GetDashPhase()); }},
        RoundButtonCase{L"ImgBlur", L"1.5", [](auto& b) { EXPECT_EQ((BlurSigma{1.5f, 0.0f}), b.GetImageBlur()); }},
        RoundButtonCase{L"TextColor3", L"#FF0A0B0C", [](auto& b) { EXPECT_EQ(0xFF0A0B0Cu, b.GetTextColor3()); }},
        RoundButtonCase{L"textfont", L"20", [](auto& b) { EXPECT_EQ(20, b.GetTextSize()); }},
        // Host names stay the host's.
        RoundButtonCase{L"hotbkcolor", L"#FF47484E", [](auto& b) { EXPECT_EQ(0xFF47484Eu, b.GetHotBkColor()); }},
        RoundButtonCase{L"bordersize", L"1.2", [](auto& b) {
                          // The same attribute is stored twice: 1.2 is kept as a float for
                          // drawing, while the host's integer border truncates it to 1.
                          EXPECT_FLOAT_EQ(1.2f, b.GetSkiaBorderSize());
                          EXPECT_EQ(1, b.GetBorderSize());
                        }}));

// Defaults to keep: text size 12, dash phase and opacity 1, shadow offset 0,0, no round rect and
// no disabled fore image.
TEST(RoundButtonTest, DefaultsBeforeAnyAttribute) {
  CRoundButtonUI button;
  EXPECT_EQ(12, button.GetTextSize());
  EXPECT_EQ(1.0f, button.GetDashPhase());
  EXPECT_EQ(1.0f, button.GetOpacity());
  EXPECT_EQ((POINT{0, 0}), button.GetShadowOffset());
  EXPECT_FALSE(button.GetRoundRect().has_value());
  EXPECT_TRUE(button.GetDisabledForeImage().empty());
  // The class name reported is the host button's, not a class of its own.
  EXPECT_STREQ(L"ButtonUI", button.GetClass());
}

class RoundButtonWindowTest : public kit_test::KitWindowTest {};

// Scaled getters use the DPI current at the time of the call: at 96 values come back as stored, at
// 192 they double, so text 12 → 24, radii 8 → 16, corner 4 → 8, border 1.5 → 3.0, default dash
// phase 1 → 2 and dashes {2,1} → {4,2}.
TEST_F(RoundButtonWindowTest, SizesScaleWithTheWindowDpi) {
  Open(L"<RoundButton name=\"b\" roundcorner=\"4\" roundrect=\"8,8,0,0\" dashinterval=\"2,1\""
       L" bordersize=\"1.5\" />");
  auto* button = Find<CRoundButtonUI>(L"b");
  ASSERT_NE(nullptr, button);
  EXPECT_EQ(12, button->ScaledTextSize());
  EXPECT_EQ((RECT{8, 8, 0, 0}), button->ScaledCornerRadii());
  // Changing the DPI after Open shows that scaling happens when a value is read, not when the
  // attribute was parsed.
  pm().SetDPI(192);
  EXPECT_EQ(24, button->ScaledTextSize());
  EXPECT_EQ((RECT{16, 16, 0, 0}), button->ScaledCornerRadii());
  EXPECT_EQ(8, button->ScaledRoundCorner());
  EXPECT_EQ(3.0f, button->ScaledBorderSize());
  EXPECT_EQ(2.0f, button->ScaledDashPhase());
  EXPECT_EQ((std::vector<float>{4.0f, 2.0f}), button->ScaledDashIntervals());
}

// The state the test drives the button into before it reads the colours.
enum class ButtonState { kNormal, kHot, kPushed, kDisabled };

// Expected colours for one state: background, second background, shadow and border.
struct StateColourCase {
  const char* label;
  ButtonState state;
  DWORD bk, bk2, shadow, border;
};

// bkcolor A, hotbkcolor B; bkcolor2 C, hotbkcolor2 D; shadow E, disabled
// shadow F; border G, pushed border H. The first set state among disabled,
// pushed, hot picks its variant, and an unset variant gives the plain colour
// (never a lower state's: pushed is also hot here).
constexpr DWORD A = 0xFF32343A, B = 0xFF47484E, C = 0xFF000010, D = 0xFF000020,
                E = 0x80000000, F = 0x40000000, G = 0xFF808080, H = 0xFF00FF00;

class RoundButtonStateTest : public kit_test::KitWindowTest,
                             public testing::WithParamInterface<StateColourCase> {};

TEST_P(RoundButtonStateTest, StateColoursFollowTheButtonState) {
  Open(L"<VerticalLayout><RoundButton name=\"b\" height=\"40\" bkcolor=\"#FF32343A\""
       L" hotbkcolor=\"#FF47484E\" bkcolor2=\"#FF000010\" hotbkcolor2=\"#FF000020\""
       L" shadowbkcolor=\"#80000000\" shadowdisabledbkcolor=\"#40000000\""
       L" bordercolor=\"#FF808080\" pushedbordercolor=\"#FF00FF00\" /><Control /></VerticalLayout>");
  auto* button = Find<CRoundButtonUI>(L"b");
  ASSERT_NE(nullptr, button);
  switch (GetParam().state) {
    case ButtonState::kNormal:
      break;
    case ButtonState::kHot:
      MoveOnto(button);
      break;
    // Pressing while the pointer is over the button leaves both the hot and pushed bits set; the
    // asserts make sure the pushed row really tests that overlap.
    case ButtonState::kPushed:
      MoveOnto(button);
      PressOn(button);
      ASSERT_TRUE(button->GetButtonState() & UISTATE_HOT);
      ASSERT_TRUE(button->GetButtonState() & UISTATE_PUSHED);
      break;
    case ButtonState::kDisabled:
      button->SetEnabled(false);
      break;
  }
  EXPECT_EQ(GetParam().bk, button->GetStateBkColor());
  EXPECT_EQ(GetParam().bk2, button->GetStateBkColor2());
  EXPECT_EQ(GetParam().shadow, button->GetStateShadowColor());
  EXPECT_EQ(GetParam().border, button->GetStateBorderColor());
}

// Trace of the pushed row: both bits are set, yet the backgrounds stay A and C because no pushed
// background is given and pushed never falls back to hot's B or D; the border picks H. The
// disabled row picks shadow F and keeps the plain colours elsewhere.
INSTANTIATE_TEST_SUITE_P(
    States, RoundButtonStateTest,
    testing::Values(StateColourCase{"normal", ButtonState::kNormal, A, C, E, G},
                    StateColourCase{"hot", ButtonState::kHot, B, D, E, G},
                    StateColourCase{"pushed", ButtonState::kPushed, A, C, E, H},
                    StateColourCase{"disabled", ButtonState::kDisabled, A, C, F, G}),
    [](const testing::TestParamInfo<StateColourCase>& info) {
      // Names each instance by its label, so a failure reads as .../pushed rather than a bare
      // index.
      return std::string(info.param.label);
    });

}  // namespace
