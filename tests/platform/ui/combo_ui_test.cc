// Drop-down combos in a real window (SDL offscreen driver): opening by click,
// picking by mouse and keyboard, Esc and clicks outside, "itemselect" once
// per change, placement below and above, the wheel with "scrollselect",
// scrolling of a long list, the closed combo's text and the list's colours.

#include "platform/ui/combo_ui.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/sdl_event_pump.h"
#include "platform/ui/window_impl_base.h"
#include "window_test_util.h"

namespace {

// One recorded "itemselect": the combo's name and the two parameters, which the tests read as the
// new and the previous selection index.
struct Selection {
  std::wstring sender;
  WPARAM wparam;
  LPARAM lparam;
};

// A window built from a layout text that records "itemselect" and "click".
class ComboWindow : public WindowImplBase {
 public:
  explicit ComboWindow(std::wstring layout) : layout_(std::move(layout)) {}

  const wchar_t* GetWindowClassName() const override { return L"ComboWindow"; }
  std::wstring GetSkinFile() override { return layout_; }
  // Records each "itemselect" and then hands the message to the base class, which in these tests
  // is what routes "click" to OnClick.
  void Notify(TNotifyUI& msg) override {
    if (msg.sType == DUI_MSGTYPE_ITEMSELECT)
      selections.push_back({msg.pSender->GetName(), msg.wParam, msg.lParam});
    WindowImplBase::Notify(msg);
  }
  void OnClick(TNotifyUI& msg) override { clicks.push_back(msg.pSender->GetName()); }

  std::vector<Selection> selections;
  std::vector<std::wstring> clicks;

 private:
  std::wstring layout_;
};

// Builds `count` items, each 20 high, with userdata "v0", "v1" and so on. The first four take
// fixed names and the later ones are "Item 4", "Item 5" and so on, so index 2 always reads
// "Gamma".
std::wstring Items(int count) {
  static const wchar_t* const kNames[] = {L"Alpha", L"Beta", L"Gamma", L"Delta"};
  std::wstring items;
  for (int i = 0; i < count; ++i) {
    const std::wstring text = i < 4 ? kNames[i] : L"Item " + std::to_wstring(i);
    items += L"<ListLabelElement text='" + text + L"' userdata='v" + std::to_wstring(i) +
             L"' height='20'/>";
  }
  return items;
}

// A 300 x 240 window: a button at the top, the combo "top" below it (its
// list fits below), the combo "low" at the bottom (its list must go above).
std::wstring Layout(const std::wstring& combo_attributes, int items = 4) {
  // Red text lets RedPixels find it. Green marks the hot item, blue the selected item and grey the
  // drop box, so painted pixels tell the states apart.
  const std::wstring look =
      L" textcolor='#FFFF0000' textpadding='4,0,4,0' itemtextpadding='4,2,4,2'"
      L" bkcolor='#FFEEEEEE' bordersize='1' bordercolor='#FF999999'"
      L" itemhotbkcolor='#FF00FF00' itemselectedbkcolor='#FF0000FF'"
      L" dropbox='bkcolor=\"#FF808080\" bordersize=\"0\"' ";
  // Stacked vertically in the 240-high window: the 30-high button, then "top" from y 30 to 60,
  // then a filler, then "low" from 210 to 240.
  return L"<Window size='300,240'><VerticalLayout bkcolor='#FFFFFFFF'>"
         L"<Button name='button' height='30' width='100'/>"
         L"<Combo name='top' height='30' width='200'" + look + combo_attributes + L">" +
         Items(items) + L"</Combo><Control/>"
         L"<Combo name='low' height='30' width='200'" + look + combo_attributes + L">" +
         Items(items) + L"</Combo></VerticalLayout></Window>";
}

class ComboTest : public ui_test::SdlWindowTest {
 protected:
  void TearDown() override {
    window_.reset();
    ui_test::SdlWindowTest::TearDown();
  }

  void Open(const std::wstring& layout) {
    window_ = std::make_unique<ComboWindow>(layout);
    ASSERT_NE(nullptr, window_->Create(nullptr, L"Combo", 0, 0));
    // Handles the messages that creation queued, so layout has run before a test reads any
    // position.
    ui::ProcessPendingMessages();
  }

  CPaintManagerUI& pm() { return window_->GetPaintManager(); }
  CComboUI* Combo(const wchar_t* name) {
    return static_cast<CComboUI*>(pm().FindControl(name));
  }

