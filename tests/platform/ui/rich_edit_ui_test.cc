// The rich edit in a real window: the login token field (one line, no
// Return, following the caret, 200 characters), an editor row made in code,
// several lines with Return, the default limit against a huge paste.

#include "platform/ui/rich_edit_ui.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/container_ui.h"
#include "text_entry_test_util.h"

namespace {

constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kInvalidRed = 0xFF5B5B;

constexpr wchar_t kLayout[] =
    L"<VerticalLayout name='root' bkcolor='#FF000000'>"
    L"<RichEdit name='token' height='44' multiline='false' wantreturn='false' autohscroll='true'"
    L" maxchar='200' textcolor='#FFFFFFFF' tipvalue='请输入授权序列号' tipvaluecolor='#FF6B6C6F'/>"
    L"<RichEdit name='notes' height='60' multiline='true' wantreturn='true' textcolor='#FF00FF00'/>"
    L"</VerticalLayout>";

class RichEditTest : public text_entry_test::TextEntryTest {
 protected:
  void SetUp() override {
    TextEntryTest::SetUp();
    Open(kLayout);
    token_ = Find<CRichEditUI>(L"token");
    notes_ = Find<CRichEditUI>(L"notes");
    ASSERT_TRUE(token_ && notes_);
  }

  int Changes(const CControlUI* control) const {
    return window_->Count(DUI_MSGTYPE_TEXTCHANGED, control);
  }

  CRichEditUI* token_ = nullptr;
  CRichEditUI* notes_ = nullptr;
};

TEST_F(RichEditTest, TokenFieldKeepsOneLineAndFollowsTheCaret) {
  EXPECT_STREQ(L"RichEditUI", token_->GetClass());
  EXPECT_EQ(token_, token_->GetInterface(L"RichEdit"));
  EXPECT_EQ(0u, token_->GetControlFlags() & UIFLAG_WANTRETURN);
  Click(CenterOf(token_));
  Type("   ");
  EXPECT_EQ(L"   ", token_->GetText()) << "blanks are text like any other";
  Key(VK_RETURN);
  EXPECT_EQ(L"   ", token_->GetText());
  EXPECT_EQ(1, window_->Count(DUI_MSGTYPE_RETURN, token_));
  Key(VK_BACK, KMOD_NONE, 3);
  EXPECT_EQ(L"", token_->GetText());
  EXPECT_EQ(4, Changes(token_)) << "typing, then each Backspace";

  // Far wider than the field: the view follows the caret, so a click at
  // the right edge lands near the end, one at the left edge at the start.
  Type(std::string(150, 'W'));
  const RECT rc = token_->GetPos();
  Click(POINT{rc.right - 2, CenterOf(token_).y});
  EXPECT_GE(token_->GetModel().caret(), 145u);
  Key(VK_HOME);
  Click(POINT{rc.left + 1, CenterOf(token_).y});
  EXPECT_EQ(0u, token_->GetModel().caret());
  Type(std::string(60, 'x'));
  EXPECT_EQ(200u, token_->GetText().size());
  EXPECT_EQ(std::wstring(50, L'x') + std::wstring(150, L'W'), token_->GetText());
}

// An editor row as the settings editor makes it: built in code, text set
// before it is shown, then coloured red when its value is out of range.
TEST_F(RichEditTest, RowMadeInCodeTakesTextColourAndInset) {
  auto* row = new CRichEditUI;
  row->SetText(L"5.5");
  row->SetFixedHeight(16);
  row->SetAttribute(L"textcolor", L"#FFFFFFFF");
  row->SetInset(RECT{});
  row->SetAttribute(L"autohscroll", L"true");
  static_cast<CContainerUI*>(pm().FindControl(L"root"))->Add(row);
  pm().PaintDirty();
  EXPECT_EQ(L"5.5", row->GetText());
  row->SetTextColor(0xFFFF5B5B);
  EXPECT_GT(CountPixels(row->GetPos(), kInvalidRed, 20), 0);

  Click(CenterOf(row));
  Key(VK_END);
  Key(VK_RETURN);
  EXPECT_EQ(L"5.5", row->GetText()) << "a row never takes a line break";
  Key(VK_BACK);
  Key(VK_BACK);
  EXPECT_EQ(L"5", row->GetText());
  EXPECT_EQ(2, Changes(row));

  // The inset keeps the text off the edge.
  row->SetInset(RECT{40, 0, 0, 0});
  RECT left_part = row->GetPos();
  left_part.right = left_part.left + 38;
  EXPECT_EQ(0, CountPixels(left_part, kInvalidRed, 20));
  EXPECT_GT(CountPixels(row->GetPos(), kInvalidRed, 20), 0);
}

TEST_F(RichEditTest, SeveralLinesTakeReturnAndMoveByLines) {
  EXPECT_NE(0u, notes_->GetControlFlags() & UIFLAG_WANTRETURN);
  Click(CenterOf(notes_));
  Type("first");
  Key(VK_RETURN);
  Type("second line");
  EXPECT_EQ(L"first\nsecond line", notes_->GetText());
  EXPECT_EQ(0, window_->Count(DUI_MSGTYPE_RETURN, notes_));
  Key(VK_HOME);
  EXPECT_EQ(6u, notes_->GetModel().caret()) << "Home goes to the start of the line";
  Key(VK_UP);
  EXPECT_EQ(0u, notes_->GetModel().caret());
  Key(VK_END);
  EXPECT_EQ(5u, notes_->GetModel().caret()) << "End stops before the line break";
  Key(VK_DOWN);
  EXPECT_GE(notes_->GetModel().caret(), 9u);
  EXPECT_LE(notes_->GetModel().caret(), 12u) << "about below where the caret was";
  Key(VK_END, KMOD_CTRL);
  SDL_SetClipboardText("\r\nthird\rfourth\ttab");
  Key('V', KMOD_CTRL);
  EXPECT_EQ(L"first\nsecond line\nthird\nfourthtab", notes_->GetText());
  EXPECT_EQ(4, Changes(notes_));
}

TEST_F(RichEditTest, HugePasteIsCutToTheDefaultLimit) {
  Click(CenterOf(notes_));
  EXPECT_EQ(CRichEditUI::kDefaultMaxChar, notes_->GetMaxChar());
  std::string huge;
  for (int i = 0; i < 20000; ++i)
    huge += "line ✓\r\n";  // 8 characters, 7 once the break is one
  SDL_SetClipboardText(huge.c_str());
  Key('V', KMOD_CTRL);
  EXPECT_EQ(static_cast<size_t>(CRichEditUI::kDefaultMaxChar), notes_->GetText().size());
  EXPECT_GT(CountPixels(notes_->GetPos(), kGreen), 0) << "and it still paints";
  Key('A', KMOD_CTRL);
  Key(VK_DELETE);
  EXPECT_EQ(L"", notes_->GetText());
}

}  // namespace
