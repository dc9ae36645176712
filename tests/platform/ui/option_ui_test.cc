/*
 * Tests options, which are buttons with a selected state, both alone and in named groups that the
 * paint manager keeps in layout order. In a group, a selection clears the others and sends one
 * SELECTCHANGED from the newly selected option; without a group, a click toggles. Selected() from
 * code notifies only when asked, the selected attribute accepts several spellings, and an option
 * can change group or leave it on removal. The last fixture points the resource path at the
 * gallery skins so that selected state images can be read back as pixels.
 */
#include "platform/ui/option_ui.h"

#include <gtest/gtest.h>

#include "controls_test_util.h"
#include "platform/ui/container_ui.h"

namespace {

using controls_test::ControlsTest;

class OptionTest : public ControlsTest {
 protected:
  void SetUp() override {
    // Only "a" has colours for the pixel test; "late" is the selected option of the group that "a"
    // is later moved into.
    Build(LR"(
      <VerticalLayout inset="10,10,10,10" childpadding="4">
        <Option name="a" height="20" group="mode" text="A" bkcolor="#FF101010"
                selectedbkcolor="#FF00A000" hotbkcolor="#FF202020" />
        <Option name="b" height="20" group="mode" text="B" selected="True" />
        <Option name="c" height="20" group="mode" text="C" />
        <Option name="check" height="20" text="Check" />
        <Option name="late" height="20" group="other" selected="true" />
      </VerticalLayout>)");
    a_ = Find<COptionUI>(L"a");
    b_ = Find<COptionUI>(L"b");
    c_ = Find<COptionUI>(L"c");
    check_ = Find<COptionUI>(L"check");
  }

