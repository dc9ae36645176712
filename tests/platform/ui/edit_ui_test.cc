// The single-line edit in a real window: typing, keys, selection by keyboard
// and mouse, clipboard, composition, the limit, what may not enter the text,
// the tip text, notifications, read-only and disabled, the blinking caret.

#include "platform/ui/edit_ui.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/ui/button_ui.h"
#include "platform/ui/sdl_event_pump.h"
#include "text_entry_test_util.h"

namespace {

// Colours as CountPixels takes them, without alpha: kGreen is the edit's textcolor and kRed its
// tipvaluecolor from kLayout.
constexpr uint32_t kGreen = 0x00FF00;  // the text colour
constexpr uint32_t kRed = 0xFF0000;    // the tip colour

// maxchar='200' sets the limit tested below, and the button 'other' is there to take the focus
// away from the edit.
constexpr wchar_t kLayout[] =
    L"<VerticalLayout bkcolor='#FF000000'>"
    L"<Edit name='edit' height='30' maxchar='200' textcolor='#FF00FF00' bkcolor='#FF202830'"
    L" bordersize='1' bordercolor='#FF505050' focusbordercolor='#FF3F8DF8' textpadding='4,0,4,0'"
    L" tipvalue='请输入授权序列号' tipvaluecolor='#FFFF0000'/>"
    L"<Button name='other' height='30' text='x'/>"
    L"</VerticalLayout>";

class EditTest : public text_entry_test::TextEntryTest {
 protected:
  void SetUp() override {
    TextEntryTest::SetUp();
    Open(kLayout);
    edit_ = Find<CEditUI>(L"edit");
    ASSERT_NE(nullptr, edit_);
    // Every test starts with an empty edit focused by a click on its centre.
    Click(CenterOf(edit_));
    ASSERT_TRUE(edit_->IsFocused());
  }

  // Counts the text-changed notifications the window recorded from the edit.
  int Changes() const { return window_->Count(DUI_MSGTYPE_TEXTCHANGED, edit_); }
  // The caret as an index into the text, in characters.
  size_t Caret() const { return edit_->GetModel().caret(); }

