// Scrolling containers in a real window (SDL offscreen driver), driven by SDL
// input events: a column of 55 rows of 44 units in a 500-unit-high
// container with a 10-unit vertical bar. Range, wheel, thumb drag, track
// clicks, hit tests after scrolling, the view following the focus, paging
// keys, a DPI change and the painted thumb.

#include "platform/ui/scroll_bar_ui.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_test_util.h"
#include "core_test_util.h"
#include "platform/ui/container_ui.h"
#include "platform/ui/sdl_event_pump.h"
#include "platform/ui/window_impl_base.h"
#include "window_test_util.h"

namespace {

using core_test::ScopedCoreArchive;

// 55 rows of 44 make 2420 units of content. In the 500-unit container that leaves a scroll range
// of 1920 and a thumb of 500 × 500 / 2420 = 103 units, and the tests derive these figures from the
// two constants.
constexpr int kRows = 55;
constexpr int kRowHeight = 44;

// The window of data/core/scroll.xml with the rows added to "host".
class ScrollWindow : public WindowImplBase {
 public:
  const wchar_t* GetWindowClassName() const override { return L"ScrollWindow"; }
  std::wstring GetSkinFile() override { return L"scroll.xml"; }
  // Fills the host with rows named row0 to row54, with even indices in 0xFF3050A0. Row 54 is even,
  // so the pixel test finds that colour at the bottom after scrolling to the end.
  void InitWindow() override {
    host = static_cast<CContainerUI*>(m_pm.FindControl(L"host"));
    ASSERT_NE(nullptr, host);
    for (int i = 0; i < kRows; ++i) {
      auto* row = new core_test::TestButtonUI;
      row->SetName(L"row" + std::to_wstring(i));
      row->SetFixedHeight(kRowHeight);
      row->SetBkColor(i % 2 == 0 ? 0xFF3050A0 : 0xFF305080);
      host->Add(row);
    }
  }
  // Records every clicked sender, so tests can tell which row a click reached and check that
  // presses on the bar reach none.
  void OnClick(TNotifyUI& msg) override { clicked.push_back(msg.pSender->GetName()); }

  CControlUI* Row(int index) { return host->GetItemAt(index); }

  CContainerUI* host = nullptr;
  std::vector<std::wstring> clicked;
};

class ScrollBarTest : public ui_test::SdlWindowTest {
 protected:
  void SetUp() override {
    ui_test::SdlWindowTest::SetUp();
    ASSERT_NE(nullptr, window_.Create(nullptr, L"Scroll", 0, 0));
    ui::ProcessPendingMessages();
    bar_ = window_.host->GetVerticalScrollBar();
    ASSERT_NE(nullptr, bar_);
  }
  void TearDown() override {
    window_.DestroyWindow();
    ui::ProcessPendingMessages();
    ui_test::SdlWindowTest::TearDown();
  }

  // Each SDL event kind keeps its window ID in a different union member, so the matching one is
  // set for the pump to route the event here. The default branch serves the key events, the only
  // other kind sent. Pumping at once makes each event's effect visible when the helper returns.
  void Send(SDL_Event event) {
    switch (event.type) {
      case SDL_MOUSEMOTION: event.motion.windowID = IdOf(window_); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: event.button.windowID = IdOf(window_); break;
      case SDL_MOUSEWHEEL: event.wheel.windowID = IdOf(window_); break;
      default: event.key.windowID = IdOf(window_); break;
    }
    Push(event);
    ui::ProcessPendingMessages();
  }
  // Notches up (positive) or down (negative) at (x, y).
  void Wheel(float notches, int x = 100, int y = 100) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = static_cast<Sint32>(notches);
    event.wheel.preciseY = notches;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    Send(event);
  }
  // With pressed set, the left-button mask turns the motion into a drag, which is how the thumb
  // test moves the thumb.
  void MoveTo(int x, int y, bool pressed = false) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = pressed ? SDL_BUTTON_LMASK : 0;
    Send(event);
  }
  void Button(bool down, int x, int y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    Send(event);
  }
  void Click(int x, int y) {
    MoveTo(x, y);
    Button(true, x, y);
    Button(false, x, y);
  }
  void Key(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event event{};
      event.type = type;
      event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.key.keysym.sym = key;
      Send(event);
    }
  }

  int Pos() const { return window_.host->GetScrollPos().cy; }
  int ThumbTop() const { return bar_->GetThumbRect().top; }
  int ThumbHeight() const { return bar_->GetThumbRect().bottom - bar_->GetThumbRect().top; }
  // Paints the dirty regions first so the offscreen buffer matches the latest scroll state. It
  // then steps by the stride in bytes, not the width, to reach row y.
  uint32_t Pixel(int x, int y) {
    CPaintManagerUI& pm = window_.GetPaintManager();
    pm.PaintDirty();
    const uint8_t* row = reinterpret_cast<const uint8_t*>(pm.GetOffscreenBits()) +
                         y * pm.GetOffscreenStride();
    return reinterpret_cast<const uint32_t*>(row)[x];
  }

  // Declared before window_, so the archive holding scroll.xml and thumb.svg exists when SetUp
  // creates the window and still exists while the window is destroyed.
  ScopedCoreArchive archive_{std::initializer_list<std::string>{"scroll.xml", "thumb.svg"}};
  ScrollWindow window_;
  CScrollBarUI* bar_ = nullptr;
};

