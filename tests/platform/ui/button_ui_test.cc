/*
 * Tests the button control in a windowless control tree built by the shared controls fixture. The
 * layout holds an enabled button, a disabled button and an empty control beside them. The tests
 * send pointer and key input, then check the button's state flags, its recorded "click"
 * notifications and the background colour painted for each state.
 */
#include "platform/ui/button_ui.h"

#include <gtest/gtest.h>

#include "controls_test_util.h"

namespace {

using controls_test::ControlsTest;

class ButtonTest : public ControlsTest {
 protected:
  void SetUp() override {
    Build(LR"(
      <HorizontalLayout inset="10,10,10,10" childpadding="10">
        <Button name="ok" width="80" height="30" text="OK" bkcolor="#FF101010"
                hotbkcolor="#FF202020" pushedbkcolor="#FF303030" disabledbkcolor="#FF404040" />
        <Button name="off" width="80" height="30" text="Off" enabled="false"
                bkcolor="#FF101010" hotbkcolor="#FF202020" />
        <Control name="space" />
      </HorizontalLayout>)");
    ok_ = Find<CButtonUI>(L"ok");
    off_ = Find<CButtonUI>(L"off");
  }

  CButtonUI* ok_ = nullptr;
  CButtonUI* off_ = nullptr;
};

TEST_F(ButtonTest, ClassAndInterface) {
  EXPECT_STREQ(L"ButtonUI", ok_->GetClass());
  EXPECT_EQ(ok_, ok_->GetInterface(L"Button"));
  EXPECT_EQ(ok_, ok_->GetInterface(L"Label"));
  EXPECT_EQ(nullptr, ok_->GetInterface(L"Option"));
}

// The state flags through a whole press: hot (0x08) over it, pushed (0x10)
// while held inside, not pushed while dragged outside, and one "click" for a
// release inside.
TEST_F(ButtonTest, StateFlagsAndClickFollowThePointer) {
  const POINT inside = CenterOf(ok_);
  // Both buttons are 80 wide after an inset of 10 and padding of 10, so they span x 10 to 90 and
  // 100 to 180, and the empty control's centre lies to the right of both.
  const POINT outside = CenterOf(Find(L"space"));

  MoveTo(inside);
  // Masking with both flags checks that hovering sets hot and leaves pushed clear.
  EXPECT_EQ(UISTATE_HOT, ok_->GetButtonState() & (UISTATE_HOT | UISTATE_PUSHED));
  Press(inside);
  EXPECT_TRUE(ok_->GetButtonState() & UISTATE_PUSHED);
  MoveTo(outside);
  EXPECT_FALSE(ok_->GetButtonState() & UISTATE_PUSHED) << "dragged out of the button";
  MoveTo(inside);
  EXPECT_TRUE(ok_->GetButtonState() & UISTATE_PUSHED) << "dragged back in";
  Release(inside);
  EXPECT_FALSE(ok_->GetButtonState() & UISTATE_PUSHED);

  const auto clicks = recorder_.Of(DUI_MSGTYPE_CLICK);
  ASSERT_EQ(1u, clicks.size());
  EXPECT_EQ(ok_, clicks[0].sender);

  MoveTo(outside);
  EXPECT_FALSE(ok_->GetButtonState() & UISTATE_HOT);
}

TEST_F(ButtonTest, ReleaseOutsideDoesNotClick) {
  Press(CenterOf(ok_));
  MoveTo(CenterOf(Find(L"space")));
  Release(CenterOf(Find(L"space")));
  EXPECT_TRUE(recorder_.Of(DUI_MSGTYPE_CLICK).empty());
}

TEST_F(ButtonTest, DisabledButtonIsNeverHotNorClicked) {
  // The state of a disabled button equals the disabled flag alone, with no hot, pushed or focused
  // bits.
  EXPECT_EQ(UISTATE_DISABLED, off_->GetButtonState());
  Click(off_);
  EXPECT_FALSE(off_->GetButtonState() & (UISTATE_HOT | UISTATE_PUSHED));
  EXPECT_TRUE(recorder_.Of(DUI_MSGTYPE_CLICK).empty());
  EXPECT_FALSE(off_->Activate());
}

TEST_F(ButtonTest, SpaceAndReturnClickTheFocusedButton) {
  ok_->SetFocus();
  ASSERT_TRUE(ok_->IsFocused());
  EXPECT_TRUE(ok_->GetButtonState() & UISTATE_FOCUSED);
  Key(VK_SPACE);
  Key(VK_RETURN);
  EXPECT_EQ(2u, recorder_.Of(DUI_MSGTYPE_CLICK).size());
}

// The background follows the state: disabled, pushed, hot, else normal.
TEST_F(ButtonTest, BackgroundColourFollowsTheState) {
  const POINT pt = CenterOf(ok_);
  const int x = ok_->GetPos().left + 3, y = ok_->GetPos().top + 3;
  // Pixel paints the dirty regions before it reads, so each read reflects the message just sent.
  EXPECT_EQ(0xFF101010u, Pixel(x, y));
  MoveTo(pt);
  EXPECT_EQ(0xFF202020u, Pixel(x, y));
  Press(pt);
  EXPECT_EQ(0xFF303030u, Pixel(x, y));
  Release(pt);
  // The pointer still rests on the button, so the disabled colour here shows that disabled takes
  // precedence over hot.
  ok_->SetEnabled(false);
  EXPECT_EQ(0xFF404040u, Pixel(x, y));
}

}  // namespace