  CEditUI* edit_ = nullptr;
};

TEST_F(EditTest, TypingAndEditingKeysChangeTheTextAndNotifyEachChange) {
  EXPECT_STREQ(L"EditUI", edit_->GetClass());
  EXPECT_EQ(edit_, edit_->GetInterface(L"Edit"));
  Type("hello");
  Type(" wörld");
  EXPECT_EQ(L"hello wörld", edit_->GetText());
  // Each Type call changed the text once, giving one notification per call here.
  EXPECT_EQ(2, Changes());

  // Caret moves notify nothing.
  Key(VK_LEFT, KMOD_NONE, 6);
  Key(VK_HOME);
  Key(VK_END);
  // From the end of "hello wörld" (11), Ctrl+Left goes to 6, then to 0.
  Key(VK_LEFT, KMOD_CTRL);
  EXPECT_EQ(6u, Caret()) << "Ctrl+Left stops at the start of the word";
  Key(VK_LEFT, KMOD_CTRL);
  EXPECT_EQ(0u, Caret());
  Key(VK_RIGHT, KMOD_CTRL);
  EXPECT_EQ(6u, Caret()) << "Ctrl+Right stops at the start of the next word";
  EXPECT_EQ(2, Changes());

  // The caret is at 6, so Backspace takes index 5.
  Key(VK_BACK);  // the blank
  EXPECT_EQ(L"hellowörld", edit_->GetText());
  Key(VK_DELETE);  // the w
  EXPECT_EQ(L"helloörld", edit_->GetText());
  // Inserted at the caret, at index 5.
  Type(",W");
  EXPECT_EQ(L"hello,Wörld", edit_->GetText());
  Key(VK_HOME);
  Key(VK_BACK);  // nothing before the caret
  Key(VK_END);
  Key(VK_DELETE);  // nothing after it
  EXPECT_EQ(5, Changes()) << "three edits, two keys that changed nothing";

  // At the end of "hello,Wörld", Ctrl+Backspace removes "Wörld", which is the sixth change.
  Key(VK_BACK, KMOD_CTRL);
  EXPECT_EQ(L"hello,", edit_->GetText()) << "Ctrl+Backspace removes the word";
  edit_->SetText(L"from code");
  EXPECT_EQ(7, Changes()) << "SetText notifies a change";
  edit_->SetText(L"from code");
  EXPECT_EQ(7, Changes()) << "but not the same text again";
  EXPECT_EQ(9u, Caret()) << "SetText leaves the caret at the end";
}

TEST_F(EditTest, ShiftSelectsAndClipboardCopiesCutsAndPastes) {
  Type("alpha beta");
  // From the end (10), four Shift+Left select 6..10 with the anchor at 10.
  Key(VK_LEFT, KMOD_SHIFT, 4);
  EXPECT_EQ(L"beta", edit_->GetSelText());
  Key('C', KMOD_CTRL);
  EXPECT_EQ("beta", Clipboard());
  Key(VK_HOME, KMOD_SHIFT);
  EXPECT_EQ(L"alpha beta", edit_->GetSelText()) << "the anchor stays where the selection began";
  Key(VK_HOME);
  Key(VK_RIGHT, KMOD_SHIFT, 6);
  EXPECT_EQ(L"alpha ", edit_->GetSelText());
  Key('X', KMOD_CTRL);
  EXPECT_EQ(L"beta", edit_->GetText());
  EXPECT_EQ("alpha ", Clipboard());
  Key(VK_END);
  Key('V', KMOD_CTRL);
  // The paste lands at the end, after "beta".
  EXPECT_EQ(L"betaalpha ", edit_->GetText());
  Key('A', KMOD_CTRL);
  EXPECT_EQ(L"betaalpha ", edit_->GetSelText());
  Type("z");
  EXPECT_EQ(L"z", edit_->GetText()) << "typing replaces the selection";
  EXPECT_EQ(4, Changes()) << "cut, paste, typing (with select-all and copy notifying nothing)";
  Key(VK_LEFT, KMOD_SHIFT);
  // Ctrl+Insert copies, Shift+Delete cuts and Shift+Insert pastes, as Ctrl+C, X and V do.
  Key(VK_INSERT, KMOD_CTRL);
  EXPECT_EQ("z", Clipboard());
  Key(VK_DELETE, KMOD_SHIFT);
  EXPECT_EQ(L"", edit_->GetText());
  Key(VK_INSERT, KMOD_SHIFT);
  EXPECT_EQ(L"z", edit_->GetText());
}

TEST_F(EditTest, MouseClicksDragsAndDoubleClicksSelect) {
  const std::wstring text = L"aaa bbb ccc";
  Type(cr_base::SysWideToUTF8(text));
  // The point after 0 characters puts the caret at 0.
  Click(AfterChars(edit_, text, 0));
  EXPECT_EQ(0u, Caret());
  Click(POINT{edit_->GetPos().right - 2, CenterOf(edit_).y});
  EXPECT_EQ(text.size(), Caret()) << "a click right of the text puts the caret at the end";

  // Dragging from after 4 characters to after 7 selects indices 4..7, "bbb", and leaves the anchor
  // at 4.
  Drag(AfterChars(edit_, text, 4), AfterChars(edit_, text, 7));
  EXPECT_EQ(L"bbb", edit_->GetSelText());
  SDL_SetModState(KMOD_SHIFT);
  // Shift+click after 11 characters extends the selection from the anchor at 4.
  Click(AfterChars(edit_, text, 11));
  SDL_SetModState(KMOD_NONE);
  EXPECT_EQ(L"bbb ccc", edit_->GetSelText()) << "Shift+click extends from the anchor";

  POINT inside = AfterChars(edit_, text, 9);
  Click(inside);
  // The second press of a double click selects the word under the point, "ccc".
  Press(inside, WM_LBUTTONDBLCLK);
  Release(inside);
  EXPECT_EQ(L"ccc", edit_->GetSelText());
  EXPECT_EQ(1, Changes()) << "only the typing changed the text";
}

TEST_F(EditTest, LimitOf200RefusesThe201stAlsoWhenPasting) {
  const std::string token(200, 'k');
  // One Type call of 200 characters fills the edit with a single change.
  Type(token);
  EXPECT_EQ(200u, edit_->GetText().size());
  EXPECT_EQ(1, Changes());
  Type("x");
  EXPECT_EQ(200u, edit_->GetText().size()) << "the 201st character is refused";
  EXPECT_EQ(1, Changes()) << "a refused character changes nothing";

  // Room for 10 characters: a 50-character paste is cut to them.
  Key(VK_BACK, KMOD_NONE, 10);
  // After ten Backspaces only 10 of the 50 pasted characters fit: 190 + 10 = 200.
  SDL_SetClipboardText(std::string(50, 'p').c_str());
  Key('V', KMOD_CTRL);
  EXPECT_EQ(std::wstring(190, L'k') + std::wstring(10, L'p'), edit_->GetText());
  // A selection makes room for what replaces it.
  Key(VK_LEFT, KMOD_SHIFT, 3);
  // Shift+Left 3 selected the last three 'p', leaving 197 characters and room for three of the
  // four pasted, "中文字".
  SDL_SetClipboardText("中文字符");
  Key('V', KMOD_CTRL);
  EXPECT_EQ(std::wstring(190, L'k') + std::wstring(7, L'p') + L"中文字", edit_->GetText())
      << "characters, not bytes, are counted";
  Key(VK_END);
  // A composition is started at the full edit; committing it with Type still adds nothing.
  Compose("x", 1);
  Type("x");
  EXPECT_EQ(200u, edit_->GetText().size()) << "a committed composition obeys the limit too";
}

TEST_F(EditTest, WhatCannotBeInALineNeverEntersTheText) {
  struct Case {
    std::string clipboard;
    std::wstring expected;
  } cases[] = {
      {"line1\r\nline2\n", L"line1line2"},
      {"tab\there", L"tabhere"},
      {std::string("nul\x01\x1b\x7f", 6) + "\xc2\x85" + "end", L"nulend"},
      {"ab\xff\xfe" "cd", L"ab\xFFFD\xFFFD" L"cd"},  // invalid UTF-8
      {"\xed\xa0\x80", L""},                        // an encoded surrogate
      {"😀 ok", L"😀 ok"},
  };
  // Each case starts empty and pastes from the clipboard.
  for (const Case& c : cases) {
    edit_->SetText(L"");
    SDL_SetClipboardText(c.clipboard.c_str());
    Key('V', KMOD_CTRL);
    const std::wstring text = edit_->GetText();
    // Passes also when the text ends up empty.
    if (c.clipboard == "\xed\xa0\x80") {
      // However the converter reads it, no surrogate reaches the text.
      for (wchar_t ch : text)
        EXPECT_TRUE(ch == 0xFFFD) << static_cast<int>(ch);
    } else {
      EXPECT_EQ(c.expected, text) << c.clipboard;
    }
  }
  // SetText gets a line break, a control character and a lone surrogate: the first two are dropped
  // and the surrogate becomes U+FFFD.
  edit_->SetText(std::wstring(L"a\nb\x0001") + wchar_t(0xD800) + L"c");
  EXPECT_EQ(L"ab\xFFFD" L"c", edit_->GetText()) << "SetText drops breaks and controls too";
  // Typed tab and line breaks are dropped just as pasted ones are.
  Type("\t\r\n");
  EXPECT_EQ(L"ab\xFFFD" L"c", edit_->GetText());
  // Copying gives valid UTF-8 back.
  Key('A', KMOD_CTRL);
  Key('C', KMOD_CTRL);
  // U+FFFD is EF BF BD in UTF-8.
  EXPECT_EQ("ab\xef\xbf\xbd" "c", Clipboard());
}

TEST_F(EditTest, CompositionIsShownUntilCommitted) {
  Type("a");
  const RECT rc = edit_->GetPos();
  // Green before composing comes from the text "a" and the caret.
  const int green_before = CountPixels(rc, kGreen);
  Compose("zhong", 5);
  EXPECT_EQ(L"zhong", edit_->GetCompositionText());
  EXPECT_EQ(L"a", edit_->GetText()) << "the composition is not text yet";
  EXPECT_GT(CountPixels(rc, kGreen), green_before) << "the composition is drawn";
  EXPECT_EQ(1, Changes());
  // Typing the result commits it, which ends the composition and makes the second change.
  Type("中");
  EXPECT_EQ(L"a中", edit_->GetText());
  EXPECT_EQ(L"", edit_->GetCompositionText());
  EXPECT_EQ(2, Changes());
  Compose("wen", 3);
  // An empty composition cancels the one in progress, leaving the text and the count unchanged.
  Compose("", 0);  // cancelled
  EXPECT_EQ(L"a中", edit_->GetText());
  EXPECT_EQ(2, Changes());
}

TEST_F(EditTest, TipTextShowsOnlyWhileEmpty) {
  const RECT rc = edit_->GetPos();
  // More than 20 red pixels is taken as the tip being drawn.
  EXPECT_GT(CountPixels(rc, kRed), 20) << "the tip in its colour";
  Type("x");
  EXPECT_EQ(0, CountPixels(rc, kRed));
  EXPECT_GT(CountPixels(rc, kGreen), 0) << "the text in its colour";
  Key(VK_BACK);
  EXPECT_GT(CountPixels(rc, kRed), 20) << "back when the text is gone";
  // Not focused: the tip still shows, and no caret.
  Click(CenterOf(Find<CButtonUI>(L"other")));
  EXPECT_FALSE(edit_->IsFocused());
  EXPECT_GT(CountPixels(rc, kRed), 20);
  // The edit is empty, so the only green could be the caret.
  EXPECT_EQ(0, CountPixels(rc, kGreen)) << "no caret without the focus";
}

TEST_F(EditTest, ReturnNotifiesWithoutChangingTheText) {
  Type("token");
  Key(VK_RETURN);
  EXPECT_EQ(1, window_->Count(DUI_MSGTYPE_RETURN, edit_));
  EXPECT_EQ(L"token", edit_->GetText());
  EXPECT_EQ(1, Changes());
}

TEST_F(EditTest, ReadOnlyTakesCaretAndCopyButNoEdits) {
  edit_->SetText(L"fixed");
  edit_->SetAttribute(L"readonly", L"true");
  // Changes so far, SetText's included, so the edits below must add none.
  const int changes = Changes();
  Type("x");
  Key(VK_BACK);
  Key(VK_LEFT, KMOD_SHIFT, 2);
  Key('X', KMOD_CTRL);
  Key('V', KMOD_CTRL);
  Compose("abc", 3);
  EXPECT_EQ(L"fixed", edit_->GetText());
  EXPECT_EQ(L"", edit_->GetCompositionText());
  // Two Shift+Left from the end selected "ed", and the cut did not remove it.
  EXPECT_EQ(L"ed", edit_->GetSelText()) << "the caret and selection still move";
  Key('C', KMOD_CTRL);
  EXPECT_EQ("ed", Clipboard());
  EXPECT_EQ(changes, Changes());
}

TEST_F(EditTest, DisabledEditTakesNoInput) {
  Type("abc");
  edit_->SetEnabled(false);
  Type("x");
  Key(VK_BACK);
  Click(CenterOf(edit_));
  EXPECT_EQ(L"abc", edit_->GetText());
  EXPECT_EQ(1, Changes());
  EXPECT_EQ(0, CountPixels(edit_->GetPos(), kGreen)) << "drawn in the disabled colour, no caret";
  edit_->SetEnabled(true);
  Click(CenterOf(edit_));
  Type("d");
  EXPECT_EQ(L"abcd", edit_->GetText());
}

TEST_F(EditTest, CaretBlinksOnTheHostTimer) {
  // The caret of the empty, focused edit is the only green there.
  const RECT rc = edit_->GetPos();
  auto caret_seen = [&] { return CountPixels(rc, kGreen) > 0; };
  ASSERT_TRUE(caret_seen());
  // The first phase, shown, is already seen; each later entry is a flip of the caret's visibility.
  std::vector<bool> phases{true};
  // Gives up after 5 seconds, so a caret that never blinks still ends the loop.
  const auto until = SDL_GetTicks() + 5000;
  while (phases.size() < 3 && SDL_GetTicks() < until) {
    // Runs the loop for about 20 ms by posting a task that quits it, so the host timer can fire
    // between samples.
    loop_->PostDelayedTask(FROM_HERE, [this] { loop_->Quit(); },
                           cr_base::TimeDelta::FromMilliseconds(20));
    loop_->Run();
    if (caret_seen() != phases.back())
      phases.push_back(!phases.back());
  }
  EXPECT_EQ(3u, phases.size()) << "shown, hidden, shown again";
  EXPECT_EQ(0, Changes());
}

TEST_F(EditTest, SdlKeyAndTextEventsReachTheEditThroughThePump) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // windowID ties the events to the test window so the pump routes them to it.
  text.text.windowID = IdOf(*window_);
  // Text input of "é1", then Backspace, which removes the "1".
  std::snprintf(text.text.text, sizeof(text.text.text), "%s", "é1");
  Push(text);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = IdOf(*window_);
  key.key.keysym.sym = SDLK_BACKSPACE;
  Push(key);
  // Both events are handled here: two changes, leaving "é".
  ui::ProcessPendingMessages();
  EXPECT_EQ(L"é", edit_->GetText());
  EXPECT_EQ(2, Changes());
}