TEST_F(ScrollBarTest, RangeComesFromTheRowsAndTheBarTakesItsWidthOff) {
  EXPECT_TRUE(bar_->IsVisible());
  // 2420 − 500 = 1920, and the range is only vertical since the rows take the container's width.
  EXPECT_EQ((SIZE{0, kRows * kRowHeight - 500}), window_.host->GetScrollRange());
  EXPECT_EQ((RECT{510, 0, 520, 500}), bar_->GetPos()) << "at the right edge, inside";
  EXPECT_EQ((RECT{0, 0, 510, kRowHeight}), window_.Row(0)->GetPos());
  EXPECT_EQ(500 * 500 / (kRows * kRowHeight), ThumbHeight()) << "the visible share";
  EXPECT_EQ(0, ThumbTop());

  // Content that fits needs no bar and gets the whole width back.
  while (window_.host->GetCount() > 5)
    window_.host->RemoveAt(window_.host->GetCount() - 1);
  // Lets the layout run again after the removals, so the bar is hidden and the rows widen before
  // the checks.
  ui::ProcessPendingMessages();
  EXPECT_FALSE(bar_->IsVisible());
  EXPECT_EQ((SIZE{0, 0}), window_.host->GetScrollRange());
  EXPECT_EQ(520, window_.Row(0)->GetWidth());
}

TEST_F(ScrollBarTest, WheelScrollsByLinesAndStopsAtBothEnds) {
  const int range = kRows * kRowHeight - 500;
  Wheel(-1);
  EXPECT_EQ(30, Pos()) << "one notch down: one line of 30 units";
  EXPECT_EQ(-30, window_.Row(0)->GetPos().top) << "the rows moved with it";
  Wheel(-1, 515, 250);
  EXPECT_EQ(60, Pos()) << "the wheel over the bar scrolls too";
  Wheel(1);
  EXPECT_EQ(30, Pos());
  // 100 notches ask for 3000 units, past the 1920 range, so the position stops at 1920 and the
  // thumb's top at 500 − 103 = 397.
  Wheel(-100);
  EXPECT_EQ(range, Pos()) << "clamped at the end";
  EXPECT_EQ(500, window_.Row(kRows - 1)->GetPos().bottom) << "the last row ends at the bottom";
  EXPECT_EQ(500 - ThumbHeight(), ThumbTop()) << "the thumb at the end of the track";
  Wheel(-1);
  EXPECT_EQ(range, Pos());
  Wheel(100);
  EXPECT_EQ(0, Pos()) << "clamped at the start";
  EXPECT_EQ(0, window_.Row(0)->GetPos().top);
}