  void Send(UINT msg, WPARAM wparam, POINT pt) {
    window_->SendMessage(msg, wparam, MAKELPARAM(pt.x, pt.y));
  }
  void MoveTo(POINT pt) { Send(WM_MOUSEMOVE, 0, pt); }
  void Click(POINT pt) {
    MoveTo(pt);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, pt);
    Send(WM_LBUTTONUP, 0, pt);
  }
  void Click(const CControlUI* control) { Click(CenterOf(control)); }
  void Key(WPARAM vk) {
    window_->SendMessage(WM_KEYDOWN, vk, 0);
    window_->SendMessage(WM_KEYUP, vk, 0);
  }
  void Wheel(POINT pt, int notches) {
    // Each notch is one WHEEL_DELTA in the high word of wParam. Negative counts roll toward the
    // user, which moves down the list.
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, notches * WHEEL_DELTA), pt);
  }

  static POINT CenterOf(const CControlUI* control) {
    const RECT& rc = control->GetPos();
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }
  static bool IsHot(const CControlUI* control) {
    return (control->GetButtonState() & UISTATE_HOT) != 0;
  }

  // The pixel at (x, y) of the offscreen surface, as 0xRRGGBB.
  uint32_t RawPixel(int x, int y) {
    // Rows are stride bytes apart, and the top byte is masked off so that alpha plays no part in
    // colour comparisons.
    const auto* row = reinterpret_cast<const uint8_t*>(pm().GetOffscreenBits()) +
                      y * pm().GetOffscreenStride();
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
  }
  // The same after the pending paint.
  uint32_t Pixel(int x, int y) {
    pm().PaintDirty();
    return RawPixel(x, y);
  }
  // How many pixels of `rc` are mostly red (the combos' text colour).
  int RedPixels(const RECT& rc) {
    pm().PaintDirty();
    int count = 0;
    for (int y = rc.top; y < rc.bottom; ++y) {
      for (int x = rc.left; x < rc.right; ++x) {
        const uint32_t p = RawPixel(x, y);
        // A loose test: a pixel counts as red when red is above 0xC0 and green and blue are below
        // 0x80, so text pixels that are not pure 0xFF0000 still count.
        count += (p >> 16) > 0xC0 && ((p >> 8) & 0xFF) < 0x80 && (p & 0xFF) < 0x80 ? 1 : 0;
      }
    }
    return count;
  }

  std::unique_ptr<ComboWindow> window_;
};

TEST_F(ComboTest, AClickOpensTheListBelowAndAClickOnAnItemPicksIt) {
  Open(Layout(L""));
  CComboUI* combo = Combo(L"top");
  ASSERT_NE(nullptr, combo);
  EXPECT_EQ(-1, combo->GetCurSel());
  Click(combo);
  ASSERT_TRUE(combo->IsDropped());
  EXPECT_NE(0u, combo->GetButtonState() & UISTATE_PUSHED) << "shown pushed while open";
  const RECT drop = combo->GetDropBox()->GetPos();
  // The combo ends at y 60, so the list starts there. Four items of 20 make it 80 high, ending at
  // 140, and item 2 sits at 100 to 120.
  EXPECT_EQ((RECT{0, 60, 200, 140}), drop) << "below, as wide as the combo, as high as 4 items";
  EXPECT_EQ((RECT{0, 100, 200, 120}), combo->GetItemAt(2)->GetPos());

  MoveTo(CenterOf(combo->GetItemAt(2)));
  EXPECT_TRUE(IsHot(combo->GetItemAt(2)));
  // The point (2, 110) lies inside item 2, so the same point later shows the hot colour, then the
  // window's white, then the selected colour.
  EXPECT_EQ(0x00FF00u, Pixel(2, 110)) << "the hot item's colour, painted over the window";
  Click(combo->GetItemAt(2));
  EXPECT_FALSE(combo->IsDropped());
  EXPECT_EQ(0u, combo->GetButtonState() & UISTATE_PUSHED);
  EXPECT_EQ(2, combo->GetCurSel());
  EXPECT_EQ(L"Gamma", combo->GetText());
  EXPECT_EQ(L"v2", combo->GetItemAt(2)->GetUserData());
  ASSERT_EQ(1u, window_->selections.size());
  EXPECT_EQ(L"top", window_->selections[0].sender);
  EXPECT_EQ(2u, window_->selections[0].wparam);
  // wParam carries the new index, 2, and lParam the previous one, -1 because nothing was selected
  // before.
  EXPECT_EQ(-1, static_cast<int>(window_->selections[0].lparam));
  EXPECT_EQ(0xFFFFFFu, Pixel(2, 110)) << "the list is gone from the screen";

  // Picking the selected item again changes nothing and sends nothing.
  Click(combo);
  ASSERT_TRUE(combo->IsDropped());
  // The pointer now rests on the combo, not on item 2, so the item shows its selected colour
  // rather than the hot one.
  EXPECT_EQ(0x0000FFu, Pixel(2, 110)) << "the selected item's colour";
  Click(combo->GetItemAt(2));
  EXPECT_FALSE(combo->IsDropped());
  EXPECT_EQ(1u, window_->selections.size());
}

