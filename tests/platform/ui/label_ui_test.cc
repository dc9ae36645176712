/*
 * Exercises the label and text controls of one layout built in a 200x400 window. It checks which
 * DT_ style flags the attributes leave set, a width computed from the measured text plus its
 * padding, heights taken from the default font's line height and from wrapping, and how sizes and
 * padding scale with the DPI. Changes made after SetUp reach the positions only once
 * pm_.PaintDirty() has run the layout again.
 */
#include "platform/ui/label_ui.h"

#include <gtest/gtest.h>

#include "controls_test_util.h"
#include "platform/ui/font_info.h"
#include "platform/ui/text_ui.h"

namespace {

using controls_test::ControlsTest;

class LabelTest : public ControlsTest {
 protected:
  void SetUp() override {
    // The 10-pixel inset leaves a 180-pixel column for the wrapping controls. The text padding of
    // 8 left and 6 right is the 14 that the width tests add to the measured text.
    Build(LR"(
      <VerticalLayout inset="10,10,10,10" childpadding="4">
        <HorizontalLayout height="24">
          <Label name="auto" autocalcwidth="true" textpadding="8,0,6,0" text="Auto 宽度" />
          <Control name="rest" />
        </HorizontalLayout>
        <Label name="plain" text="One line" />
        <Label name="wrap" wordbreak="true" text="A sentence long enough to need several lines in a narrow column of text." />
        <Text name="text" text="A text block wraps at words too, and asks for the height it needs." />
      </VerticalLayout>)",
          200, 400);
  }
};

TEST_F(LabelTest, AttributesSetTheTextStyle) {
  struct Case {
    const wchar_t* name;
    const wchar_t* value;
    UINT set;
    UINT cleared;
  } const kCases[] = {
      {L"align", L"center", DT_CENTER, DT_RIGHT},
      {L"align", L"right", DT_RIGHT, DT_CENTER},
      {L"align", L"left", 0, DT_CENTER | DT_RIGHT},
      {L"valign", L"top", 0, DT_VCENTER | DT_BOTTOM},
      {L"valign", L"bottom", DT_BOTTOM, DT_VCENTER},
      {L"valign", L"vcenter", DT_VCENTER, DT_BOTTOM},
      {L"endellipsis", L"true", DT_END_ELLIPSIS, 0},
      {L"endellipsis", L"false", 0, DT_END_ELLIPSIS},
      {L"wordbreak", L"true", DT_WORDBREAK, DT_SINGLELINE},
      {L"multiline", L"false", DT_SINGLELINE, DT_WORDBREAK},
  };
  auto* label = Find<CLabelUI>(L"plain");
  EXPECT_EQ(DT_SINGLELINE | DT_VCENTER, label->GetTextStyle()) << "a label's default";
  // The cases run in order on one label, so each also checks that its attribute removed a bit set
  // by an earlier case: align=right after center must clear DT_CENTER.
  for (const Case& c : kCases) {
    label->SetAttribute(c.name, c.value);
    EXPECT_EQ(c.set, label->GetTextStyle() & (c.set | c.cleared)) << c.name << "=" << c.value;
  }
  EXPECT_EQ(DT_WORDBREAK, Find<CTextUI>(L"text")->GetTextStyle()) << "a text's default";
}

TEST_F(LabelTest, AutoWidthFollowsTheTextAndItsPadding) {
  auto* label = Find<CLabelUI>(L"auto");
  const int text_width = label->MeasureText().cx;
  ASSERT_GT(text_width, 20);
  EXPECT_EQ(text_width + 14, label->GetPos().right - label->GetPos().left);

  // A longer text moves the control beside it at the next layout.
  const int rest_left = Find(L"rest")->GetPos().left;
  label->SetText(L"Auto 宽度 with more words");
  pm_.PaintDirty();
  EXPECT_EQ(label->MeasureText().cx + 14, label->GetPos().right - label->GetPos().left);
  EXPECT_GT(Find(L"rest")->GetPos().left, rest_left);
}

TEST_F(LabelTest, HeightsFollowTheFontAndTheWrappedText) {
  const TFontInfo* font = pm_.GetDefaultFontInfo();
  ASSERT_NE(nullptr, font);
  const int line = font->tm.tmHeight;
  const CDuiRect plain(Find(L"plain")->GetPos());
  EXPECT_EQ(line + 4, plain.GetHeight()) << "one line of the font and a little air";
  const CDuiRect wrap(Find(L"wrap")->GetPos());
  EXPECT_GE(wrap.GetHeight(), 3 * line) << "wrapped into the 180-pixel column";
  const CDuiRect text(Find(L"text")->GetPos());
  EXPECT_GE(text.GetHeight(), 2 * line);
}

TEST_F(LabelTest, SizesScaleWithTheDpi) {
  auto* label = Find<CLabelUI>(L"auto");
  const int width_100 = label->GetPos().right - label->GetPos().left;
  pm_.SetDPI(192);
  pm_.PaintDirty();
  const int width_200 = label->GetPos().right - label->GetPos().left;
  // 192 DPI is twice 96, so the width should double; the 6-pixel slack allows for a text width
  // that does not scale exactly.
  EXPECT_NEAR(2 * width_100, width_200, 6);
  // The padding in use is doubled, while the raw padding keeps the layout's values.
  EXPECT_EQ((RECT{16, 0, 12, 0}), label->GetTextPadding());
  EXPECT_EQ((RECT{8, 0, 6, 0}), label->GetRawTextPadding());
}

}  // namespace
