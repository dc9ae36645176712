/*
 * Tests the parser and composer of the parenthesised OptionSettings value of the game's settings
 * file. ParseValue splits text into key/value pairs appended to the list, ToValueText and
 * ToFileText compose them back, and Find and Set read and write by key. Table-driven cases cover
 * quoting, nested lists, unclosed quotes or parentheses and the refusal of text without enclosing
 * parentheses, and each case also re-parses what the list composes. The preset tests need the skin
 * archive installed once per suite, then compare each preset loaded through LoadPresetText with
 * the standard preset plus the expected differences.
 */
#include "model/OptionSettingList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/PresetText.h"
#include "model_test_util.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/resource/resource_reader.h"
#include "shell/SkinArchive.h"
#include "skin/SkinResources.h"

namespace {

// The section header with its CRLF ending, as the game files have it; the expected ToFileText
// results are built from it.
constexpr wchar_t kSectionLine[] = L"[/Script/Pal.PalGameWorldSettings]\r\n";

// One parser input: name becomes the test name, result is what ParseValue must return, and pairs
// is what the list must hold afterwards, empty when the text is refused.
struct ParseCase {
  const char* name;
  std::wstring text;
  bool result;
  std::vector<OptionSetting> pairs;
};

class ParseValueTest : public testing::TestWithParam<ParseCase> {};

// Also: what the list composes reads back as the same pairs.
TEST_P(ParseValueTest, AppendsThePairs) {
  OptionSettingList list;
  EXPECT_EQ(list.ParseValue(GetParam().text), GetParam().result);
  EXPECT_EQ(list.settings(), GetParam().pairs);
  // For refused cases the list stays empty and composes "()", which is itself refused, so reread
  // also stays empty and the comparison still holds.
  OptionSettingList reread;
  reread.ParseValue(list.ToValueText());
  EXPECT_EQ(reread.settings(), list.settings());
}

// Worked example, UnclosedOuterClosedInner: the parenthesis after A never closes, so the comma
// after 1 still splits, while B's (2,3) closes and keeps its inner comma. NoEquals shows that a
// piece without '=' is dropped, yet ParseValue still returns true.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseValueTest,
    testing::Values(
        ParseCase{"TwoPairs", L"(A=1,B=2)", true, {{L"A", L"1"}, {L"B", L"2"}}},
        ParseCase{"TooShort", L"()", false, {}}, ParseCase{"Empty", L"", false, {}},
        ParseCase{"NoEquals", L"(A)", true, {}},
        ParseCase{"EmptyPiecesDropped", L"(A=1,,B=2,)", true, {{L"A", L"1"}, {L"B", L"2"}}},
        ParseCase{"DuplicatesKept", L"(A=1,A=2)", true, {{L"A", L"1"}, {L"A", L"2"}}},
        ParseCase{"EmptyValue", L"(A=,B=\"\")", true, {{L"A", L""}, {L"B", L"\"\""}}},
        ParseCase{"CommaInQuotes",
                  L"(ServerName=\"Tom, Ann & co\",X=1)",
                  true,
                  {{L"ServerName", L"\"Tom, Ann & co\""}, {L"X", L"1"}}},
        ParseCase{"ListValue",
                  L"(CrossplayPlatforms=(Steam,Xbox,PS5,Mac),X=1)",
                  true,
                  {{L"CrossplayPlatforms", L"(Steam,Xbox,PS5,Mac)"}, {L"X", L"1"}}},
        ParseCase{"NestedLists",
                  L"(L=((1,2),(\"a,b\",3)),X=1)",
                  true,
                  {{L"L", L"((1,2),(\"a,b\",3))"}, {L"X", L"1"}}},
        ParseCase{"EqualsInValue",
                  L"(BanListURL=\"https://host/ban.txt?list=a&v=2\",X=1)",
                  true,
                  {{L"BanListURL", L"\"https://host/ban.txt?list=a&v=2\""}, {L"X", L"1"}}},
        ParseCase{"StrayQuoteInName",
                  L"(ServerName=\"say \"hi\" now\",X=1)",
                  true,
                  {{L"ServerName", L"\"say \"hi\" now\""}, {L"X", L"1"}}},
        ParseCase{"ParenthesisInName",
                  L"(ServerName=\"a)b(\",X=1)",
                  true,
                  {{L"ServerName", L"\"a)b(\""}, {L"X", L"1"}}},
        // A quote or parenthesis that never closes protects nothing.
        ParseCase{"UnclosedQuote", L"(A=\"x,B=2)", true, {{L"A", L"\"x"}, {L"B", L"2"}}},
        ParseCase{"UnclosedList", L"(A=(1,B=2)", true, {{L"A", L"(1"}, {L"B", L"2"}}},
        ParseCase{"UnclosedOuterClosedInner",
                  L"(A=(1,B=(2,3),C=4)",
                  true,
                  {{L"A", L"(1"}, {L"B", L"(2,3)"}, {L"C", L"4"}}},
        // A value that opens a quote it never closes leaves the next pairs alone.
        ParseCase{"StrayLeadingQuote",
                  L"(P=\"8211,S=\"a,b\",X=1)",
                  true,
                  {{L"P", L"\"8211"}, {L"S", L"\"a,b\""}, {L"X", L"1"}}},
        ParseCase{"EqualsInQuotedName",
                  L"(S=\"x=\",T=\"y\")",
                  true,
                  {{L"S", L"\"x=\""}, {L"T", L"\"y\""}}},
        ParseCase{"ListAtPieceStart", L"((a,b)=1,X=2)", true, {{L"(a,b)", L"1"}, {L"X", L"2"}}},
        // Quotes and parentheses only open where a value starts.
        ParseCase{"QuoteInsideValue", L"(P=8211\",Q=1)", true, {{L"P", L"8211\""}, {L"Q", L"1"}}},
        ParseCase{"ParenthesisInsideValue", L"(P=8(2,Q=1)", true, {{L"P", L"8(2"}, {L"Q", L"1"}}},
        // Only real enclosing parentheses are dropped; without them the text
        // is refused whole.
        ParseCase{"NoParentheses", L"A=1,B=2", false, {}},
        ParseCase{"NoClosingParenthesis", L"(A=1,B=22", false, {}},
        ParseCase{"NoOpeningParenthesis", L"A=1,B=2)", false, {}},
        ParseCase{"ParenthesesReversed", L")A=1(", false, {}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// The second text lacks its opening parenthesis, so it is refused whole; the list keeps Z and the
// appended A and gains neither B nor C.
TEST(OptionSettingListTest, ParseValueAppendsToWhatIsHeld) {
  OptionSettingList list;
  list.Set({L"Z", L"0"});
  ASSERT_TRUE(list.ParseValue(L"(A=1)"));
  EXPECT_FALSE(list.ParseValue(L"B=2,C=3)"));  // refused: nothing changes
  EXPECT_EQ(list.settings(), (std::vector<OptionSetting>{{L"Z", L"0"}, {L"A", L"1"}}));
}

// Find reads the first occurrence; Set writes every one, so no stale copy of
// a duplicated key stays in the text, and the order and duplicates stay.
TEST(OptionSettingListTest, FindReadsTheFirstOccurrenceAndSetWritesAll) {
  // Worked example: from A=1,C=0,A=2, Set A=3 rewrites both A slots in place, while B and
  // lowercase a are new keys and are appended in call order, giving (A=3,C=0,A=3,B=4,a=5).
  OptionSettingList list;
  ASSERT_TRUE(list.ParseValue(L"(A=1,C=0,A=2)"));
  EXPECT_EQ(list.Find(L"A"), L"1");
  EXPECT_EQ(list.Find(L"a"), L"");  // keys are case-sensitive
  list.Set({L"A", L"3"});
  list.Set({L"B", L"4"});
  list.Set({L"a", L"5"});
  EXPECT_EQ(list.ToValueText(), L"(A=3,C=0,A=3,B=4,a=5)");
}

// An empty list still composes "()" rather than an empty string, and ToFileText ends right after
// the closing parenthesis, with no line break.
TEST(OptionSettingListTest, ComposesTheGameText) {
  OptionSettingList list;
  EXPECT_EQ(list.ToValueText(), L"()");
  EXPECT_EQ(list.ToFileText(), std::wstring(kSectionLine) + L"OptionSettings=()");
  list.Set({L"ServerName", L"\"a\""});
  list.Set({L"Difficulty", L"None"});
  EXPECT_EQ(list.ToFileText(),
            std::wstring(kSectionLine) + L"OptionSettings=(ServerName=\"a\",Difficulty=None)");
}

// Each value holds a comma, '=' or parentheses that would split a piece if the parser did not keep
// quoted and bracketed text whole.
TEST(OptionSettingListTest, ValuesWithCommasAndEqualsSurviveARoundTrip) {
  OptionSettingList list;
  list.Set({L"ServerName", L"\"Tom, Ann, and \u670D (EU=1)\""});
  list.Set({L"CrossplayPlatforms", L"(Steam,Xbox,PS5,Mac)"});
  list.Set({L"BanListURL", L"\"https://host/ban.txt?a=1,b=2\""});
  list.Set({L"AdminPassword", L"\"\""});
  OptionSettingList reread;
  ASSERT_TRUE(reread.ParseValue(list.ToValueText()));
  EXPECT_EQ(reread.settings(), list.settings());
}

// The game's default OptionSettings line: 62 keys, composed back unchanged.
TEST(OptionSettingListTest, DefaultGameLineParsesAndComposesBackUnchanged) {
  // The file ends in ")\r\n\r\n"; dropping those last four characters leaves the OptionSettings
  // line ending in ')'. The section line holds no '(', so the first '(' starts the value.
  const std::wstring file = cr_base::SysUTF8ToWide(ReadSkinSourceFile("PalWorldSettings1.ini"));
  ASSERT_TRUE(file.starts_with(kSectionLine));
  ASSERT_TRUE(file.ends_with(L")\r\n\r\n"));
  const std::wstring line = file.substr(0, file.size() - 4);
  const std::wstring value = line.substr(line.find(L'('));

  OptionSettingList list;
  ASSERT_TRUE(list.ParseValue(value));
  ASSERT_EQ(list.settings().size(), 62u);
  EXPECT_EQ(list.settings().front(), (OptionSetting{L"Difficulty", L"None"}));
  EXPECT_EQ(list.Find(L"ServerName"), L"\"Default Palworld Server\"");
  EXPECT_EQ(list.settings().back(),
            (OptionSetting{L"BanListURL", L"\"https://api.palworldgame.com/api/banlist.txt\""}));
  // Both comparisons are exact, so the composer reproduces the game's own spacing and quoting of
  // all 62 pairs.
  EXPECT_EQ(list.ToValueText(), value);
  EXPECT_EQ(list.ToFileText(), line);
}

// mode is the index passed to LoadPresetText; its file in the skin sources is
// PalWorldSettings<mode+1>.ini.
struct PresetCase {
  int mode;
  std::vector<OptionSetting> differences;  // from the standard preset
};

class PresetTextTest : public testing::TestWithParam<PresetCase> {
 protected:
  // LoadPresetText with ReadSkinFile reads from the installed skin archive, so the archive is
  // registered and installed once for the whole suite and closed after it.
  static void SetUpTestSuite() {
    RegisterSkinResources();
    InstallSkinArchive();
  }
  static void TearDownTestSuite() { resource::CloseArchive(); }
};

// Each preset is read from the skin archive byte for byte, holds the same 62
// keys in the same order, and differs from the standard one only where it
// should.
TEST_P(PresetTextTest, ReadsThePresetFileUnchanged) {
  const int mode = GetParam().mode;
  const std::string file =
      ReadSkinSourceFile("PalWorldSettings" + std::to_string(mode + 1) + ".ini");
  // The file must start with the section header itself, so the byte-for-byte comparison below is
  // not thrown off by a leading byte-order mark.
  ASSERT_EQ(file.substr(0, 3), "[/S");  // no byte-order mark
  const std::wstring text = LoadPresetText(mode, ReadSkinFile);
  EXPECT_EQ(cr_base::SysWideToUTF8(text), file);
  ASSERT_TRUE(text.ends_with(L")\r\n\r\n"));

  // Strips the trailing CRLF pair and parses from the first '('. A failed EXPECT inside the lambda
  // records the failure but still returns the list.
  const auto pairs_of = [](const std::wstring& preset) {
    OptionSettingList list;
    const std::wstring line = preset.substr(0, preset.size() - 4);
    EXPECT_TRUE(list.ParseValue(line.substr(line.find(L'('))));
    return list;
  };
  const OptionSettingList standard = pairs_of(LoadPresetText(0, ReadSkinFile));
  const OptionSettingList preset = pairs_of(text);
  ASSERT_EQ(preset.settings().size(), 62u);
  // Set overwrites a key in place, so the expected list keeps the standard order; a difference
  // naming a key absent from the standard preset would be appended and make the comparison fail.
  OptionSettingList expected = standard;
  for (const OptionSetting& difference : GetParam().differences) expected.Set(difference);
  EXPECT_EQ(preset.settings(), expected.settings());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PresetTextTest,
    testing::Values(PresetCase{0, {}},
                    PresetCase{1,
                               {{L"ExpRate", L"20.000000"},
                                {L"PalCaptureRate", L"2.000000"},
                                {L"PlayerStaminaDecreaceRate", L"0.100000"},
                                {L"CollectionDropRate", L"3.000000"},
                                {L"EnemyDropItemRate", L"3.000000"},
                                {L"DeathPenalty", L"None"}}},
                    PresetCase{2, {{L"ExpRate", L"0.800000"}, {L"PalCaptureRate", L"0.800000"}}}));

// -1 and 3 lie just outside the three modes tested above, and both give empty text.
TEST(LoadPresetTextTest, OtherModesGiveNoText) {
  EXPECT_EQ(LoadPresetText(-1, ReadSkinFile), L"");
  EXPECT_EQ(LoadPresetText(3, ReadSkinFile), L"");
}

}  // namespace