  COptionUI* a_ = nullptr;
  COptionUI* b_ = nullptr;
  COptionUI* c_ = nullptr;
  COptionUI* check_ = nullptr;
};

TEST_F(OptionTest, LayoutBuildsTheGroupWithItsSelection) {
  EXPECT_STREQ(L"OptionUI", a_->GetClass());
  EXPECT_EQ(a_, a_->GetInterface(L"Button")) << "an option is a button too";
  CStdPtrArray* group = pm_.GetOptionGroup(L"mode");
  ASSERT_NE(nullptr, group);
  ASSERT_EQ(3, group->GetSize());
  EXPECT_EQ(a_, group->GetAt(0));
  EXPECT_EQ(c_, group->GetAt(2));
  EXPECT_TRUE(b_->IsSelected()) << "\"True\" selects";
  EXPECT_TRUE(b_->GetButtonState() & UISTATE_SELECTED);
  EXPECT_FALSE(a_->IsSelected());
  EXPECT_TRUE(recorder_.Of(DUI_MSGTYPE_SELECTCHANGED).empty()) << "building notifies nobody";
}

// Selecting one option of a group clears the others and notifies once,
// from the option that became selected; clicking it again changes nothing.
TEST_F(OptionTest, ClickInGroupSelectsAndNotifiesOnce) {
  Click(c_);
  EXPECT_TRUE(c_->IsSelected());
  EXPECT_FALSE(b_->IsSelected());
  EXPECT_FALSE(b_->GetButtonState() & UISTATE_SELECTED);
  auto changes = recorder_.Of(DUI_MSGTYPE_SELECTCHANGED);
  ASSERT_EQ(1u, changes.size());
  EXPECT_EQ(c_, changes[0].sender);
  EXPECT_EQ(1u, recorder_.Of(DUI_MSGTYPE_CLICK).size());

  Click(c_);
  EXPECT_TRUE(c_->IsSelected()) << "a selected option of a group stays selected";
  EXPECT_EQ(1u, recorder_.Of(DUI_MSGTYPE_SELECTCHANGED).size());
  // The second click still sends CLICK, but with nothing changed there is no SELECTCHANGED.
  EXPECT_EQ(2u, recorder_.Of(DUI_MSGTYPE_CLICK).size());
}

TEST_F(OptionTest, OptionWithoutGroupToggles) {
  Click(check_);
  EXPECT_TRUE(check_->IsSelected());
  Click(check_);
  EXPECT_FALSE(check_->IsSelected());
  EXPECT_EQ(2u, recorder_.Of(DUI_MSGTYPE_SELECTCHANGED).size());
  EXPECT_TRUE(b_->IsSelected()) << "other options are not touched";
}

TEST_F(OptionTest, SelectedFromCodeNotifiesOnlyWhenAsked) {
  // With false as the second argument, the group is still cleared but no SELECTCHANGED is sent;
  // the one-argument call below notifies.
  a_->Selected(true, false);
  EXPECT_TRUE(a_->IsSelected());
  EXPECT_FALSE(b_->IsSelected());
  EXPECT_TRUE(recorder_.Of(DUI_MSGTYPE_SELECTCHANGED).empty());
  c_->Selected(true);
  ASSERT_EQ(1u, recorder_.Of(DUI_MSGTYPE_SELECTCHANGED).size());
  EXPECT_FALSE(a_->IsSelected());
  c_->Selected(true);
  EXPECT_EQ(1u, recorder_.Of(DUI_MSGTYPE_SELECTCHANGED).size()) << "no change, no notification";
}

TEST_F(OptionTest, SelectedAttributeValues) {
  for (const wchar_t* value : {L"true", L"True", L"TRUE", L"1"}) {
    // Each value is set after its opposite, so it must change the state to pass.
    check_->SetAttribute(L"selected", L"false");
    check_->SetAttribute(L"selected", value);
    EXPECT_TRUE(check_->IsSelected()) << value;
  }
  for (const wchar_t* value : {L"false", L"False", L"", L"no"}) {
    check_->SetAttribute(L"selected", L"true");
    check_->SetAttribute(L"selected", value);
    EXPECT_FALSE(check_->IsSelected()) << value;
  }
}

TEST_F(OptionTest, ChangingOrLeavingTheGroup) {
  a_->SetGroup(L"other");
  // The mode group shrinks to b and c, so selecting a now clears only inside "other".
  EXPECT_EQ(2, pm_.GetOptionGroup(L"mode")->GetSize());
  a_->Selected(true);
  EXPECT_FALSE(Find<COptionUI>(L"late")->IsSelected()) << "cleared in the new group";
  EXPECT_TRUE(b_->IsSelected()) << "the old group is not touched";

  // A destroyed option leaves its group.
  static_cast<CContainerUI*>(pm_.GetRoot())->Remove(c_);
  CStdPtrArray* group = pm_.GetOptionGroup(L"mode");
  ASSERT_NE(nullptr, group);
  EXPECT_EQ(1, group->GetSize());
  EXPECT_EQ(b_, group->GetAt(0));
}

// While selected, the selected colour replaces the state colours.
TEST_F(OptionTest, SelectedBackgroundWinsOverState) {
  // Two pixels in from the top-left corner, inside the option's background.
  const int x = a_->GetPos().left + 2, y = a_->GetPos().top + 2;
  EXPECT_EQ(0xFF101010u, Pixel(x, y));
  MoveTo(CenterOf(a_));
  EXPECT_EQ(0xFF202020u, Pixel(x, y));
  Click(a_);
  EXPECT_EQ(0xFF00A000u, Pixel(x, y));
}

// Selected state images: the selected image of the state, falling back to
// "selectedimage", and the normal images once cleared. The images are the
// gallery's switch (a light knob left when off, a white one right when on).
class OptionImageTest : public ControlsTest {
 protected:
  void SetUp() override {
    // Set before Build so the image files named in the layout resolve; TearDown empties it again.
    CPaintManagerUI::SetResourcePath(std::string(OXBROOK_UI_TEST_DATA) + "/gallery");
    Build(LR"(
      <HorizontalLayout inset="10,10,10,10">
        <Option name="switch" width="34" height="18" normalimage="file='switch_off.svg'"
                selectedimage="file='switch_on.svg'" selecteddisimage="file='frame.png'" />
      </HorizontalLayout>)");
  }
  void TearDown() override { CPaintManagerUI::SetResourcePath(""); }
};

TEST_F(OptionImageTest, SelectedImagesFollowStateAndSelection) {
  auto* option = Find<COptionUI>(L"switch");
  // The switch starts at the 10-pixel inset. The x offsets 9 and 25 fall on the left and right
  // knob of the 34x18 image, and 9 is its mid-height.
  const int left_knob = 10 + 9, right_knob = 10 + 25, y = 10 + 9;
  EXPECT_EQ(0xFFC9CCD3u, Pixel(left_knob, y));
  EXPECT_EQ(0xFF4A4E57u, Pixel(right_knob, y));
  option->Selected(true);
  EXPECT_EQ(0xFF34D178u, Pixel(left_knob, y));
  EXPECT_EQ(0xFFFFFFFFu, Pixel(right_knob, y));
  MoveTo(CenterOf(option));
  EXPECT_EQ(0xFFFFFFFFu, Pixel(right_knob, y)) << "no selected hot image: the selected one";
  option->SetEnabled(false);
  // 17 is the middle of the 34-pixel switch, read here from the selected disabled image.
  EXPECT_EQ(0xFF2B3038u, Pixel(10 + 17, y)) << "the selected disabled image";
  option->Selected(false);
  // Cleared while still disabled, the option shows its off image again.
  EXPECT_EQ(0xFFC9CCD3u, Pixel(left_knob, y));
}

}  // namespace
