/*
 * Runs two rolling labels in a layout and checks that only the one whose text overflows its width
 * scrolls, in fixed pixel steps, that ending the roll resets and freezes the offset, and that
 * lengthening the other label's text sets it rolling.
 */
#include "platform/ui/roll_text_ui.h"

#include <gtest/gtest.h>

#include "controls_test_util.h"

namespace {

using controls_test::ControlsTest;

class RollTextTest : public ControlsTest {
 protected:
  void SetUp() override {
    Build(LR"(
      <VerticalLayout inset="10,10,10,10" childpadding="4">
        <RollText name="long" width="80" height="20" rollinterval="10" rollstep="3"
                  text="A ticker text far too long for eighty pixels" />
        <RollText name="short" width="200" height="20" rollinterval="10" text="Fits" />
      </VerticalLayout>)");
  }
};

TEST_F(RollTextTest, RollsOnlyTextThatDoesNotFit) {
  auto* rolling = Find<CRollTextUI>(L"long");
  auto* still = Find<CRollTextUI>(L"short");
  ASSERT_TRUE(rolling->IsRolling());
  // Nine pixels means at least three steps, so the remainder check below shows that each tick
  // advances by rollstep.
  ASSERT_TRUE(RunUntil([rolling] { return rolling->GetOffset() >= 9; }));
  EXPECT_EQ(0, rolling->GetOffset() % 3) << "steps of three pixels";
  EXPECT_EQ(0, still->GetOffset());

  rolling->EndRoll();
  EXPECT_EQ(0, rolling->GetOffset());
  RunFor(25);
  EXPECT_EQ(0, rolling->GetOffset());

  // A text that grows too long starts rolling.
  still->SetText(L"Now a text that is much too long for two hundred pixels of room");
  pm_.PaintDirty();
  EXPECT_TRUE(RunUntil([still] { return still->GetOffset() > 0; }));
}

}  // namespace
