// What the editor's text rows accept, as pure rules: the bounds read from an
// allowed range, numbers against them, and the characters that would let a
// value end early in the OptionSettings line.

#include "main_window/EditItemValidation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/EditItemModel.h"
#include "platform/base/strings/sys_string_conversions.h"

namespace {

using edit_item_validation::IsValidRowText;
using edit_item_validation::ParseRange;
using edit_item_validation::Range;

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
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ParseRangeTest,
    ::testing::Values(RangeCase{L"0.100000-5.000000", Range{0.1, 5.0}},
                      RangeCase{L"1000-10000", Range{1000, 10000}},
                      RangeCase{L"0.5-2", Range{0.5, 2}},
                      // Leading numeric text only; a piece without one is 0.
                      RangeCase{L"1x-2y", Range{1, 2}}, RangeCase{L"abc-7", Range{0, 7}},
                      RangeCase{L"3-", Range{3, 0}},
                      // A third piece is not looked at.
                      RangeCase{L"1-2-3", Range{1, 2}},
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
        TextCase{"Exponent", kRate, false, L"2e0", true},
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
        TextCase{"IntegerRangeFraction", L"1-8", false, L"7.5", true},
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

}  // namespace