TEST_F(ScrollBarTest, DraggingTheThumbMovesTheViewInProportion) {
  const int range = kRows * kRowHeight - 500;
  const int free = 500 - ThumbHeight();
  const int x = 515;
  const int y = ThumbHeight() / 2;
  MoveTo(x, y);
  Button(true, x, y);
  MoveTo(x, y + 100, true);
  // The thumb travels over 500 − 103 = 397 units for a range of 1920, so 100 units of drag give
  // 100 × 1920 / 397 ≈ 484.
  EXPECT_NEAR(100.0 * range / free, Pos(), 1.0);
  EXPECT_NEAR(100, ThumbTop(), 1) << "the thumb stays under the pointer";
  MoveTo(200, y + 50, true);
  EXPECT_NEAR(50.0 * range / free, Pos(), 1.0) << "only the distance along the bar counts";
  MoveTo(x, 2000, true);
  EXPECT_EQ(range, Pos());
  MoveTo(x, -300, true);
  EXPECT_EQ(0, Pos());
  MoveTo(x, y + 10, true);
  Button(false, x, y + 10);
  const int kept = Pos();
  MoveTo(x, y + 200);
  EXPECT_EQ(kept, Pos()) << "released: moving no longer drags";
  EXPECT_TRUE(window_.clicked.empty());
}

TEST_F(ScrollBarTest, ClicksOnTheTrackPageTowardThePointer) {
  // The thumb starts at 0..103, so y = 400 lies below it and pages by the container's height of
  // 500. After two pages the thumb sits at about 207, which leaves y = 2 above it.
  Click(515, 400);
  EXPECT_EQ(500, Pos()) << "below the thumb: one page down";
  Click(515, 400);
  EXPECT_EQ(1000, Pos());
  Click(515, 2);
  EXPECT_EQ(500, Pos()) << "above the thumb: one page up";
  EXPECT_TRUE(window_.clicked.empty()) << "no row got the clicks";

  // Line buttons, when shown, take a square at each end of the bar.
  bar_->SetShowButton1(true);
  bar_->SetShowButton2(true);
  EXPECT_EQ((RECT{510, 490, 520, 500}), bar_->GetButton2Rect());
  EXPECT_LE(10, ThumbTop()) << "the thumb stays between the buttons";
  Click(515, 495);
  EXPECT_EQ(530, Pos()) << "one line down";
  Click(515, 5);
  EXPECT_EQ(500, Pos()) << "one line up";
}

TEST_F(ScrollBarTest, AClickAfterScrollingHitsTheRowShownThere) {
  Wheel(-33);
  ASSERT_EQ(990, Pos());
  Click(100, 250);
  ASSERT_EQ(1u, window_.clicked.size());
  // The click at y = 250 lands on content y 990 + 250 = 1240, and 1240 / 44 = 28, so row28 is the
  // one hit.
  EXPECT_EQ(L"row" + std::to_wstring((990 + 250) / kRowHeight), window_.clicked[0]);
  // Rows scrolled out below the container are not hit there.
  Click(100, 520);
  EXPECT_EQ(1u, window_.clicked.size());
}

TEST_F(ScrollBarTest, TheViewFollowsTheFocusAndPagingKeysScroll) {
  CPaintManagerUI& pm = window_.GetPaintManager();
  pm.SetFocus(window_.Row(40));
  // Row 40 ends at 41 × 44 = 1804, so the view scrolls to 1804 − 500 = 1304 and no further.
  EXPECT_EQ(41 * kRowHeight - 500, Pos()) << "scrolled just enough to show row 40";
  EXPECT_EQ(500, window_.Row(40)->GetPos().bottom);
  pm.SetFocus(window_.Row(2));
  // Row 2 starts at 88, and scrolling up aligns its top, not its bottom.
  EXPECT_EQ(2 * kRowHeight, Pos()) << "back up until row 2 is at the top";
  pm.SetFocus(window_.Row(5));
  EXPECT_EQ(2 * kRowHeight, Pos()) << "a row in view needs no scrolling";

  // Tab to the row partly below the view.
  pm.SetFocus(window_.Row(12));
  Key(SDLK_TAB);
  ASSERT_EQ(window_.Row(13), pm.GetFocus());
  // Row 13 ends at 616, so the position becomes 616 − 500 = 116.
  EXPECT_EQ(14 * kRowHeight - 500, Pos());

  // Keys the focused row does not use reach the container.
  Key(SDLK_PAGEDOWN);
  // Page Down adds the container's 500 to 116, giving 616. End goes to the 1920 limit, and Page Up
  // takes 500 back off it.
  EXPECT_EQ(14 * kRowHeight, Pos());
  Key(SDLK_END);
  EXPECT_EQ(kRows * kRowHeight - 500, Pos());
  Key(SDLK_PAGEUP);
  EXPECT_EQ(kRows * kRowHeight - 1000, Pos());
  Key(SDLK_HOME);
  EXPECT_EQ(0, Pos());
}