TEST_F(ComboTest, KeysMarkAnItemReturnPicksItEscLeavesTheSelection) {
  Open(Layout(L""));
  CComboUI* combo = Combo(L"top");
  // Selecting this way sends no notification, which is why selections is still empty after Esc.
  combo->SelectItem(0, false, false);
  Click(combo);
  ASSERT_TRUE(combo->IsDropped());
  // Two Down presses from the selected item 0 move the mark to item 2. The mark is the hot state
  // and is kept apart from the selection.
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_TRUE(IsHot(combo->GetItemAt(2)));
  EXPECT_FALSE(IsHot(combo->GetItemAt(1)));
  EXPECT_EQ(0, combo->GetCurSel()) << "marking is not selecting";
  Key(VK_ESCAPE);
  EXPECT_FALSE(combo->IsDropped());
  EXPECT_EQ(0, combo->GetCurSel());
  EXPECT_TRUE(window_->selections.empty());

  Click(combo);
  EXPECT_FALSE(IsHot(combo->GetItemAt(2))) << "a new opening starts unmarked";
  // End marks item 3, the last of four. Up goes back to item 2, and Return picks it with the
  // previous index, 0, in lParam.
  Key(VK_END);
  EXPECT_TRUE(IsHot(combo->GetItemAt(3)));
  Key(VK_UP);
  Key(VK_RETURN);
  EXPECT_FALSE(combo->IsDropped());
  EXPECT_EQ(2, combo->GetCurSel());
  ASSERT_EQ(1u, window_->selections.size());
  EXPECT_EQ(2u, window_->selections[0].wparam);
  EXPECT_EQ(0, static_cast<int>(window_->selections[0].lparam));

  // Closed and focused, the arrows change the selection directly.
  ASSERT_EQ(combo, pm().GetFocus());
  Key(VK_DOWN);
  EXPECT_EQ(3, combo->GetCurSel());
  Key(VK_DOWN);
  // A further Down at the last item changes nothing, so only the move to 3 notified, which makes
  // two records in all.
  EXPECT_EQ(3, combo->GetCurSel()) << "stays on the last item";
  EXPECT_EQ(2u, window_->selections.size()) << "one notification per change";
  Key(VK_RETURN);
  EXPECT_TRUE(combo->IsDropped()) << "Return opens the focused combo";
}

TEST_F(ComboTest, AClickOutsideClosesTheListAndGoesNoFurther) {
  Open(Layout(L""));
  CComboUI* combo = Combo(L"top");
  Click(combo);
  ASSERT_TRUE(combo->IsDropped());
  // This press lands outside while the list is open, so it only closes the list: the button
  // records no click until the second, separate click.
  Click(pm().FindControl(L"button"));
  EXPECT_FALSE(combo->IsDropped());
  EXPECT_TRUE(window_->clicks.empty()) << "the press only closed the list";
  EXPECT_EQ(-1, combo->GetCurSel());
  EXPECT_TRUE(window_->selections.empty());
  Click(pm().FindControl(L"button"));
  EXPECT_EQ(std::vector<std::wstring>{L"button"}, window_->clicks);

  // A click on the open combo itself closes it too.
  Click(combo);
  Click(combo);
  EXPECT_FALSE(combo->IsDropped());
}

TEST_F(ComboTest, TheListGoesAboveWhenThereIsNoRoomBelowAndKeepsItsSizeLimit) {
  // dropboxsize caps the list at 250 wide and 60 high. Four items need 80, so the cap sets the
  // height.
  Open(Layout(L"dropboxsize='250,60'"));
  CComboUI* low = Combo(L"low");
  ASSERT_EQ(210, low->GetPos().top);
  Click(low);
  ASSERT_TRUE(low->IsDropped());
  // Below y 210 there are only 30 pixels, too few for 60, so the list ends at the combo's top,
  // 210, and starts at 150.
  EXPECT_EQ((RECT{0, 150, 250, 210}), low->GetDropBox()->GetPos())
      << "above the combo, 250 wide, at most 60 high";
  Click(CenterOf(low->GetItemAt(1)));
  EXPECT_EQ(1, low->GetCurSel());

  CComboUI* top = Combo(L"top");
  Click(top);
  EXPECT_EQ((RECT{0, 60, 250, 120}), top->GetDropBox()->GetPos());
  Key(VK_ESCAPE);

  // Sizes are layout pixels: at 200 % the list is twice as large.
  pm().SetDPI(192);
  ui::ProcessPendingMessages();
  // DPI 192 is twice the base 96, so the 30-pixel rows double and "top" now ends at 120, where its
  // list, 500 by 120, begins.
  ASSERT_EQ(120, top->GetPos().bottom);
  Click(top);
  EXPECT_EQ((RECT{0, 120, 500, 240}), top->GetDropBox()->GetPos());
}

