/*
 * Checks SkiaControl<T>, which keeps rounded-corner, shadow, border, blur, opacity and gradient
 * values for a host control, and its ExtensionStyle, which answers state colours. The rows show
 * three routes for an attribute: kept only in the control's values, kept and then handed to the
 * style and the host's SetAttribute in that order, or handed on without being kept. RecordingLabel
 * and RecordingStyle log what reaches them through g_reached while a dispatch test runs. The
 * window tests read the values scaled by the host's DPI, and read state colours from combos and
 * options driven with the mouse.
 */
#include "custom_control/SkiaControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit_test_util.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/dialog_builder.h"

// A host label and a style that write down which attributes reach them, in
// order, to show what the decorated control consumes and what it passes on.
std::vector<std::wstring>* g_reached = nullptr;

class RecordingLabel : public CLabelUI {
 public:
  void SetAttribute(const CDuiString& name, const CDuiString& value) override {
    if (g_reached)
      g_reached->push_back(L"host:" + name);
    CLabelUI::SetAttribute(name, value);
  }
};

class RecordingStyle : public ButtonExtensionStyle {
 public:
  using ButtonExtensionStyle::ButtonExtensionStyle;
  void SetAttribute(const CDuiString& name, const CDuiString& value) override {
    if (g_reached)
      g_reached->push_back(L"style:" + name);
    ButtonExtensionStyle::SetAttribute(name, value);
  }
};

// Makes a SkiaControl over RecordingLabel build a RecordingStyle for its owner and read state
// flags from GetButtonState, so the style's share of each attribute shows in the log.
template <>
struct SkiaControlTraits<RecordingLabel> {
  static std::unique_ptr<ExtensionStyle> CreateStyle(RecordingLabel* owner) {
    return std::make_unique<RecordingStyle>(owner);
  }
  static UINT StateFlags(const RecordingLabel& control) { return control.GetButtonState(); }
};

