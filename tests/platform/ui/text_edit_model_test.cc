// The text model of the entries: cleaning, the limit, word stops.

#include "platform/ui/text_edit_model.h"

#include <gtest/gtest.h>

namespace {

using ui::TextEditModel;

// Clean drops every line break when multiline is false ("a\r\nb\rc\nd" becomes "abcd") and turns
// "\r\n", "\r" and "\n" into one "\n" each when it is true. NUL, tab, escape, DEL and U+0085 go
// even in multiline, a lone low surrogate and a value past U+10FFFF each become U+FFFD, and CJK
// text with an emoji passes unchanged.
TEST(TextEditModelTest, CleanKeepsOnlyWhatAnEntryCanHold) {
  struct Case {
    std::wstring in;
    bool multiline;
    std::wstring out;
  } cases[] = {
      {L"a\r\nb\rc\nd", false, L"abcd"},
      {L"a\r\nb\rc\nd", true, L"a\nb\nc\nd"},
      {std::wstring(L"x\0y", 3) + L"\t\x1b\x7f\x85z", true, L"xyz"},
      {std::wstring(L"s") + wchar_t(0xDC00) + wchar_t(0x110000) + L"e", false, L"s\xFFFD\xFFFD" L"e"},
      {L"中文 😀", false, L"中文 😀"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.out, TextEditModel::Clean(c.in, c.multiline));
}

// Traced: the limit of 5 cuts "abcdefg" to "abcde". With "bc" (1..3) selected, "\n" cleans to
// nothing in a single-line model, so Insert fails and keeps the selection. "XYZW" then replaces
// "bc", with room for 5 - 3 = 2 characters, so "XY" goes in and the caret ends at 1 + 2 = 3.
TEST(TextEditModelTest, InsertObeysTheLimitAndKeepsTheSelectionWhenNothingFits) {
  TextEditModel model;
  model.SetMaxChars(5);
  EXPECT_TRUE(model.Insert(L"abcdefg"));
  EXPECT_EQ(L"abcde", model.text());
  model.Select(1, 3);
  EXPECT_FALSE(model.Insert(L"\n"));
  EXPECT_EQ(L"bc", model.SelectedText()) << "an insert that brings nothing leaves the selection";
  EXPECT_TRUE(model.Insert(L"XYZW"));
  EXPECT_EQ(L"aXYde", model.text());
  EXPECT_EQ(3u, model.caret());
  // Text set by code may pass the limit; typing then takes nothing.
  EXPECT_TRUE(model.SetText(L"1234567"));
  EXPECT_FALSE(model.Insert(L"8"));
  EXPECT_TRUE(model.DeleteBackward());
  EXPECT_EQ(L"123456", model.text());
}

TEST(TextEditModelTest, WordStopsAndWordSelection) {
  TextEditModel model;
  model.SetMultiline(true);
  model.SetText(L"foo_bar, baz\n  qux");
  //              0123456789012 3456789
  EXPECT_EQ(7u, model.NextWordStop(0)) << "punctuation ends a word";
  EXPECT_EQ(9u, model.NextWordStop(7)) << "a run of punctuation is one stop, blanks are skipped";
  EXPECT_EQ(13u, model.NextWordStop(12)) << "a line break is a stop of its own";
  EXPECT_EQ(12u, model.PreviousWordStop(13));
  EXPECT_EQ(9u, model.PreviousWordStop(12));
  EXPECT_EQ(0u, model.PreviousWordStop(7));
  // From 18, inside "qux", the stop is 15, past the two blanks at 13 and 14; those blanks are what
  // SelectWordAt(14) picks.
  EXPECT_EQ(15u, model.PreviousWordStop(18));
  model.SelectWordAt(2);
  EXPECT_EQ(L"foo_bar", model.SelectedText());
  model.SelectWordAt(14);
  EXPECT_EQ(L"  ", model.SelectedText());
}

}  // namespace
