// What a setting accepts, as pure rules: the bounds read from an allowed
// range, numbers against them in the form the range takes, the characters
// that would let a value end early in the OptionSettings line, and whole
// values (quotes, switches, choices) against the shipped schema.

#include "model/SettingValidation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/EditItemModel.h"
#include "model/EditPALModel.h"
#include "model_test_util.h"
#include "platform/base/strings/sys_string_conversions.h"

namespace {

using setting_validation::IsValidRowText;
using setting_validation::ParseRange;
using setting_validation::Range;
using setting_validation::ValueProblem;

struct RangeCase {
  std::wstring text;
  std::optional<Range> expected;
};

class ParseRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ParseRangeTest, ReadsTheLeadingNumberOfTheFirstTwoPieces) {
  const RangeCase& c = GetParam();
  const std::optional<Range> range = ParseRange(c.text);
  ASSERT_EQ(c.expected.has_value(), range.has_value());
  if (range) {
    EXPECT_DOUBLE_EQ(c.expected->min, range->min);
    EXPECT_DOUBLE_EQ(c.expected->max, range->max);
    EXPECT_EQ(c.expected->whole, range->whole);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ParseRangeTest,
    ::testing::Values(RangeCase{L"0.100000-5.000000", Range{0.1, 5.0, false}},
                      RangeCase{L"1000-10000", Range{1000, 10000, true}},
                      // One bound with a decimal point makes a decimal range.
                      RangeCase{L"0.5-2", Range{0.5, 2, false}},
                      RangeCase{L"1-2.0", Range{1, 2, false}},
                      // Leading numeric text only; a piece without one is 0.
                      RangeCase{L"1x-2y", Range{1, 2, true}}, RangeCase{L"abc-7", Range{0, 7, true}},
                      RangeCase{L"3-", Range{3, 0, true}},
                      // A third piece is not looked at.
                      RangeCase{L"1-2-3", Range{1, 2, true}},
                      // Nothing to check: empty, or no hyphen to split at.
                      RangeCase{L"", std::nullopt}, RangeCase{L"5", std::nullopt},
                      RangeCase{L"0.1~5", std::nullopt}));

EditItemModel Entry(const std::wstring& range, bool is_string) {
  EditItemModel entry;
  entry.key = L"Key";
  entry.allowed_range = range;
  entry.is_string = is_string;
  return entry;
}

struct TextCase {
  const char* what;
  std::wstring range;
  bool is_string;
  std::wstring text;
  bool valid;
};

std::string PrintTextCase(const ::testing::TestParamInfo<TextCase>& info) {
  return info.param.what;
}

class RowTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(RowTextTest, AcceptsOnlyWhatTheRowCanSend) {
  const TextCase& c = GetParam();
  EXPECT_EQ(c.valid, IsValidRowText(Entry(c.range, c.is_string), c.text))
      << cr_base::SysWideToUTF8(c.text);
}

const wchar_t kRate[] = L"0.100000-5.000000";

INSTANTIATE_TEST_SUITE_P(
    Texts, RowTextTest,
    ::testing::Values(
        // Ranged numbers: both ends included, the whole text one number.
        TextCase{"LowerBound", kRate, false, L"0.1", true},
        TextCase{"UpperBoundWritten", kRate, false, L"5.000000", true},
        TextCase{"Inside", kRate, false, L"1", true},
        TextCase{"WrittenByTheGame", kRate, false, L"1.000000", true},
        TextCase{"NoWholePart", kRate, false, L".5", true},
        TextCase{"NoFraction", kRate, false, L"2.", true},
        TextCase{"LonePoint", kRate, false, L".", false},
        TextCase{"TwoPoints", kRate, false, L"1.2.3", false},
        TextCase{"Exponent", kRate, false, L"2e0", false},
        TextCase{"PlusSign", kRate, false, L"+1", false},
        TextCase{"AboveUpper", kRate, false, L"5.5", false},
        TextCase{"BelowLower", kRate, false, L"0.09", false},
        TextCase{"Negative", L"0.000000-10.000000", false, L"-1", false},
        TextCase{"Empty", kRate, false, L"", false},
        TextCase{"LeadingBlank", kRate, false, L" 1", false},
        TextCase{"TrailingText", kRate, false, L"1x", false},
        TextCase{"Comma", kRate, false, L"1,5", false},
        TextCase{"Infinity", L"0-10", false, L"inf", false},
        TextCase{"NotANumber", L"0-10", false, L"nan", false},
        TextCase{"Hexadecimal", L"0-100", false, L"0x10", false},
        TextCase{"IntegerRangeBelow", L"1000-10000", false, L"999", false},
        // Whole-number ranges: digits, or the game's own "72.000000".
        TextCase{"WholeDigits", L"1-100", false, L"50", true},
        TextCase{"WholeLeadingZero", L"1-100", false, L"050", true},
        TextCase{"WholeWrittenByTheGame", L"30-100", false, L"72.000000", true},
        TextCase{"WholeGivenAFraction", L"1-100", false, L"50.5", false},
        TextCase{"WholeFractionOfZerosAtMax", L"1-100", false, L"100.0", true},
        TextCase{"WholeTrailingPoint", L"1-100", false, L"50.", false},
        TextCase{"WholeExponent", L"1-100", false, L"5e1", false},
        TextCase{"WholePlusSign", L"1-100", false, L"+5", false},
        TextCase{"WholeMinusZero", L"0-100", false, L"-0", false},
        TextCase{"WholeFullWidthDigits", L"1-100", false, L"５０", false},
        TextCase{"IntegerRangeFraction", L"1-8", false, L"7.5", false},
        // No range (or none that splits): any text that keeps to its value.
        TextCase{"NoRangeWord", L"", false, L"port", true},
        TextCase{"NoRangeEmpty", L"", false, L"", true},
        TextCase{"RangeWithoutHyphen", L"5", false, L"9999", true},
        TextCase{"BareCommaInjects", L"", false, L"8211,bUseAuth=False", false},
        TextCase{"BareParenthesisEndsLine", L"", false, L"8211)", false},
        TextCase{"BareOpensList", L"", false, L"(1", false},
        TextCase{"BareQuote", L"", false, L"\"8211", false},
        // Quoted strings: anything but what closes or escapes the quotes.
        TextCase{"QuotedPlain", L"", true, L"Our server", true},
        TextCase{"QuotedEmpty", L"", true, L"", true},
        TextCase{"QuotedCommaAndBrackets", L"", true, L"一, 二 (三)", true},
        TextCase{"QuotedQuote", L"", true, L"My \"best\" server", false},
        TextCase{"QuotedInjection", L"", true, L"x\",AdminPassword=\"y", false},
        TextCase{"QuotedBackslash", L"", true, L"C:\\", false},
        TextCase{"QuotedLineFeed", L"", true, L"a\nb", false},
        TextCase{"QuotedCarriageReturn", L"", true, L"a\rb", false}),
    PrintTextCase);

// Values as they stand in a settings text, against the shipped schema's
// entry of that key.
struct ValueCase {
  const char* what;
  std::wstring key;
  std::wstring value;
  bool valid;
};

std::string PrintValueCase(const ::testing::TestParamInfo<ValueCase>& info) {
  return info.param.what;
}

class SchemaValueTest : public ::testing::TestWithParam<ValueCase> {
 protected:
  static void SetUpTestSuite() {
    schema_ = new EditPALModel;
    ASSERT_TRUE(schema_->Parse(ReadSkinSourceFile("pal.json")));
  }
  static void TearDownTestSuite() {
    delete schema_;
    schema_ = nullptr;
  }
  static const EditItemModel* EntryOf(const std::wstring& key) {
    for (const EditItemModel& entry : schema_->configs) {
      if (entry.key == key)
        return &entry;
    }
    return nullptr;
  }
  static inline EditPALModel* schema_ = nullptr;
};

TEST_P(SchemaValueTest, AcceptsWhatTheGameReadsAsMeant) {
  const ValueCase& c = GetParam();
  const EditItemModel* entry = EntryOf(c.key);
  ASSERT_TRUE(entry) << cr_base::SysWideToUTF8(c.key);
  const std::optional<std::wstring> problem = ValueProblem(*entry, c.value);
  EXPECT_EQ(c.valid, !problem) << cr_base::SysWideToUTF8(c.value);
  // A refusal always says why.
  if (problem) {
    EXPECT_FALSE(problem->empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, SchemaValueTest,
    ::testing::Values(
        ValueCase{"Rate", L"ExpRate", L"20.000000", true},
        ValueCase{"RateAboveMax", L"ExpRate", L"20.5", false},
        ValueCase{"WholeAsTheGameWritesIt", L"AutoResetGuildTimeNoOnlinePlayers", L"72.000000", true},
        ValueCase{"WholeNumber", L"DropItemMaxNum", L"3000", true},
        ValueCase{"WholeWithExponent", L"DropItemMaxNum", L"3e3", false},
        ValueCase{"DecimalRangeWithWholeBound", L"WorkSpeedRate", L"1", true},
        ValueCase{"SwitchOn", L"bIsPvP", L"True", true},
        ValueCase{"SwitchOff", L"RCONEnabled", L"False", true},
        ValueCase{"SwitchLowerCase", L"RCONEnabled", L"true", false},
        ValueCase{"SwitchNumber", L"RCONEnabled", L"1", false},
        ValueCase{"Choice", L"DeathPenalty", L"ItemAndEquipment", true},
        ValueCase{"ChoiceCaptionIsNoValue", L"DeathPenalty", L"掉落所有物品", false},
        ValueCase{"ChoiceOfAnotherKey", L"Difficulty", L"All", false},
        ValueCase{"Quoted", L"ServerName", L"\"我的服务器, 第一\"", true},
        ValueCase{"QuotedEmpty", L"ServerPassword", L"\"\"", true},
        ValueCase{"QuotedMissingQuotes", L"ServerName", L"Mine", false},
        ValueCase{"QuotedLoneQuote", L"ServerName", L"\"", false},
        ValueCase{"QuotedInjection", L"ServerName", L"\"a\",AdminPassword=\"b\"", false},
        ValueCase{"PortWithoutRange", L"PublicPort", L"8211", true},
        ValueCase{"PortInjection", L"PublicPort", L"8211,bUseAuth=False", false}),
    PrintValueCase);

}  // namespace