// Only with OXBROOK_UI_XDOTOOL set (tools/ui_edit_xdotool.sh, under Xvfb with
// the X11 driver): xdotool clicks the edit and types into it through the X
// server; the text must arrive, and the screenshot (OXBROOK_UI_SCREENSHOT)
// must show it in the text colour inside the edit.
TEST_F(EditTest, XdotoolTypesThroughTheRealXServer) {
  if (!std::getenv("OXBROOK_UI_XDOTOOL"))
    GTEST_SKIP() << "runs under Xvfb from tools/ui_edit_xdotool.sh";
  // The edit's window takes the input focus so the X server sends the typed keys to it.
  SDL_SetWindowInputFocus(window_->GetSDLWindow());
  RECT placed;
  ASSERT_TRUE(window_->GetWindowRect(&placed));
  const POINT at = CenterOf(edit_);
  // The window position plus the edit's centre gives the screen point xdotool moves to.
  const std::string command = "xdotool mousemove " + std::to_string(placed.left + at.x) + " " +
                              std::to_string(placed.top + at.y) +
                              " click 1 sleep 0.3 type --delay 40 'Oxbrook 42'";
  std::atomic<bool> done{false};
  int status = -1;
  // xdotool runs on its own thread because std::system blocks while it types, and the main thread
  // must keep pumping the events it produces.
  std::thread typist([&] {
    status = std::system(command.c_str());
    done = true;
  });
  const Uint32 until = SDL_GetTicks() + 15000;
  // Pumps until xdotool has finished and the text has arrived, for at most 15 seconds.
  while ((!done || edit_->GetText() != L"Oxbrook 42") && SDL_GetTicks() < until) {
    ui::ProcessPendingMessages();
    SDL_Delay(5);
  }
  // Joined before status is read, since the thread writes it.
  typist.join();
  ASSERT_EQ(0, status) << command;
  EXPECT_EQ(L"Oxbrook 42", edit_->GetText());
  // Each of the 10 characters of "Oxbrook 42" arrives as its own text event.
  EXPECT_EQ(10, Changes()) << "one change per typed character";
  EXPECT_TRUE(edit_->IsFocused());

  const char* shot = std::getenv("OXBROOK_UI_SCREENSHOT");
  if (!shot)
    return;
  for (int i = 0; i < 20; ++i) {  // let the last paint reach the server
    ui::ProcessPendingMessages();
    SDL_Delay(10);
  }
  // Grabs the root window with xwd and converts it to the PNG named by shot.
  const std::string grab = std::string("xwd -root -silent | convert xwd:- '") + shot + "'";
  ASSERT_EQ(0, std::system(grab.c_str()));
  cairo_surface_t* image = cairo_image_surface_create_from_png(shot);
  ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(image));
  // Each row is stride bytes and each pixel a 32-bit word with red in bits 16-23 and green in bits
  // 8-15, as cairo image surfaces store them.
  const int stride = cairo_image_surface_get_stride(image);
  const auto* data = cairo_image_surface_get_data(image);
  const RECT& rc = edit_->GetPos();
  int green = 0;
  // The edit's rect is moved by the window position into the screenshot's screen coordinates.
  for (int y = placed.top + rc.top; y < placed.top + rc.bottom; ++y) {
    for (int x = placed.left + rc.left; x < placed.left + rc.right; ++x) {
      const uint32_t pixel = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
      // A pixel counts as text colour when green is above 160 and red below 90.
      green += ((pixel >> 8) & 0xFF) > 160 && ((pixel >> 16) & 0xFF) < 90 ? 1 : 0;
    }
  }
  cairo_surface_destroy(image);
  EXPECT_GT(green, 50) << "the typed text in the screenshot " << shot;
}

}  // namespace