namespace {

using Check = std::function<void(const SkiaControlValues&)>;

// One row: the attribute, whether it must reach the style and the host, and a check on the stored
// values.
struct DispatchCase {
  const wchar_t* name;
  const wchar_t* value;
  bool passed_on;
  Check check;
};

void PrintTo(const DispatchCase& c, std::ostream* os) {
  *os << cr_base::SysWideToUTF8(c.name) << "=\"" << cr_base::SysWideToUTF8(c.value) << "\"";
}

class SkiaDispatchTest : public testing::TestWithParam<DispatchCase> {
 protected:
  // SetUp points the global log at this fixture's vector and TearDown clears it, so controls made
  // outside a dispatch test log nothing.
  void SetUp() override { g_reached = &reached_; }
  void TearDown() override { g_reached = nullptr; }
  std::vector<std::wstring> reached_;
};

// Each attribute is stored by its row (or by none) and then reaches the
// style and the host, in that order, exactly when its row passes it on.
TEST_P(SkiaDispatchTest, StoresAndPassesOnByItsRow) {
  const DispatchCase& c = GetParam();
  SkiaControl<RecordingLabel> control;
  control.SetAttribute(c.name, c.value);
  // When the row passes the attribute on, the log must be exactly style then host, once each;
  // otherwise it must stay empty.
  const std::vector<std::wstring> passed = {std::wstring(L"style:") + c.name,
                                            std::wstring(L"host:") + c.name};
  EXPECT_EQ(c.passed_on ? passed : std::vector<std::wstring>{}, reached_);
  c.check(control.GetSkiaValues());
}

// Default-constructed values, used for the round corner default, which the test does not fix to a
// number.
const SkiaControlValues kDefaults;

// Check for rows that must store nothing: every value stays at its default, e.g. opacity 1, no
// round rect and no gradient positions.
void Unchanged(const SkiaControlValues& v) {
  EXPECT_EQ(kDefaults.GetRoundCorner(), v.GetRoundCorner());
  EXPECT_FALSE(v.GetRoundRect().has_value());
  EXPECT_EQ(0u, v.GetShadowColor());
  EXPECT_EQ(0, v.GetShadowBlurSize());
  EXPECT_EQ((POINT{0, 0}), v.GetShadowOffset());
  EXPECT_EQ(0.0f, v.GetBorderSize());
  EXPECT_FALSE(v.IsClipChildren());
  EXPECT_EQ((RECT{0, 0, 0, 0}), v.GetHollowRect());
  EXPECT_EQ(0, v.GetHollowRoundCorner());
  EXPECT_EQ((BlurSigma{0, 0}), v.GetBkBlur());
  EXPECT_EQ(1.0f, v.GetOpacity());
  EXPECT_TRUE(v.GetGradientPositions().empty());
  EXPECT_EQ((BlurSigma{0, 0}), v.GetImageBlur());
}

// Rows fix the split: roundrect, roundcorner, shadowbkcolor, shadowblursize, hollowrect,
// hollowroundcorner and opacity stay with the control; shadowoffset, bordersize, clipchild,
// bkblur, gradientpos and imgblur are kept and passed on. RoundCorner, ClipChild and Opacity store
// nothing and pass on, while BkBlur, GRADIENTPOS and ImgBlur are stored. "6px" parses to 6, "5" as
// roundrect fills left only, "0,,1" skips the empty item, and clipchild accepts only lowercase
// "true".
INSTANTIATE_TEST_SUITE_P(
    Rows, SkiaDispatchTest,
    testing::Values(
        DispatchCase{L"roundrect", L"8,8,0,0", false,
                     [](auto& v) { EXPECT_EQ((RECT{8, 8, 0, 0}), v.GetRoundRect()); }},
        DispatchCase{L"roundrect", L"5", false,
                     [](auto& v) { EXPECT_EQ((RECT{5, 0, 0, 0}), v.GetRoundRect()); }},
        DispatchCase{L"roundcorner", L"4", false,
                     [](auto& v) { EXPECT_EQ(4, v.GetRoundCorner()); }},
        DispatchCase{L"RoundCorner", L"4", true, Unchanged},
        DispatchCase{L"shadowbkcolor", L"#8034D178", false,
                     [](auto& v) { EXPECT_EQ(0x8034D178u, v.GetShadowColor()); }},
        DispatchCase{L"shadowblursize", L"6px", false,
                     [](auto& v) { EXPECT_EQ(6, v.GetShadowBlurSize()); }},
        DispatchCase{L"shadowoffset", L"3", true,
                     [](auto& v) { EXPECT_EQ((POINT{3, 0}), v.GetShadowOffset()); }},
        DispatchCase{L"shadowoffset", L"-2,5", true,
                     [](auto& v) { EXPECT_EQ((POINT{-2, 5}), v.GetShadowOffset()); }},
        DispatchCase{L"bordersize", L"1.5", true,
                     [](auto& v) { EXPECT_EQ(1.5f, v.GetBorderSize()); }},
        DispatchCase{L"clipchild", L"true", true,
                     [](auto& v) { EXPECT_TRUE(v.IsClipChildren()); }},
        DispatchCase{L"clipchild", L"True", true,
                     [](auto& v) { EXPECT_FALSE(v.IsClipChildren()); }},
        DispatchCase{L"ClipChild", L"true", true, Unchanged},
        DispatchCase{L"hollowrect", L"10,10", false,
                     [](auto& v) { EXPECT_EQ((RECT{10, 10, 0, 0}), v.GetHollowRect()); }},
        DispatchCase{L"hollowroundcorner", L"3", false,
                     [](auto& v) { EXPECT_EQ(3, v.GetHollowRoundCorner()); }},
        DispatchCase{L"opacity", L"0.5", false,
                     [](auto& v) { EXPECT_EQ(0.5f, v.GetOpacity()); }},
        DispatchCase{L"Opacity", L"0.5", true, Unchanged},
        DispatchCase{L"BkBlur", L"2.5,3", true,
                     [](auto& v) { EXPECT_EQ((BlurSigma{2.5f, 3.0f}), v.GetBkBlur()); }},
        DispatchCase{L"bkblur", L"4", true,
                     [](auto& v) { EXPECT_EQ((BlurSigma{4.0f, 0.0f}), v.GetBkBlur()); }},
        DispatchCase{L"GRADIENTPOS", L"0,,1", true,
                     [](auto& v) { EXPECT_EQ((std::vector<float>{0.0f, 1.0f}), v.GetGradientPositions()); }},
        DispatchCase{L"gradientpos", L"", true,
                     [](auto& v) { EXPECT_TRUE(v.GetGradientPositions().empty()); }},
        DispatchCase{L"ImgBlur", L"1,2", true,
                     [](auto& v) { EXPECT_EQ((BlurSigma{1.0f, 2.0f}), v.GetImageBlur()); }},
        DispatchCase{L"bkcolor", L"#FF101010", true, Unchanged},
        DispatchCase{L"dashinterval", L"2,2", true, Unchanged},
        DispatchCase{L"hotbordercolor", L"#FFFF0000", true, Unchanged}));

// Each set replaces the whole value: the second gradientpos drops the three earlier positions, and
// SetRoundRect overrides the parsed rect.
TEST(SkiaControlTest, LaterValuesReplaceEarlierOnes) {
  SkiaControl<CLabelUI> control;
  control.SetAttribute(L"gradientpos", L"0,0.3,1");
  control.SetAttribute(L"gradientpos", L"0.5");
  control.SetAttribute(L"roundrect", L"1,2,3,4");
  control.SetRoundRect(RECT{9, 9, 9, 9});
  EXPECT_EQ((std::vector<float>{0.5f}), control.GetSkiaValues().GetGradientPositions());
  EXPECT_EQ((RECT{9, 9, 9, 9}), control.GetSkiaValues().GetRoundRect());
}

// ---- in a window: DPI scaling, values that reach the host, state styles ----

class SkiaControlWindowTest : public kit_test::KitWindowTest {};

// The DPI to set, the extra markup, and the expected scaled radii, border size and image blur.
struct ScaleCase {
  int dpi;
  const wchar_t* attributes;
  RECT radii;
  float border_size;
  BlurSigma image_blur;
};

class SkiaScaleTest : public kit_test::KitWindowTest,
                      public testing::WithParamInterface<ScaleCase> {};

// The round rect takes precedence over the round corner whatever their
// order; integers scale with the host's DPI object, floats by the scale
// percentage; shadow offset and background blur never scale.
TEST_P(SkiaScaleTest, SizesScaleWhenRead) {
  const ScaleCase& c = GetParam();
  // Fixed extras: shadowoffset and bkblur must come back unscaled, while shadowblursize and
  // hollowrect scale as integers.
  Open(std::wstring(L"<LabelEx name=\"box\" ") + c.attributes +
       L" shadowoffset=\"3,4\" bkblur=\"2,2\" shadowblursize=\"4\" hollowrect=\"2,4,6,8\" />");
  pm().SetDPI(c.dpi);
  auto* box = Find<SkiaControl<CLabelUI>>(L"box");
  ASSERT_NE(nullptr, box);
  const SkiaControlValues& v = box->GetSkiaValues();
  const CDPI* dpi = box->GetScaleDPI();
  // Integers scale by a truncated percentage: at 144 DPI the scale is 150, so shadow blur 4 → 6
  // and the hollow rect 2,4,6,8 → 3,6,9,12; at 192 the scale is 200 and they double.
  const int scale = c.dpi * 100 / 96;
  EXPECT_EQ(c.radii, v.ScaledCornerRadii(dpi));
  EXPECT_FLOAT_EQ(c.border_size, v.ScaledBorderSize(dpi));
  EXPECT_FLOAT_EQ(c.image_blur.x, v.ScaledImageBlur(dpi).x);
  EXPECT_FLOAT_EQ(c.image_blur.y, v.ScaledImageBlur(dpi).y);
  EXPECT_EQ(4 * scale / 100, v.ScaledShadowBlurSize(dpi));
  EXPECT_EQ((RECT{2 * scale / 100, 4 * scale / 100, 6 * scale / 100, 8 * scale / 100}),
            v.ScaledHollowRect(dpi));
  EXPECT_EQ((POINT{3, 4}), v.GetShadowOffset());
  EXPECT_EQ((BlurSigma{2, 2}), v.GetBkBlur());
}

// The order of roundrect and roundcorner leaves the radii unchanged; roundcorner alone fills all
// four radii (4 at 192 DPI → 8 each); an unset imgblur scales to 0; at 144 DPI border 2 → 3.0 and
// corner 0 stays 0.
INSTANTIATE_TEST_SUITE_P(
    Dpi, SkiaScaleTest,
    testing::Values(
        ScaleCase{96, L"roundrect=\"8,8,0,0\" roundcorner=\"4\" bordersize=\"1.5\" imgblur=\"1,3\"",
                  {8, 8, 0, 0}, 1.5f, {1, 3}},
        ScaleCase{96, L"roundcorner=\"4\" roundrect=\"8,8,0,0\" bordersize=\"1.5\" imgblur=\"1,3\"",
                  {8, 8, 0, 0}, 1.5f, {1, 3}},
        ScaleCase{192, L"roundcorner=\"4\" roundrect=\"8,8,0,0\" bordersize=\"1.5\" imgblur=\"1,3\"",
                  {16, 16, 0, 0}, 3.0f, {2, 6}},
        ScaleCase{192, L"roundcorner=\"4\" bordersize=\"0.75\"", {8, 8, 8, 8}, 1.5f, {0, 0}},
        ScaleCase{144, L"roundcorner=\"0\" bordersize=\"2\"", {0, 0, 0, 0}, 3.0f, {0, 0}}));

// Outside a window there is no DPI object; scaled getters given null return the stored values,
// with roundcorner 4 still spread to all four radii.
TEST(SkiaControlTest, WithoutAPaintManagerValuesAreUsedAsStored) {
  SkiaControl<CLabelUI> control;
  control.SetAttribute(L"roundcorner", L"4");
  control.SetAttribute(L"bordersize", L"1.5");
  EXPECT_EQ(nullptr, control.GetScaleDPI());
  EXPECT_EQ((RECT{4, 4, 4, 4}), control.GetSkiaValues().ScaledCornerRadii(nullptr));
  EXPECT_EQ(1.5f, control.GetSkiaValues().ScaledBorderSize(nullptr));
}

// "bordersize" reaches both the extension (as a float) and the host (as its
// own integer border); "roundcorner" stays with the extension while
// "bkcolor" goes through to the host.
TEST_F(SkiaControlWindowTest, SharedNamesReachTheHostToo) {
  // The extension keeps 1.5 whole, while the host's integer border reads 1.
  Open(L"<LabelEx name=\"label\" bordersize=\"1.5\" roundcorner=\"4\" bkcolor=\"#FF202020\" />");
  auto* label = Find<SkiaControl<CLabelUI>>(L"label");
  ASSERT_NE(nullptr, label);
  EXPECT_EQ(1.5f, label->GetSkiaValues().GetBorderSize());
  EXPECT_EQ(1, label->GetBorderSize());
  EXPECT_EQ(4, label->GetSkiaValues().GetRoundCorner());
  EXPECT_EQ(0xFF202020u, label->GetBkColor());
}

// A combo's style follows the combo's own state: hot picks the hot border,
// and disabled with only a hot colour set gives 0 (the plain border).
TEST_F(SkiaControlWindowTest, ComboBorderFollowsItsState) {
  Open(L"<VerticalLayout><ComboEx name=\"combo\" height=\"30\" roundcorner=\"4\""
       L" hotbordercolor=\"#FFFF0000\" bordercolor=\"#FF808080\" /><Control /></VerticalLayout>");
  auto* combo = Find<SkiaControl<CComboUI>>(L"combo");
  ASSERT_NE(nullptr, combo);
  // The flags are read again at each check, so the answer follows the combo after every mouse move
  // or enable change.
  EXPECT_EQ(0u, combo->GetStyle()->GetStateBorderColor(combo->GetStyleStateFlags()));
  MoveOnto(combo);
  ASSERT_TRUE(combo->GetStyleStateFlags() & UISTATE_HOT);
  EXPECT_EQ(0xFFFF0000u, combo->GetStyle()->GetStateBorderColor(combo->GetStyleStateFlags()));
  combo->SetEnabled(false);
  EXPECT_TRUE(combo->GetStyleStateFlags() & UISTATE_DISABLED);
  EXPECT_EQ(0u, combo->GetStyle()->GetStateBorderColor(combo->GetStyleStateFlags()));
  // The style's hot colour is never written into the host's own border colour.
  EXPECT_EQ(0xFF808080u, combo->GetBorderColor()) << "the host keeps the plain colour";
}

// The selected option answers its selected border and shadow ahead of hot; with no selected second
// background set, it answers 0.
TEST_F(SkiaControlWindowTest, SelectedOptionAnswersItsSelectedColours) {
  Open(L"<VerticalLayout>"
       L"<OptionEx name=\"on\" height=\"30\" group=\"g\" selected=\"true\""
       L" selectedbordercolor=\"#FF00FF00\" shadowselectedbkcolor=\"#FF0000FF\""
       L" hotbordercolor=\"#FFFF0000\" />"
       L"<OptionEx name=\"off\" height=\"30\" group=\"g\" hotbordercolor=\"#FFFF0000\" />"
       L"</VerticalLayout>");
  auto* on = Find<SkiaControl<COptionUI>>(L"on");
  auto* off = Find<SkiaControl<COptionUI>>(L"off");
  ASSERT_TRUE(on && off);
  const ExtensionStyle* style = on->GetStyle();
  EXPECT_EQ(0xFF00FF00u, style->GetStateBorderColor(on->GetStyleStateFlags()));
  EXPECT_EQ(0xFF0000FFu, style->GetStateShadowColor(on->GetStyleStateFlags()));
  EXPECT_EQ(0u, style->GetStateBkColor2(on->GetStyleStateFlags()));

  // Selecting the other one: it has no selected colours, so its border
  // answers 0 even while hot; the first one is back to the button rule.
  off->Selected(true, false);
  MoveOnto(off);
  EXPECT_EQ(0u, off->GetStyle()->GetStateBorderColor(off->GetStyleStateFlags()));
  // Now unselected and under the pointer, the first option answers its hot border 0xFFFF0000.
  MoveOnto(on);
  EXPECT_EQ(0xFFFF0000u, style->GetStateBorderColor(on->GetStyleStateFlags()));
}

}  // namespace