TEST_F(ComboTest, TheWheelOverTheClosedComboSelectsOnlyWithScrollSelect) {
  // Runs the same steps with scrollselect left at its default and then turned off. Each round
  // opens a fresh window and closes it at the end.
  for (const bool scroll_select : {true, false}) {
    SCOPED_TRACE(scroll_select);
    Open(Layout(scroll_select ? L"" : L"scrollselect='false'"));
    CComboUI* combo = Combo(L"top");
    combo->SelectItem(1, false, false);
    // One notch toward the user moves the selection from 1 to 2, but only while scrollselect is
    // on.
    Wheel(CenterOf(combo), -1);
    EXPECT_EQ(scroll_select ? 2 : 1, combo->GetCurSel());
    Wheel(CenterOf(combo), 2);
    // Two notches in one event still move a single step: from 2 back to 1 when scrollselect is on,
    // and from 1 nowhere when it is off.
    EXPECT_EQ(1, combo->GetCurSel()) << "one step per event";
    EXPECT_EQ(scroll_select ? 2u : 0u, window_->selections.size());
    window_->Close();
    ui::ProcessPendingMessages();
  }
}

TEST_F(ComboTest, ALongListScrollsByWheelAndKeys) {
  // Thirty 20-high items in a list capped at 100 high, minus 5 pixels of inset at the top and at
  // the bottom, leave 90 pixels for rows, so the list must scroll.
  Open(Layout(L"dropboxsize='0,100' dropboxinset='0,5,0,5'", 30));
  CComboUI* combo = Combo(L"top");
  combo->SelectItem(20, false, false);
  Click(combo);
  ASSERT_TRUE(combo->IsDropped());
  const RECT drop = combo->GetDropBox()->GetPos();
  EXPECT_EQ(100, drop.bottom - drop.top);
  // True when an item lies wholly between the list's insets, that is, when it is fully visible.
  auto inside = [&](int index) {
    const RECT& rc = combo->GetItemAt(index)->GetPos();
    return rc.top >= drop.top + 5 && rc.bottom <= drop.bottom - 5;
  };
  EXPECT_TRUE(inside(20)) << "opens scrolled to the selected item";
  EXPECT_TRUE(combo->GetDropBox()->GetVerticalScrollBar()->IsVisible());

  Key(VK_HOME);
  EXPECT_TRUE(IsHot(combo->GetItemAt(0)));
  EXPECT_TRUE(inside(0));
  EXPECT_FALSE(inside(20));
  Wheel(CenterOf(combo->GetDropBox()), -3);
  EXPECT_TRUE(combo->IsDropped()) << "the wheel inside the list scrolls it";
  // Item 0's top equals the top inset line moved up by the vertical scroll offset, which ties item
  // positions to the scroll position.
  EXPECT_EQ(drop.top + 5 - combo->GetDropBox()->GetScrollPos().cy,
            combo->GetItemAt(0)->GetPos().top);
  EXPECT_GE(combo->GetDropBox()->GetScrollPos().cy, 60) << "three notches, at least an item each";
  Key(VK_END);
  EXPECT_TRUE(inside(29));
  // End scrolls only until the last item's bottom meets the lower inset line.
  EXPECT_EQ(drop.bottom - 5, combo->GetItemAt(29)->GetPos().bottom) << "no farther than the end";

  // An item scrolled out of the list is not hit under the inset.
  MoveTo(POINT{10, drop.top + 2});
  // The point two pixels below the list's top is in the inset, so the hover goes to the drop box
  // and not to an item scrolled up beneath it.
  EXPECT_EQ(combo->GetDropBox(), pm().GetHover());
  Click(CenterOf(combo->GetItemAt(28)));
  EXPECT_EQ(28, combo->GetCurSel());
}

