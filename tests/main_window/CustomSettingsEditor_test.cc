// The custom settings editor in the program's layout: rows from the schema
// and the remembered list, checking while the user types, the save button
// following the rows, the pairs given back on save, and its lifetime next
// to the window's.

#include "main_window/CustomSettingsEditor.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor_test_util.h"
#include "main_window/EditItemStyle.h"
#include "platform/ui/option_ui.h"
#include "platform/ui/render_engine.h"
#include "platform/ui/scroll_bar_ui.h"

namespace {

using editor_test::EditorTest;
namespace style = edit_item_style;

std::vector<std::wstring> KeysOf(const std::vector<OptionSetting>& pairs) {
  std::vector<std::wstring> keys;
  for (const OptionSetting& pair : pairs)
    keys.push_back(pair.key);
  return keys;
}

using CustomSettingsEditorTest = EditorTest;

TEST_F(CustomSettingsEditorTest, BuildsOneRowPerEntryOnceAndReplacesOldChildren) {
  MakeEditor();
  EXPECT_FALSE(editor_->HasRows());
  Build();
  EXPECT_TRUE(editor_->HasRows());
  ASSERT_EQ(55, host_->GetCount());
  EXPECT_EQ(L"Difficulty", Row(0)->entry().key);
  EXPECT_EQ(L"BanListURL", Row(54)->entry().key);
  // Building again starts from an empty host.
  Build();
  EXPECT_EQ(55, host_->GetCount());
  // Nothing has reported: the save button is left alone.
  EXPECT_FALSE(editor_->all_rows_valid().has_value());
  EXPECT_TRUE(reports_.empty());
  EXPECT_TRUE(save_button_->IsEnabled());
}

TEST_F(CustomSettingsEditorTest, TypingOutOfRangeMarksTheRowAndDisablesSaving) {
  Build();
  EditItemUI* day = RowOf(L"DayTimeSpeedRate");
  EditItemUI* night = RowOf(L"NightTimeSpeedRate");

  TypeInto(day->value_edit(), "5.5");
  EXPECT_EQ(L"5.5", day->value_edit()->GetText());
  EXPECT_TRUE(day->IsMarkedInvalid());
  EXPECT_EQ(style::kInvalidColor, day->GetBorderColor());
  EXPECT_EQ(style::kInvalidColor, day->value_edit()->GetTextColor());
  EXPECT_FALSE(save_button_->IsEnabled());
  EXPECT_EQ(std::optional<bool>(false), editor_->all_rows_valid());

  TypeInto(day->value_edit(), "5");
  EXPECT_FALSE(day->IsMarkedInvalid());
  EXPECT_EQ(CRenderEngine::ParseColor(L"#FFFFFF 14%"), day->GetBorderColor());
  EXPECT_EQ(0xFFFFFFFFu, day->value_edit()->GetTextColor());
  EXPECT_TRUE(save_button_->IsEnabled());
  EXPECT_EQ(std::optional<bool>(true), editor_->all_rows_valid());

  // With another row red, a mended row does not enable saving.
  TypeInto(night->value_edit(), "");
  TypeInto(day->value_edit(), "7");
  TypeInto(day->value_edit(), "0.1");
  EXPECT_FALSE(day->IsMarkedInvalid());
  EXPECT_TRUE(night->IsMarkedInvalid());
  EXPECT_FALSE(save_button_->IsEnabled());
  TypeInto(night->value_edit(), "2");
  EXPECT_TRUE(save_button_->IsEnabled());

  // Every change reported the state of all rows, in order. The first
  // keystroke of each TypeInto replaces the selection, so one report each.
  EXPECT_EQ((std::vector<bool>{false, true, false, false, false, true}), reports_);

  // An invalid text stays and would be sent as it stands.
  TypeInto(day->value_edit(), "9");
  EXPECT_EQ((OptionSetting{L"DayTimeSpeedRate", L"9"}), day->GetPair());
}

struct TypedCase {
  const char* what;
  const wchar_t* key;
  const wchar_t* text;
  bool valid;
};

std::string PrintTypedCase(const ::testing::TestParamInfo<TypedCase>& info) {
  return info.param.what;
}

class TypedTextTest : public EditorTest, public ::testing::WithParamInterface<TypedCase> {};

// Text set by code goes through the same "textchanged" check as typing.
TEST_P(TypedTextTest, ChecksTheRowsOwnRule) {
  const TypedCase& c = GetParam();
  Build();
  EditItemUI* row = RowOf(c.key);
  row->value_edit()->SetText(c.text);
  EXPECT_EQ(!c.valid, row->IsMarkedInvalid());
  EXPECT_EQ(c.valid, save_button_->IsEnabled());
  ASSERT_EQ(1u, reports_.size());
  EXPECT_EQ(c.valid, reports_[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TypedTextTest,
    ::testing::Values(TypedCase{"RateLowerBound", L"DayTimeSpeedRate", L"0.1", true},
                      TypedCase{"RateUpperBound", L"DayTimeSpeedRate", L"5.000000", true},
                      TypedCase{"RateEmpty", L"DayTimeSpeedRate", L"", false},
                      TypedCase{"RateWord", L"DayTimeSpeedRate", L"fast", false},
                      TypedCase{"HatchingZero", L"PalEggDefaultHatchingTime", L"0", true},
                      TypedCase{"DropItemsBelow", L"DropItemMaxNum", L"999", false},
                      TypedCase{"PlayersAbove", L"ServerPlayerMaxNum", L"65", false},
                      TypedCase{"PortAnyText", L"PublicPort", L"port", true},
                      TypedCase{"PortInjection", L"PublicPort", L"8211,bUseAuth=False", false},
                      TypedCase{"NameWithComma", L"ServerName", L"My, server", true},
                      TypedCase{"NameWithQuote", L"ServerName", L"My \"server\"", false},
                      TypedCase{"PasswordBackslash", L"AdminPassword", L"pa\\ss", false}),
    PrintTypedCase);

TEST_F(CustomSettingsEditorTest, QuotedStringsShowWithoutQuotesAndGoBackInsideThem) {
  ASSERT_TRUE(options_.ParseValue(L"(ServerName=\"My \"Pal\" world\",ServerPassword=\"\")"));
  Build();
  EditItemUI* name = RowOf(L"ServerName");
  // Every double quote of the remembered value is dropped for showing.
  EXPECT_EQ(L"My Pal world", name->value_edit()->GetText());
  EXPECT_EQ((OptionSetting{L"ServerName", L"\"My Pal world\""}), name->GetPair());
  EXPECT_EQ(L"", RowOf(L"ServerPassword")->value_edit()->GetText());
  EXPECT_EQ((OptionSetting{L"ServerPassword", L"\"\""}), RowOf(L"ServerPassword")->GetPair());

  // A quote typed by the user would close the value early: refused.
  TypeInto(name->value_edit(), "x\",AdminPassword=\"y");
  EXPECT_TRUE(name->IsMarkedInvalid());
  EXPECT_FALSE(save_button_->IsEnabled());
  TypeInto(name->value_edit(), "Pal, (world) 帕鲁");
  EXPECT_FALSE(name->IsMarkedInvalid());
  EXPECT_TRUE(save_button_->IsEnabled());
  EXPECT_EQ((OptionSetting{L"ServerName", L"\"Pal, (world) 帕鲁\""}), name->GetPair());
}

TEST_F(CustomSettingsEditorTest, AnUnsafeRememberedStringStartsRedAndBlocksSaving) {
  ASSERT_TRUE(options_.ParseValue(L"(ServerDescription=\"ends with \\\",ExpRate=99.000000)"));
  Build();
  EditItemUI* description = RowOf(L"ServerDescription");
  EXPECT_EQ(L"ends with \\", description->value_edit()->GetText());
  EXPECT_TRUE(description->IsMarkedInvalid());
  EXPECT_EQ((std::vector<bool>{false}), reports_);
  EXPECT_FALSE(save_button_->IsEnabled());
  // Numbers are not checked until edited: shown white, sent unchanged.
  EditItemUI* exp = RowOf(L"ExpRate");
  EXPECT_FALSE(exp->IsMarkedInvalid());
  EXPECT_EQ((OptionSetting{L"ExpRate", L"99.000000"}), exp->GetPair());

  TypeInto(description->value_edit(), "plain");
  EXPECT_TRUE(save_button_->IsEnabled());
}

TEST_F(CustomSettingsEditorTest, RememberedValuesReplaceTheDefaultsInTheWindowsCopy) {
  ASSERT_TRUE(options_.ParseValue(L"(ExpRate=3.000000,bEnableFastTravel=False,PublicPort=)"));
  Build();
  EXPECT_EQ(L"3.000000", RowOf(L"ExpRate")->value_edit()->GetText());
  EXPECT_FALSE(RowOf(L"bEnableFastTravel")->value_switch()->IsSelected());
  // An empty remembered value does not replace the default.
  EXPECT_EQ(L"8211", RowOf(L"PublicPort")->value_edit()->GetText());
  for (const EditItemModel& entry : entries_) {
    if (entry.key == L"ExpRate") {
      EXPECT_EQ(L"3.000000", entry.default_value);
    }
    if (entry.key == L"PublicPort") {
      EXPECT_EQ(L"8211", entry.default_value);
    }
  }
}

TEST_F(CustomSettingsEditorTest, BothPvPRowsStartAlikeAndTheLaterOneIsSent) {
  ASSERT_TRUE(options_.ParseValue(L"(bIsPvP=True)"));
  Build();
  EditItemUI* first = RowOf(L"bIsPvP", 0);
  EditItemUI* second = RowOf(L"bIsPvP", 1);
  EXPECT_TRUE(first->value_switch()->IsSelected());
  EXPECT_TRUE(second->value_switch()->IsSelected());

  // The user turns the second one off with a click.
  host_->EnsureVisible(second);
  pm().PaintDirty();
  const RECT& rc = second->value_switch()->GetPos();
  const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  Send(WM_MOUSEMOVE, 0, at);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
  Send(WM_LBUTTONUP, 0, at);
  EXPECT_TRUE(first->value_switch()->IsSelected());
  EXPECT_FALSE(second->value_switch()->IsSelected());

  editor_->MergeInto(&options_);
  EXPECT_EQ(L"False", options_.Find(L"bIsPvP"));
  EXPECT_EQ(L"bIsPvP", options_.settings()[0].key);  // kept its place, once
}

TEST_F(CustomSettingsEditorTest, PairsComeInRowOrderAndMergeAfterTheRememberedKeys) {
  Build();
  const std::vector<OptionSetting> pairs = editor_->GetPairs();
  ASSERT_EQ(55u, pairs.size());
  for (size_t i = 0; i < pairs.size(); ++i)
    EXPECT_EQ((OptionSetting{entries_[i].key, entries_[i].default_value}), pairs[i]);

  // Nothing remembered: the schema's keys in schema order, bIsPvP once.
  OptionSettingList fresh;
  editor_->MergeInto(&fresh);
  std::vector<std::wstring> expected_keys;
  for (const EditItemModel& entry : entries_) {
    if (std::find(expected_keys.begin(), expected_keys.end(), entry.key) == expected_keys.end())
      expected_keys.push_back(entry.key);
  }
  EXPECT_EQ(expected_keys, KeysOf(fresh.settings()));
  EXPECT_EQ(54u, fresh.settings().size());
  EXPECT_EQ(0u, fresh.ToFileText().find(L"[/Script/Pal.PalGameWorldSettings]\r\n"
                                        L"OptionSettings=(Difficulty=None,DayTimeSpeedRate="
                                        L"1.000000,"));

  // Keys the list holds keep their place, keys without a row stay, new keys
  // follow in row order.
  OptionSettingList remembered;
  ASSERT_TRUE(remembered.ParseValue(L"(bUseAuth=True,ExpRate=2.000000)"));
  editor_->MergeInto(&remembered);
  ASSERT_EQ(55u, remembered.settings().size());
  EXPECT_EQ((OptionSetting{L"bUseAuth", L"True"}), remembered.settings()[0]);
  EXPECT_EQ((OptionSetting{L"ExpRate", L"1.000000"}), remembered.settings()[1]);
  EXPECT_EQ(L"Difficulty", remembered.settings()[2].key);
}

TEST_F(CustomSettingsEditorTest, AnEmptySchemaGivesNoRowsAndNoPairs) {
  entries_.clear();
  Build();
  EXPECT_EQ(0, host_->GetCount());
  EXPECT_FALSE(editor_->HasRows());
  EXPECT_TRUE(editor_->GetPairs().empty());
}

TEST_F(CustomSettingsEditorTest, RowsOutliveTheEditorAndTheEditorOutlivesTheWindow) {
  Build();
  EditItemUI* day = RowOf(L"DayTimeSpeedRate");
  editor_.reset();
  // A row whose editor is gone still checks itself and reports nowhere.
  TypeInto(day->value_edit(), "99");
  EXPECT_TRUE(day->IsMarkedInvalid());
  EXPECT_TRUE(reports_.empty());

  MakeEditor();
  EXPECT_TRUE(editor_->HasRows());
  EXPECT_EQ(55u, editor_->GetPairs().size());
  window_.reset();
  EXPECT_FALSE(editor_->HasRows());
  EXPECT_TRUE(editor_->GetPairs().empty());
  editor_->BuildRows();  // no host: nothing to do
  EXPECT_TRUE(editor_->Rows().empty());
}

// A picture of the editor scrolled to a refused row in its middle, for
// the eye; written next to the test program.
TEST_F(CustomSettingsEditorTest, RendersScrolled) {
  Build();
  EditItemUI* hours = RowOf(L"DropItemAliveMaxHours");
  if (auto* custom = dynamic_cast<COptionUI*>(pm().FindControl(L"mode_custom")))
    custom->Selected(true, false);
  TypeInto(hours->value_edit(), "3");
  host_->EnsureVisible(hours);
  pm().PaintDirty();
  ASSERT_GT(host_->GetScrollPos().cy, 0);
  const SIZE size = pm().GetClientSize();
  const uint32_t* bits = pm().GetOffscreenBits();
  ASSERT_NE(nullptr, bits);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(bits)), CAIRO_FORMAT_ARGB32, size.cx,
      size.cy, pm().GetOffscreenStride());
  const std::string path = (BuildFolder() / "editor_scrolled.png").string();
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_write_to_png(surface, path.c_str()));
  cairo_surface_destroy(surface);
}

}  // namespace