TEST_F(ScrollBarTest, DoubleDpiKeepsTheProportions) {
  Wheel(-10);
  ASSERT_EQ(300, Pos());
  const int thumb_100 = ThumbHeight();
  // Doubling the DPI doubles every unit-sized measure: the bar moves to 1020..1040, the range
  // becomes 3840 and a 30-unit line is 60 pixels.
  window_.GetPaintManager().SetDPI(192);
  ui::ProcessPendingMessages();
  EXPECT_EQ((RECT{1020, 0, 1040, 1000}), bar_->GetPos()) << "width and place scaled";
  EXPECT_EQ(2 * (kRows * kRowHeight - 500), window_.host->GetScrollRange().cy);
  EXPECT_NEAR(2 * thumb_100, ThumbHeight(), 2);
  Wheel(100);
  Wheel(-1);
  EXPECT_EQ(60, Pos()) << "a line is 30 units, 60 pixels here";
  EXPECT_EQ((RECT{0, -60, 1020, 2 * kRowHeight - 60}), window_.Row(0)->GetPos());
}

TEST_F(ScrollBarTest, TheThumbAndTrackAreDrawnAndTheRowsClipped) {
  const uint32_t thumb = 0xFF00FF00;
  const uint32_t track = 0xFF202020;
  // The thumb (rows 0..102 of the bar) is the stretched image, the rest
  // the bar's background.
  EXPECT_EQ(thumb, Pixel(515, 1));
  EXPECT_EQ(thumb, Pixel(515, 101));
  EXPECT_EQ(track, Pixel(515, 106));
  EXPECT_EQ(track, Pixel(515, 400));
  EXPECT_EQ(0xFF3050A0u, Pixel(100, 20)) << "row 0 beside the bar";
  Wheel(-100);
  EXPECT_EQ(thumb, Pixel(515, 499)) << "the thumb moved to the end";
  EXPECT_EQ(thumb, Pixel(515, 399));
  EXPECT_EQ(track, Pixel(515, 393));
  EXPECT_EQ(0xFF3050A0u, Pixel(100, 499)) << "row 54 at the bottom";
  EXPECT_EQ(0xFF000000u, Pixel(100, 530)) << "no row drawn below the container";
}

// A row scrolls sideways with the same machinery: the bar along the bottom,
// the plain wheel moving it when there is no vertical range.
class RowScrollTest : public controls_test::ControlsTest {};

// Ten 100-wide cells in a 300-wide row give a horizontal range of 1000 − 300 = 700, and the 8-high
// bar takes the bottom of the 200-high row.
TEST_F(RowScrollTest, ARowScrollsSideways) {
  std::wstring cells;
  for (int i = 0; i < 10; ++i)
    cells += L"<Control name=\"c" + std::to_wstring(i) + L"\" width=\"100\" />";
  Build(L"<HorizontalLayout name=\"row\" hscrollbar=\"true\" "
        L"hscrollbarstyle=\"height=&quot;8&quot;\">" + cells + L"</HorizontalLayout>");
  auto* row = Find<CContainerUI>(L"row");
  CScrollBarUI* bar = row->GetHorizontalScrollBar();
  ASSERT_NE(nullptr, bar);
  EXPECT_EQ((SIZE{700, 0}), row->GetScrollRange());
  EXPECT_EQ((RECT{0, 192, 300, 200}), bar->GetPos());
  EXPECT_EQ((RECT{0, 0, 100, 192}), Find(L"c0")->GetPos()) << "the cells end above the bar";
  // With no vertical range, a plain downward notch scrolls right by one 30-unit line.
  Send(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(50, 50));
  EXPECT_EQ((SIZE{30, 0}), row->GetScrollPos());
  EXPECT_EQ(-30, Find(L"c0")->GetPos().left);
  // x = 290 is content x 320, which falls inside c3's 300..400.
  EXPECT_EQ(Find(L"c3"), pm_.FindControl(POINT{290, 50})) << "hit where it shows";
}

}  // namespace