TEST_F(ComboTest, TheClosedComboShowsTheSelectedText) {
  Open(Layout(L""));
  CComboUI* combo = Combo(L"top");
  const RECT rc = combo->GetPos();
  EXPECT_EQ(0, RedPixels(rc)) << "nothing selected, no text";
  EXPECT_TRUE(combo->SelectItem(3));
  EXPECT_EQ(L"Delta", combo->GetText());
  EXPECT_EQ(1u, window_->selections.size()) << "a change from code notifies too";
  EXPECT_GT(RedPixels(rc), 20) << "the text is drawn in the combo's text colour";
  EXPECT_TRUE(combo->SelectItem(3));
  EXPECT_EQ(1u, window_->selections.size()) << "no change, no notification";
  EXPECT_FALSE(combo->SelectItem(4));
  EXPECT_TRUE(combo->SelectItem(-1, false, false));
  EXPECT_EQ(L"", combo->GetText());
  EXPECT_EQ(0, RedPixels(rc));
}

TEST_F(ComboTest, RemovingAnOpenComboClosesItsListSafely) {
  Open(Layout(L""));
  CComboUI* combo = Combo(L"top");
  Click(combo);
  MoveTo(CenterOf(combo->GetItemAt(1)));
  ASSERT_TRUE(combo->IsDropped());
  auto* root = static_cast<CContainerUI*>(pm().GetRoot());
  root->Remove(combo);
  ui::ProcessPendingMessages();
  // This point falls in the rows the list had occupied. Moves, a click and a key are sent there
  // after the combo is removed, and then the test checks that the list is no longer painted.
  MoveTo(POINT{50, 90});
  Click(POINT{50, 90});
  Key(VK_DOWN);
  EXPECT_EQ(0xFFFFFFu, Pixel(50, 90)) << "the list went with its combo";
}

// With OXBROOK_UI_XDOTOOL naming a screenshot file (tools/ui_combo_xdotool.sh,
// under Xvfb with the X11 driver): xdotool clicks the shown combo and then
// its third item as a user would; the selection must follow, and the
// screenshots (the open list beside the file, "-open.png", then the result)
// are left for a look.
TEST_F(ComboTest, XdotoolPicksAnItemOnARealXServer) {
  const char* shot = std::getenv("OXBROOK_UI_XDOTOOL");
  // The test runs only when the environment variable names the screenshot file.
  if (!shot)
    GTEST_SKIP() << "runs under tools/ui_combo_xdotool.sh";
  Open(Layout(L""));
  window_->ShowWindow();
  CComboUI* combo = Combo(L"top");
  // Handles what the X server sends until `done` holds (at most 5 s).
  auto pump_until = [](const std::function<bool()>& done) {
    // At most 500 rounds of 10 ms bound the wait at about five seconds. The return value says
    // whether `done` held in time.
    for (int round = 0; round < 500 && !done(); ++round) {
      ui::ProcessPendingMessages();
      SDL_Delay(10);
    }
    return done();
  };
  // Handles it for a moment: the window mapped, exposed and painted.
  auto settle = [&] {
    const Uint32 until = SDL_GetTicks() + 300;
    // SDL_TICKS_PASSED compares tick counts so that the 300 ms wait still ends when the 32-bit
    // counter wraps.
    pump_until([until] { return SDL_TICKS_PASSED(SDL_GetTicks(), until); });
  };
  settle();
  RECT frame;
  ASSERT_TRUE(window_->GetWindowRect(&frame));
  auto click = [&](POINT pt) {
    // xdotool takes screen coordinates, so each control point is offset by the window rectangle's
    // origin.
    const std::string command = "xdotool mousemove " + std::to_string(frame.left + pt.x) + " " +
                                std::to_string(frame.top + pt.y) + " click 1";
    ASSERT_EQ(0, std::system(command.c_str())) << command;
  };
  auto screenshot = [](const std::string& file) {
    const std::string command = "xwd -root -silent | convert xwd:- '" + file + "'";
    ASSERT_EQ(0, std::system(command.c_str())) << command;
  };

  click(CenterOf(combo));
  ASSERT_TRUE(pump_until([&] { return combo->IsDropped(); })) << "the click did not open it";
  settle();
  std::string open_shot = shot;
  // Inserts "-open" before the last four characters, taken as the extension, so "shot.png" becomes
  // "shot-open.png". A name of four characters or fewer gets "-open" at its end.
  open_shot.insert(open_shot.size() - (open_shot.size() > 4 ? 4 : 0), "-open");
  screenshot(open_shot);

  click(CenterOf(combo->GetItemAt(2)));
  ASSERT_TRUE(pump_until([&] { return !combo->IsDropped(); }));
  settle();
  screenshot(shot);
  EXPECT_EQ(2, combo->GetCurSel());
  EXPECT_EQ(L"Gamma", combo->GetText());
  ASSERT_EQ(1u, window_->selections.size());
  EXPECT_GT(RedPixels(combo->GetPos()), 20);
}

}  // namespace
