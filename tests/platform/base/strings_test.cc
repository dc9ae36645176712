/*
 * Exercises the string helpers: UTF-8 and wide conversion with replacement of invalid input,
 * splitting, printf-style formatting, number parsing and printing, character replacement,
 * trimming, and ASCII case handling. The two parameterized suites take their cases from a table,
 * and each case's name field becomes the test name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/strings/string_number_conversions.h"
#include "platform/base/strings/string_split.h"
#include "platform/base/strings/string_util.h"
#include "platform/base/strings/stringprintf.h"
#include "platform/base/strings/sys_string_conversions.h"

namespace cr_base {
namespace {

// The name is used as the test name, so it must be unique and contain only identifier characters.
struct Utf8Case {
  const char* name;
  std::string utf8;
  std::wstring wide;
};

class Utf8ToWideTest : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToWideTest, Decodes) { EXPECT_EQ(SysUTF8ToWide(GetParam().utf8), GetParam().wide); }

// The naming lambda returns the case name, giving readable names such as
// Cases/Utf8ToWideTest.Overlong.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToWideTest,
    testing::Values(Utf8Case{"Empty", "", L""}, Utf8Case{"Ascii", "abc", L"abc"},
                    Utf8Case{"Chinese", "\xE9\x9A\xBE\xE5\xBA\xA6", L"\u96BE\u5EA6"},
                    Utf8Case{"FourByte", "\xF0\x9F\x98\x80", L"\U0001F600"},
                    Utf8Case{"EmbeddedNul", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
                    Utf8Case{"StrayContinuation", "a\x80z", L"a\uFFFDz"},
                    Utf8Case{"InvalidLead", "\xFF\xFE", L"\uFFFD\uFFFD"},
                    Utf8Case{"Overlong", "\xC0\xAF", L"\uFFFD\uFFFD"},
                    Utf8Case{"OverlongThreeByte", "\xE0\x80\xAF", L"\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"EncodedSurrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"PastMax", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
                    // A truncated sequence is one U+FFFD; the byte that broke it starts anew.
                    Utf8Case{"Truncated", "\xE9\x9A", L"\uFFFD"},
                    Utf8Case{"TruncatedThenAscii", "\xE9\x9Ax", L"\uFFFDx"}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

TEST(SysStringConversionsTest, WideToUTF8) {
  EXPECT_EQ(SysWideToUTF8(L"\u96BE\u5EA6 ok"), "\xE9\x9A\xBE\xE5\xBA\xA6 ok");
  EXPECT_EQ(SysWideToUTF8(L"\U0001F600"), "\xF0\x9F\x98\x80");
  // Lone surrogates and values past U+10FFFF are not characters.
  std::wstring lone = L"a";
  // The two lone surrogates and the value past U+10FFFF each become the same replacement bytes,
  // while 'a' and 'b' pass through.
  lone.push_back(static_cast<wchar_t>(0xD800));
  lone.push_back(L'b');
  lone.push_back(static_cast<wchar_t>(0xDC00));
  lone.push_back(static_cast<wchar_t>(0x110000));
  EXPECT_EQ(SysWideToUTF8(lone),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD\xEF\xBF\xBD");
  // A surrogate pair (text that came from UTF-16) is combined.
  std::wstring pair;
  // A high surrogate followed by a low one is combined into the same four bytes as the character
  // written directly.
  pair.push_back(static_cast<wchar_t>(0xD83D));
  pair.push_back(static_cast<wchar_t>(0xDE00));
  EXPECT_EQ(SysWideToUTF8(pair), "\xF0\x9F\x98\x80");
}

TEST(SysStringConversionsTest, RoundTripsEveryScalarValue) {
  std::wstring all;
  // Covers every scalar value from 1 up to U+10FFFF, skipping the surrogate range D800 to DFFF,
  // which holds no characters.
  for (wchar_t c = 1; c <= 0x10FFFF; ++c) {
    if (c < 0xD800 || c > 0xDFFF) all.push_back(c);
  }
  EXPECT_EQ(SysUTF8ToWide(SysWideToUTF8(all)), all);
  EXPECT_TRUE(IsStringUTF8(SysWideToUTF8(all)));
  // A lead byte with nothing after it is not valid UTF-8.
  EXPECT_FALSE(IsStringUTF8("ok\xC3"));
}

TEST(StringSplitTest, EverySeparatorSplits) {
  std::vector<std::wstring> pieces{L"stale"};
  // The output vector is replaced, not appended to, so "stale" disappears. Empty input gives one
  // empty piece, not none.
  SplitString(L"", L',', &pieces);
  EXPECT_EQ(pieces, std::vector<std::wstring>{L""});
  SplitString(L",a,,b ,", L',', &pieces);
  // Leading, doubled and trailing separators each yield an empty piece. Spaces are not trimmed, as
  // "b " shows.
  EXPECT_EQ(pieces, (std::vector<std::wstring>{L"", L"a", L"", L"b ", L""}));
  std::vector<std::string> narrow;
  SplitString(std::string("0.5-2"), '-', &narrow);
  EXPECT_EQ(narrow, (std::vector<std::string>{"0.5", "2"}));
}

TEST(StringPrintfTest, FormatsNarrowAndWide) {
  EXPECT_EQ(StringPrintf("%s-%d", "a", 7), "a-7");
  EXPECT_EQ(StringPrintf(L"PalWorldSettings%d.ini", 3), L"PalWorldSettings3.ini");
  EXPECT_EQ(StringPrintf(L"%ls", L"\u96BE"), L"\u96BE");
  const std::string long_text(5000, 'x');
  // The 5000-character results check that long output is not cut short.
  EXPECT_EQ(StringPrintf("%s", long_text.c_str()), long_text);
  const std::wstring long_wide(5000, L'y');
  EXPECT_EQ(StringPrintf(L"%ls!", long_wide.c_str()), long_wide + L"!");
  std::string appended = "a";
  // StringAppendF adds to the existing text instead of replacing it.
  StringAppendF(&appended, "%03d", 5);
  EXPECT_EQ(appended, "a005");
}

struct DoubleCase {
  const char* text;
  bool ok;
  double value;
};

class StringToDoubleTest : public testing::TestWithParam<DoubleCase> {};

TEST_P(StringToDoubleTest, WholeTextMustBeANumber) {
  double value = -42;
  EXPECT_EQ(StringToDouble(GetParam().text, &value), GetParam().ok) << GetParam().text;
  // On failure the output must stay at its starting value of -42.
  EXPECT_EQ(value, GetParam().ok ? GetParam().value : -42) << GetParam().text;
}

// Only a whole decimal number is accepted, with an optional sign, fraction and exponent.
// Surrounding spaces, trailing text, a comma, inf, nan, hex, and a value too large for double are
// all rejected.
INSTANTIATE_TEST_SUITE_P(Cases, StringToDoubleTest,
                         testing::Values(DoubleCase{"5", true, 5}, DoubleCase{"0.1", true, 0.1},
                                         DoubleCase{"5.000000", true, 5},
                                         DoubleCase{".5", true, 0.5},
                                         DoubleCase{"-2.5", true, -2.5}, DoubleCase{"+3", true, 3},
                                         DoubleCase{"1e3", true, 1000}, DoubleCase{"", false, 0},
                                         DoubleCase{" 5", false, 0}, DoubleCase{"5 ", false, 0},
                                         DoubleCase{"5.5x", false, 0}, DoubleCase{"5,5", false, 0},
                                         DoubleCase{"+", false, 0}, DoubleCase{"+-1", false, 0},
                                         DoubleCase{"inf", false, 0}, DoubleCase{"nan", false, 0},
                                         DoubleCase{"0x10", false, 0},
                                         DoubleCase{"1e999", false, 0}));

TEST(StringNumberConversionsTest, Integers) {
  int value = 0;
  EXPECT_TRUE(StringToInt("-25575", &value));
  EXPECT_EQ(value, -25575);
  // 2147483648 is INT_MAX + 1, so the conversion fails as an overflow.
  EXPECT_FALSE(StringToInt("2147483648", &value));
  EXPECT_FALSE(StringToInt("12a", &value));
  int64_t big = 0;
  EXPECT_TRUE(StringToInt64("9223372036854775807", &big));
  EXPECT_EQ(big, INT64_MAX);
  EXPECT_EQ(IntToString(-7), "-7");
  EXPECT_EQ(Int64ToString(INT64_MIN), "-9223372036854775808");
  EXPECT_EQ(DoubleToString(0.1), "0.1");
  double back = 0;
  // Printing 1/3 keeps enough digits to parse back to exactly the same double, while 0.1 prints in
  // its short form.
  ASSERT_TRUE(StringToDouble(DoubleToString(1.0 / 3), &back));
  EXPECT_EQ(back, 1.0 / 3);
}

TEST(StringUtilTest, ReplaceCharsRemovesOrReplaces) {
  std::wstring text = L"\"Default Palworld Server\"";
  // The return value is true only if something was replaced, so the second call returns false.
  // Input and output may be the same string.
  EXPECT_TRUE(ReplaceChars(text, L"\"", L"", &text));
  EXPECT_EQ(text, L"Default Palworld Server");
  EXPECT_FALSE(ReplaceChars(text, L"\"", L"", &text));
  std::string narrow;
  EXPECT_TRUE(ReplaceChars(std::string("a\\b\\c"), "\\", "/", &narrow));
  EXPECT_EQ(narrow, "a/b/c");
}

TEST(StringUtilTest, TrimAndCompare) {
  std::wstring trimmed;
  // U+3000 counts as whitespace as well as ASCII space and tab. The return value names which ends
  // were trimmed.
  EXPECT_EQ(TrimWhitespace(L" \t a b\u3000", TRIM_ALL, &trimmed), TRIM_ALL);
  EXPECT_EQ(trimmed, L"a b");
  std::string narrow;
  EXPECT_EQ(TrimWhitespace(std::string(" a "), TRIM_TRAILING, &narrow), TRIM_TRAILING);
  EXPECT_EQ(narrow, " a");
  // Passing false makes the comparison ignore case. The default is case-sensitive.
  EXPECT_TRUE(StartsWith("Content-Type", "content-", false));
  EXPECT_FALSE(StartsWith("Content-Type", "content-"));
  EXPECT_TRUE(EndsWith(L"Font.xml", L".XML", false));
  EXPECT_FALSE(EndsWith(L"a", L"ab"));
  EXPECT_TRUE(LowerCaseEqualsASCII("Enable-HTTP-Proxy", "enable-http-proxy"));
  EXPECT_TRUE(LowerCaseEqualsASCII(L"True", "true"));
  // Non-ASCII bytes never match ASCII letters.
  EXPECT_FALSE(LowerCaseEqualsASCII("\xC3\xA9", "e"));
  // Only ASCII letters are lowered. Characters above ASCII are left as they are.
  EXPECT_EQ(StringToLowerASCII(std::string("MiXed\xC3\x89")), "mixed\xC3\x89");
  EXPECT_EQ(StringToLowerASCII(std::wstring(L"ABC\u00C9")), L"abc\u00C9");
}

}  // namespace
}  // namespace cr_base
