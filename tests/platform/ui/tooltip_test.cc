// Hover tooltips in a real window (SDL offscreen driver): shown after the
// delay near the pointer, hidden on leave and on a press, long texts wrapped
// and kept inside the window.

#include "platform/ui/tooltip.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/time.h"
#include "platform/ui/control_ui.h"
#include "platform/ui/sdl_event_pump.h"
#include "platform/ui/window_impl_base.h"
#include "window_test_util.h"

namespace {

// In the 400 x 200 window, "short", "plain" and "box" sit side by side in a 40-pixel row at the
// top. "long" is 60 wide at the right end of a 40-pixel row at the bottom (y 160..200), so a tip
// below it has no room. Only "short", "box" and "long" carry a tooltip; "inner" has none of its
// own.
class TipWindow : public WindowImplBase {
 public:
  const wchar_t* GetWindowClassName() const override { return L"TipWindow"; }
  std::wstring GetSkinFile() override {
    return L"<Window size='400,200'><VerticalLayout bkcolor='#FFFFFFFF'>"
           L"<HorizontalLayout height='40'>"
           L"<Button name='short' width='100' tooltip='Save the settings'/>"
           L"<Control name='plain' width='100'/>"
           L"<HorizontalLayout name='box' width='100' tooltip='From the parent'>"
           L"<Control name='inner'/></HorizontalLayout></HorizontalLayout>"
           L"<Control/>"
           L"<HorizontalLayout height='40'><Control/>"
           L"<Button name='long' width='60' tooltip='" +
           std::wstring(40, L'x') + L" " + std::wstring(40, L'y') + L" " +
           std::wstring(40, L'z') + L"'/></HorizontalLayout>"
           L"</VerticalLayout></Window>";
  }
};

class TooltipTest : public ui_test::SdlWindowTest {
 protected:
  void SetUp() override {
    ui_test::SdlWindowTest::SetUp();
    window_ = std::make_unique<TipWindow>();
    ASSERT_NE(nullptr, window_->Create(nullptr, L"Tips", 0, 0));
    ui::ProcessPendingMessages();
  }
  void TearDown() override {
    window_.reset();
    ui_test::SdlWindowTest::TearDown();
  }

  CPaintManagerUI& pm() { return window_->GetPaintManager(); }
  ui::Tooltip* tip() { return pm().GetTooltip(); }
  POINT CenterOf(const wchar_t* name) {
    const RECT& rc = pm().FindControl(name)->GetPos();
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }
  void MoveTo(POINT pt) { window_->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y)); }
  // Runs the UI loop (the host timers) for `ms` milliseconds.
  void RunFor(int ms) {
    // The quit is posted before RunLoop starts, so the loop returns after `ms`, and any timer due
    // before then runs on the way.
    loop_->PostDelayedTask(FROM_HERE, [this] { loop_->Quit(); },
                           cr_base::TimeDelta::FromMilliseconds(ms));
    RunLoop();
  }
  uint32_t Pixel(int x, int y) {
    // Painting what is dirty first puts a tip that was just shown or hidden into the offscreen
    // bits. The top byte is masked off, so white reads as 0xFFFFFF.
    pm().PaintDirty();
    const auto* row = reinterpret_cast<const uint8_t*>(pm().GetOffscreenBits()) +
                      y * pm().GetOffscreenStride();
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
  }

  std::unique_ptr<TipWindow> window_;
};

TEST_F(TooltipTest, ShowsAfterTheHoverDelayNearThePointerAndHidesOnLeave) {
  const POINT pt = CenterOf(L"short");
  MoveTo(pt);
  // Hidden at 200 ms but shown after 200 + 500 ms, so the hover delay the test accepts lies
  // between 200 and 700 ms.
  RunFor(200);
  EXPECT_FALSE(tip()->IsShown()) << "not before the delay";
  RunFor(500);
  ASSERT_TRUE(tip()->IsShown());
  EXPECT_EQ(L"Save the settings", tip()->GetText());
  const RECT rc = tip()->GetPos();
  // The left edge is the pointer's x, and the top is 1 to 39 pixels below it. A height of 11 to 39
  // pixels is taken as one line.
  EXPECT_EQ(pt.x, rc.left);
  EXPECT_GT(rc.top, pt.y) << "below the pointer";
  EXPECT_LT(rc.top, pt.y + 40);
  EXPECT_TRUE(rc.bottom - rc.top > 10 && rc.bottom - rc.top < 40) << "one line";
  const uint32_t inside = Pixel(rc.left + 2, rc.bottom - 2);
  EXPECT_LT(inside & 0xFF, 0x60u) << "a dark box over the white window";

  // Moving within the control keeps it; leaving the window hides it.
  MoveTo(POINT{pt.x + 3, pt.y});
  EXPECT_TRUE(tip()->IsShown());
  // The leave hides the tip at once. The same point reads white after repainting, so the tip's
  // pixels are gone from the offscreen bits.
  window_->SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(tip()->IsShown());
  EXPECT_EQ(0xFFFFFFu, Pixel(rc.left + 2, rc.bottom - 2));

  // A control without a text of its own shows its parent's; one without any
  // shows none.
  MoveTo(CenterOf(L"inner"));
  RunFor(600);
  EXPECT_TRUE(tip()->IsShown());
  EXPECT_EQ(L"From the parent", tip()->GetText());
  // Moving onto "plain" hides the tip at once. Neither "plain" nor its parent row has a text, so
  // 600 ms later nothing shows.
  MoveTo(CenterOf(L"plain"));
  EXPECT_FALSE(tip()->IsShown()) << "hidden when the pointer moves to another control";
  RunFor(600);
  EXPECT_FALSE(tip()->IsShown());
}

TEST_F(TooltipTest, APressHidesItUntilThePointerMovesOn) {
  const POINT pt = CenterOf(L"short");
  MoveTo(pt);
  RunFor(600);
  ASSERT_TRUE(tip()->IsShown());
  // After the press and release, a 1-pixel move on the same control and 600 ms, enough to show the
  // tip before, bring nothing back.
  window_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  window_->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  EXPECT_FALSE(tip()->IsShown());
  MoveTo(POINT{pt.x + 1, pt.y});
  RunFor(600);
  EXPECT_FALSE(tip()->IsShown()) << "not again on the same control";
}

TEST_F(TooltipTest, ALongTextWrapsAndStaysInsideTheWindow) {
  const POINT pt = CenterOf(L"long");
  MoveTo(pt);
  RunFor(600);
  ASSERT_TRUE(tip()->IsShown());
  const RECT rc = tip()->GetPos();
  // The 122-character text is expected at no more than 300 wide and over 40 tall, kept within
  // 0..400 across. Since the pointer is in the bottom row, the tip goes above it with its bottom
  // at or above the pointer's y.
  EXPECT_LE(rc.right - rc.left, 300);
  EXPECT_GT(rc.bottom - rc.top, 40) << "several lines";
  EXPECT_LE(rc.right, 400);
  EXPECT_GE(rc.left, 0);
  EXPECT_LE(rc.bottom, pt.y) << "above the pointer: no room below";
  EXPECT_GE(rc.top, 0);
}

}  // namespace
