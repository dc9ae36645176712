/*
 * Checks how the button and option extension styles pick a colour for a set of UISTATE flags.
 * Attributes are set by name through SetAttribute and read back through the GetState getters. One
 * parameterised table of state cases runs against all three colour groups through a
 * member-function pointer, so shadow, border and second background colours are held to the same
 * rule. The plain ExtensionStyle must answer 0 for every group. The option style must let its
 * owner's selection override the flags.
 */
#include "custom_control/ExtensionStyle.h"

#include <gtest/gtest.h>

#include <string>

#include "custom_control/ButtonExtensionStyle.h"
#include "custom_control/OptionExtensionStyle.h"
#include "platform/ui/option_ui.h"

namespace {

// A distinct colour for each state, so the returned value shows which state's attribute was
// chosen; each matches a hex string set below, e.g. "#FF0000AA" reads back as 0xFF0000AA.
constexpr DWORD kHot = 0xFF0000AA;
constexpr DWORD kPushed = 0xFF00AA00;
constexpr DWORD kDisabled = 0xFFAA0000;

// The three colour groups of the button style, set by their attribute names.
struct Group {
  const wchar_t* hot;
  const wchar_t* pushed;
  const wchar_t* disabled;
  // The getter of this group, called as (style.*group.get)(flags), so one loop tests every group
  // with the same case.
  DWORD (ExtensionStyle::*get)(UINT flags) const;
};

const Group kGroups[] = {
    {L"shadowhotbkcolor", L"shadowpushedbkcolor", L"shadowdisabledbkcolor",
     &ExtensionStyle::GetStateShadowColor},
    {L"hotbordercolor", L"pushedbordercolor", L"disabledbordercolor",
     &ExtensionStyle::GetStateBorderColor},
    {L"hotbkcolor2", L"pushedbkcolor2", L"disabledbkcolor2",
     &ExtensionStyle::GetStateBkColor2},
};

// One row of the state table: the flags passed to the getter, which of the three attributes are
// set, and the colour the getter must return.
struct StateCase {
  const char* label;
  UINT flags;
  bool set_hot, set_pushed, set_disabled;
  DWORD expected;
};

class ButtonStateRuleTest : public testing::TestWithParam<StateCase> {};

// Every group follows the same rule: the highest set state decides, and a
// set state without its colour gives 0 rather than a lower state's colour.
TEST_P(ButtonStateRuleTest, HighestSetStateDecidesWithoutFallingThrough) {
  const StateCase& c = GetParam();
  for (const Group& group : kGroups) {
    // A fresh style for each group, built with a null owner, so colours set for one group cannot
    // show up in another.
    ButtonExtensionStyle style(nullptr);
    if (c.set_hot)
      style.SetAttribute(group.hot, L"#FF0000AA");
    if (c.set_pushed)
      style.SetAttribute(group.pushed, L"#FF00AA00");
    if (c.set_disabled)
      style.SetAttribute(group.disabled, L"#FFAA0000");
    // The group's hot attribute name is streamed, so a failure tells which group broke the rule.
    EXPECT_EQ(c.expected, (style.*group.get)(c.flags)) << group.hot;
  }
}

// The two "only hot set" rows expect 0, not kHot: the higher state wins even though it has no
// colour.
INSTANTIATE_TEST_SUITE_P(
    States, ButtonStateRuleTest,
    testing::Values(
        StateCase{"no flags", 0, true, true, true, 0},
        StateCase{"hot", UISTATE_HOT, true, true, true, kHot},
        StateCase{"pushed over hot", UISTATE_HOT | UISTATE_PUSHED, true, true, true, kPushed},
        StateCase{"disabled over all", UISTATE_DISABLED | UISTATE_PUSHED | UISTATE_HOT, true,
                  true, true, kDisabled},
        StateCase{"disabled and hot, only hot set", UISTATE_DISABLED | UISTATE_HOT, true, false,
                  false, 0},
        StateCase{"pushed and hot, only hot set", UISTATE_PUSHED | UISTATE_HOT, true, false,
                  false, 0},
        StateCase{"focused and selected bits only", UISTATE_FOCUSED | UISTATE_SELECTED, true,
                  true, true, 0}),
    [](const testing::TestParamInfo<StateCase>& info) {
      // Test names may hold only letters, digits and underscores, so every other character of the
      // label becomes '_', e.g. "pushed over hot" becomes pushed_over_hot.
      std::string name = info.param.label;
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch)))
          ch = '_';
      return name;
    });

TEST(ExtensionStyleTest, PlainStyleIgnoresEveryColour) {
  // The base style is built with the same null owner and the same attribute name as the button
  // style, yet still answers 0.
  ExtensionStyle style(nullptr);
  style.SetAttribute(L"hotbordercolor", L"#FFFF0000");
  EXPECT_EQ(0u, style.GetStateBorderColor(UISTATE_HOT));
  EXPECT_EQ(0u, style.GetStateShadowColor(UISTATE_DISABLED));
  EXPECT_EQ(0u, style.GetStateBkColor2(UISTATE_PUSHED));
}

TEST(ExtensionStyleTest, NamesAreExactCaseAndLaterValuesReplace) {
  ButtonExtensionStyle style(nullptr);
  style.SetAttribute(L"HotBorderColor", L"#FFFF0000");
  // A mixed-case name is not one of the style's names, so the hot border stays 0.
  EXPECT_EQ(0u, style.GetBorderColors().hot);
  style.SetAttribute(L"hotbordercolor", L"#FFFF0000");
  // Setting the same name twice keeps only the later value.
  style.SetAttribute(L"hotbordercolor", L"#803F8DF8");
  EXPECT_EQ(0x803F8DF8u, style.GetBorderColors().hot);
}

// A selected option answers its selected colour whatever the flags, even
// when that colour is unset; unselected it follows the button rule.
TEST(OptionExtensionStyleTest, SelectionWinsEvenWhenItsColourIsUnset) {
  COptionUI option;
  OptionExtensionStyle style(&option);
  // The style keeps the option it was given; the checks below change that option's selection and
  // read the result through the style.
  EXPECT_EQ(&option, style.GetOwner());
  style.SetAttribute(L"selectedbordercolor", L"#FF00FF00");
  style.SetAttribute(L"hotbordercolor", L"#FFFF0000");
  style.SetAttribute(L"hotbkcolor2", L"#FF0000FF");
  style.SetAttribute(L"SelectedBkColor2", L"#FF111111");  // not a name of the style

  // Unselected, the hot flag picks the hot border colour, as for a button.
  EXPECT_EQ(0xFFFF0000u, style.GetStateBorderColor(UISTATE_HOT));
  option.Selected(true, false);
  EXPECT_EQ(0xFF00FF00u, style.GetStateBorderColor(0));
  EXPECT_EQ(0xFF00FF00u, style.GetStateBorderColor(UISTATE_HOT | UISTATE_DISABLED));
  EXPECT_EQ(0u, style.GetStateBkColor2(UISTATE_HOT)) << "selected without a selected colour";
  // No shadow colour is set at all, so this 0 only shows that selection does not fall back to
  // another colour.
  EXPECT_EQ(0u, style.GetStateShadowColor(UISTATE_HOT));
  option.Selected(false, false);
  // After deselecting, the hot second background colour is returned again.
  EXPECT_EQ(0xFF0000FFu, style.GetStateBkColor2(UISTATE_HOT));
}

}  // namespace
