/*
 * Table tests of the value readers: integer groups padded with zeros or cut to a count, floats
 * that report where reading stopped, float groups and lists, an exact-match boolean, and colours
 * in eight- and six-digit hex.
 */
#include "custom_control/ValueSyntax.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace value_syntax {
namespace {

// count is the length of the result. "10,10" read with 4 gains two zeros, and six numbers read
// with 4 keep only the first four.
struct IntGroupCase {
  std::wstring text;
  size_t count;
  std::vector<int> expected;
};

class IntGroupTest : public testing::TestWithParam<IntGroupCase> {};

TEST_P(IntGroupTest, ReadsOneSeparatorBetweenNumbers) {
  EXPECT_EQ(ReadIntGroup(GetParam().text, GetParam().count),
            GetParam().expected);
}

// Separators may be ',', ';' or a space. Signs are read and leading blanks skipped, and a number
// past the int range saturates at 2147483647, as the last case shows.
INSTANTIATE_TEST_SUITE_P(
    Groups, IntGroupTest,
    testing::Values(IntGroupCase{L"8,8,0,0", 4, {8, 8, 0, 0}},
                    IntGroupCase{L"10,10", 4, {10, 10, 0, 0}},
                    IntGroupCase{L"3", 2, {3, 0}},
                    IntGroupCase{L"", 4, {0, 0, 0, 0}},
                    IntGroupCase{L"-1;+2 3", 3, {-1, 2, 3}},
                    // Two separators: the second one is read as a number
                    // (none), so the rest shifts by one.
                    IntGroupCase{L"1,,2", 3, {1, 0, 2}},
                    IntGroupCase{L" 4, 5", 2, {4, 5}},
                    IntGroupCase{L"1,2,3,4,5,6", 4, {1, 2, 3, 4}},
                    // No number stops where it began, so the next read
                    // starts one character on, at the ',': none either.
                    IntGroupCase{L"x,7", 2, {0, 0}},
                    IntGroupCase{L"x7", 2, {0, 7}},
                    IntGroupCase{L"99999999999,1", 2, {2147483647, 1}}));

struct FloatCase {
  std::wstring text;
  float expected;
  size_t end;
};

class FloatTest : public testing::TestWithParam<FloatCase> {};

TEST_P(FloatTest, ReadsDecimalAndExponentForms) {
  // end starts at 99, so each case proves ReadFloat writes it: the index just past the number, or
  // 0 when nothing is read. For "3e", an exponent with no digits is left unread, so end is 1.
  size_t end = 99;
  EXPECT_FLOAT_EQ(ReadFloat(GetParam().text, &end), GetParam().expected);
  EXPECT_EQ(end, GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(
    Floats, FloatTest,
    testing::Values(FloatCase{L"1.5", 1.5f, 3}, FloatCase{L"  -.5x", -0.5f, 5},
                    FloatCase{L"+2e2,1", 200.0f, 4}, FloatCase{L"abc", 0.0f, 0},
                    FloatCase{L"", 0.0f, 0}, FloatCase{L"+-1", 0.0f, 0},
                    FloatCase{L"3e", 3.0f, 1}));

TEST(ValueSyntaxTest, FloatGroupsAndLists) {
  EXPECT_EQ(ReadFloatGroup(L"1.5,2", 2), (std::vector<float>{1.5f, 2.0f}));
  EXPECT_EQ(ReadFloatGroup(L"4", 2), (std::vector<float>{4.0f, 0.0f}));
  // Unlike the group reader, the list reader drops empty fields: "0,,1" gives two values. A
  // non-number such as "x" still yields 0.
  EXPECT_EQ(ReadFloatList(L"0,,1"), (std::vector<float>{0.0f, 1.0f}));
  EXPECT_EQ(ReadFloatList(L""), std::vector<float>{});
  EXPECT_EQ(ReadFloatList(L",0.25,x,"), (std::vector<float>{0.25f, 0.0f}));
}

TEST(ValueSyntaxTest, BooleanIsExactlyTrue) {
  EXPECT_TRUE(ReadBool(L"true"));
  for (const wchar_t* text : {L"True", L"1", L"yes", L" true", L""})
    EXPECT_FALSE(ReadBool(text)) << text;
}

TEST(ValueSyntaxTest, ColoursUseTheHostParser) {
  EXPECT_EQ(ReadColor(L"#FF3F8DF8"), 0xFF3F8DF8u);
  // A six-digit colour comes back with an alpha of 0xFF.
  EXPECT_EQ(ReadColor(L"#3F8DF8"), 0xFF3F8DF8u);
}

}  // namespace
}  // namespace value_syntax
