// The editor's rows as built from the skin's schema: the control each kind
// of entry gets, the look and styles applied to it, where it starts and
// what it gives back.

#include "main_window/EditItemUI.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "editor_test_util.h"
#include "main_window/EditItemStyle.h"
#include "model/EditItemType.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/combo_ui.h"
#include "platform/ui/render_engine.h"

namespace {

using editor_test::EditorTest;
namespace style = edit_item_style;

// Keys whose rows must hold a switch; kDropDownKeys lists those that must hold a drop-down, and
// every other key is expected to get a text edit. The test never reads an entry's type, so these
// sets must follow the shipped schema whenever it changes.
const std::set<std::wstring> kSwitchKeys = {
    L"bEnablePlayerToPlayerDamage", L"bEnableFriendlyFire", L"bEnableInvaderEnemy",
    L"bEnableAimAssistPad", L"bEnableAimAssistKeyboard", L"bAutoResetGuildNoOnlinePlayers",
    L"bIsPvP", L"bEnableFastTravel", L"bIsStartLocationSelectByMap", L"bExistPlayerAfterLogout",
    L"bEnableDefenseOtherGuildPlayer", L"RCONEnabled"};
const std::set<std::wstring> kDropDownKeys = {L"Difficulty", L"DeathPenalty"};

using EditItemTest = EditorTest;

// Checks each row against entries_ at the same index, so Build must create exactly one row per
// entry, in schema order.
TEST_F(EditItemTest, EachSchemaEntryGetsTheControlOfItsKindWithTheRowLook) {
  Build();
  // 55 is the number of entries in the shipped schema; adding or removing an entry there changes
  // it.
  ASSERT_EQ(55, host_->GetCount());
  for (int i = 0; i < host_->GetCount(); ++i) {
    EditItemUI* row = Row(i);
    ASSERT_NE(nullptr, row);
    const EditItemModel& entry = row->entry();
    // Tags every failure in this iteration with the entry's key, so a failing row can be told
    // apart among the 55.
    SCOPED_TRACE(cr_base::SysWideToUTF8(entry.key));
    EXPECT_EQ(entries_[i].key, entry.key);

    // Row and caption.
    EXPECT_EQ(style::kRowWidth, row->GetFixedWidth());
    EXPECT_EQ(style::kRowHeight, row->GetFixedHeight());
    // Colours are written in the layout's text form, a hex colour plus an opacity, and parsed the
    // way the engine parses them.
    EXPECT_EQ(CRenderEngine::ParseColor(L"#FFFFFF 14%"), row->GetBorderColor());
    EXPECT_EQ(CRenderEngine::ParseColor(L"#FFFFFF 6%"), row->GetBkColor());
    EXPECT_EQ(1, row->GetBorderSize());
    // Exactly two children: the caption first, then the value cell that holds whichever control
    // the entry gets.
    EXPECT_EQ(2, row->GetCount());
    EXPECT_EQ(row->caption_label(), row->GetItemAt(0));
    EXPECT_EQ(entry.name, row->caption_label()->GetText());
    EXPECT_EQ(style::kCaptionTextColor, row->caption_label()->GetTextColor());

    const bool is_switch = kSwitchKeys.count(entry.key) > 0;
    const bool is_drop_down = kDropDownKeys.count(entry.key) > 0;
    // Exactly one of the three value accessors is non-null for each row.
    EXPECT_EQ(is_switch, row->value_switch() != nullptr);
    EXPECT_EQ(is_drop_down, row->value_drop_down() != nullptr);
    EXPECT_EQ(!is_switch && !is_drop_down, row->value_edit() != nullptr);

    if (is_switch) {
      // The style is the layout's: 34 x 18 with the switch images.
      EXPECT_EQ(34, row->value_switch()->GetFixedWidth());
      EXPECT_EQ(18, row->value_switch()->GetFixedHeight());
      EXPECT_EQ(L"file='switcher_on.svg' ", row->value_switch()->GetSelectedImage());
      // The switch starts on only when the default is exactly "True"; any other text leaves it
      // off.
      EXPECT_EQ(entry.default_value == L"True", row->value_switch()->IsSelected());
    } else if (is_drop_down) {
      CComboUI* combo = row->value_drop_down();
      EXPECT_EQ(102, combo->GetFont());
      EXPECT_EQ(200, combo->GetDropBoxSize().cx);
      EXPECT_EQ(133, combo->GetDropBoxSize().cy);
      EXPECT_EQ(0xFF292E36u, combo->GetDropBox()->GetBkColor());
      // ASSERT keeps the loop below from reading past the combo's items.
      ASSERT_EQ(static_cast<int>(entry.drop_values.size()), combo->GetCount());
      for (int c = 0; c < combo->GetCount(); ++c) {
        EXPECT_EQ(entry.drop_values[c].name, combo->GetItemAt(c)->GetText());
        // Each choice shows its name but carries its value in its user data, and the value is what
        // GetPair gives back.
        EXPECT_EQ(entry.drop_values[c].value, combo->GetItemAt(c)->GetUserData());
        EXPECT_EQ(style::kDropItemWidth, combo->GetItemAt(c)->GetFixedWidth());
      }
    } else {
      auto* edit = row->value_edit();
      EXPECT_EQ(style::kEditHeight, edit->GetFixedHeight());
      EXPECT_EQ(style::kEditTextColor, edit->GetTextColor());
      // A range label exists whenever allowed_range is non-empty, even when the range names no
      // bounds.
      EXPECT_EQ(entry.allowed_range.empty(), row->range_label() == nullptr);
      if (row->range_label()) {
        // The label shows a fixed prefix followed by the raw range text, which is not parsed.
        EXPECT_EQ(L"范围：" + entry.allowed_range, row->range_label()->GetText());
        EXPECT_EQ(style::kRangeTextColor, row->range_label()->GetTextColor());
        EXPECT_EQ(style::kRangeWidth, row->range_label()->GetFixedWidth());
      }
    }
    // Before any edit, each kind of row gives back its key with the schema's default value.
    EXPECT_EQ((OptionSetting{entry.key, entry.default_value}), row->GetPair());
  }
}

// Positions exist only after the host has laid the rows out, hence EnsureVisible and PaintDirty
// before each GetPos.
TEST_F(EditItemTest, RowsShareTheWidthAsTheHostLaysThemOut) {
  Build();
  // A text row: caption and value cell share what the inset leaves; the
  // range label keeps its 130 at the right end of the cell.
  EditItemUI* text = RowOf(L"DayTimeSpeedRate");
  host_->EnsureVisible(text);
  pm().PaintDirty();
  const RECT row_rc = text->GetPos();
  // A laid-out row is 492 by 44; its last control ends 14 short of the row's right edge.
  EXPECT_EQ(492, row_rc.right - row_rc.left);
  EXPECT_EQ(44, row_rc.bottom - row_rc.top);
  EXPECT_EQ(130, text->range_label()->GetWidth());
  EXPECT_EQ(row_rc.right - 14, text->range_label()->GetPos().right);
  EXPECT_EQ(16, text->value_edit()->GetHeight());

  // A switch row: the caption takes everything beside the 34-wide switch.
  EditItemUI* on_off = RowOf(L"bEnableFastTravel");
  host_->EnsureVisible(on_off);
  pm().PaintDirty();
  EXPECT_EQ(34, on_off->value_switch()->GetWidth());
  EXPECT_EQ(on_off->GetPos().right - 14, on_off->value_switch()->GetPos().right);
  // The caption ends exactly where the switch begins.
  EXPECT_EQ(on_off->value_switch()->GetPos().left, on_off->caption_label()->GetPos().right);
}

// One starting case. When remembered is set, it is parsed into options_ before Build, so the row
// starts from that value instead of the schema default. selected is the expected index (-1 for
// none), shown the combo's text and sent what GetPair returns.
struct DropDownCase {
  const char* what;
  const wchar_t* remembered;  // the option list's value text, or null
  const wchar_t* key;
  int selected;
  const wchar_t* shown;
  const wchar_t* sent;
};

// Names each instance by its what field, for example
// Starts/DropDownStartTest.StartsOnTheChoiceOfTheStartingValue/DifficultyHard.
std::string PrintDropDownCase(const ::testing::TestParamInfo<DropDownCase>& info) {
  return info.param.what;
}

class DropDownStartTest : public EditorTest,
                          public ::testing::WithParamInterface<DropDownCase> {};

TEST_P(DropDownStartTest, StartsOnTheChoiceOfTheStartingValue) {
  const DropDownCase& c = GetParam();
  if (c.remembered) {
    // The remembered text uses the parenthesized OptionSettings form, for example
    // "(DeathPenalty=Item)".
    ASSERT_TRUE(options_.ParseValue(c.remembered));
  }
  Build();
  EditItemUI* row = RowOf(c.key);
  EXPECT_EQ(c.selected, row->value_drop_down()->GetCurSel());
  EXPECT_EQ(c.shown, row->value_drop_down()->GetText());
  EXPECT_EQ((OptionSetting{c.key, c.sent}), row->GetPair());
}

// The schema defaults are None, choice 0 of Difficulty, and All, choice 3 of DeathPenalty.
INSTANTIATE_TEST_SUITE_P(
    Starts, DropDownStartTest,
    ::testing::Values(
        DropDownCase{"DifficultyDefault", nullptr, L"Difficulty", 0, L"自定义", L"None"},
        DropDownCase{"DeathPenaltyDefault", nullptr, L"DeathPenalty", 3, L"掉落所有物品及队伍内帕鲁",
                     L"All"},
        DropDownCase{"DeathPenaltyItem", L"(DeathPenalty=Item)", L"DeathPenalty", 1,
                     L"掉落装备以外的道具", L"Item"},
        DropDownCase{"DifficultyHard", L"(Difficulty=Hard)", L"Difficulty", 3, L"困难", L"Hard"},
        // No choice carries the value: nothing selected, the value is kept.
        DropDownCase{"DeathPenaltyUnknown", L"(DeathPenalty=Everything)", L"DeathPenalty", -1, L"",
                     L"Everything"},
        // Values compare exactly.
        DropDownCase{"DeathPenaltyCase", L"(DeathPenalty=item)", L"DeathPenalty", -1, L"",
                     L"item"}),
    PrintDropDownCase);

TEST_F(EditItemTest, PickingAChoiceGivesBackItsValue) {
  Build();
  EditItemUI* row = RowOf(L"DeathPenalty");
  // Choice 1 of DeathPenalty carries "Item", so picking it changes what GetPair returns.
  ASSERT_TRUE(row->value_drop_down()->SelectItem(1));
  EXPECT_EQ(L"掉落装备以外的道具", row->value_drop_down()->GetText());
  EXPECT_EQ((OptionSetting{L"DeathPenalty", L"Item"}), row->GetPair());
}

// A hand-made schema of three entries reaches cases the shipped one does not contain.
TEST_F(EditItemTest, SchemaEdgesOutsideTheShippedDocument) {
  EditItemModel twice;  // two choices share a value: the later one is chosen
  twice.key = L"Twice";
  // The type is stored as an int, so the enum is cast.
  twice.type = static_cast<int>(EditItemType::DropDown);
  twice.default_value = L"x";
  twice.drop_values.resize(3);
  twice.drop_values[0].name = L"first";
  twice.drop_values[0].value = L"x";
  twice.drop_values[1].name = L"second";
  twice.drop_values[1].value = L"x";
  twice.drop_values[2].name = L"other";
  twice.drop_values[2].value = L"y";
  EditItemModel unknown;  // a kind the editor has no control for
  unknown.key = L"Unknown";
  unknown.name = L"?";
  unknown.type = 7;
  unknown.default_value = L"kept";
  EditItemModel no_hyphen;  // a range that names no bounds: not checked
  no_hyphen.key = L"NoHyphen";
  no_hyphen.allowed_range = L"5";
  no_hyphen.default_value = L"1";
  // Build then uses these three entries in place of the shipped schema, as the row count below
  // confirms.
  entries_ = {twice, unknown, no_hyphen};
  Build();
  ASSERT_EQ(3, host_->GetCount());

  // Index 1 is the second of the two choices carrying "x"; the "y" choice is not picked.
  EXPECT_EQ(1, Row(0)->value_drop_down()->GetCurSel());
  EXPECT_EQ((OptionSetting{L"Twice", L"x"}), Row(0)->GetPair());

  // An unknown kind gets no value cell at all, yet GetPair still returns the default.
  EXPECT_EQ(1, Row(1)->GetCount());  // the caption only
  EXPECT_EQ((OptionSetting{L"Unknown", L"kept"}), Row(1)->GetPair());

  ASSERT_NE(nullptr, Row(2)->range_label());
  EXPECT_EQ(L"范围：5", Row(2)->range_label()->GetText());
  // "12345" is accepted and given back as typed, because a range without a hyphen sets no bounds.
  Row(2)->value_edit()->SetText(L"12345");
  EXPECT_FALSE(Row(2)->IsMarkedInvalid());
  EXPECT_EQ((OptionSetting{L"NoHyphen", L"12345"}), Row(2)->GetPair());
}

}  // namespace
