// Windows built from a layout: a real SDL window (offscreen driver) made by
// WindowImplBase from a layout in a real zip archive, its caption and edges,
// size limits, DPI, clicks arriving as window messages, a missing layout.

#include "platform/ui/window_impl_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_test_util.h"
#include "platform/ui/control_ui.h"
#include "platform/ui/dpi.h"
#include "platform/ui/sdl_event_pump.h"
#include "window_test_util.h"

namespace {

using core_test::ScopedCoreArchive;

// Adds to WindowImplBase a fixed skin name and counters the tests read: how many times InitWindow
// ran, the root it saw, the names of clicked controls in order, and the number of final messages.
class TestWindow : public WindowImplBase {
 public:
  explicit TestWindow(std::wstring skin) : skin_(std::move(skin)) {}

  const wchar_t* GetWindowClassName() const override { return L"TestWindow"; }
  std::wstring GetSkinFile() override { return skin_; }
  void InitWindow() override {
    ++init_calls;
    // Saves the paint manager's root at this moment, so a test can check that the layout was
    // already attached when InitWindow ran.
    root_at_init = m_pm.GetRoot();
  }
  void OnClick(TNotifyUI& msg) override {
    clicked.push_back(msg.pSender->GetName());
    // Records the sender's name first and then passes the click on, so the base class's own click
    // handling still runs.
    WindowImplBase::OnClick(msg);
  }
  void OnFinalMessage(HWND hwnd) override {
    // The base runs first, so the counter only goes up once the base's final-message handling has
    // returned.
    WindowImplBase::OnFinalMessage(hwnd);
    ++final_messages;
  }

  int init_calls = 0;
  CControlUI* root_at_init = nullptr;
  std::vector<std::wstring> clicked;
  int final_messages = 0;

 private:
  std::wstring skin_;
};

// On top of the SDL pump and UI loop, registers the test controls before each test so layouts that
// name them can be built.
class WindowImplBaseTest : public ui_test::SdlWindowTest {
 protected:
  void SetUp() override {
    ui_test::SdlWindowTest::SetUp();
    core_test::RegisterTestControls();
  }

  // Sent synchronously with client coordinates packed into lparam; the reply is the hit-test code,
  // such as HTCAPTION or HTLEFT.
  static LRESULT HitTest(TestWindow& window, int x, int y) {
    return window.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(x, y));
  }
};

TEST_F(WindowImplBaseTest, BuildsTheLayoutSizesTheWindowAndPaints) {
  ScopedCoreArchive archive({"main.xml", "font.xml", "row.xml"});
  TestWindow window(L"main.xml");
  ASSERT_NE(nullptr, window.Create(nullptr, L"Test", 0, 0));
  EXPECT_EQ(1, window.init_calls);
  ASSERT_NE(nullptr, window.root_at_init) << "InitWindow runs with the layout attached";
  EXPECT_NE(nullptr, window.GetPaintManager().FindControl(L"rec"));
  RECT client;
  ASSERT_TRUE(window.GetClientRect(&client));
  // 300 by 200 is the size set in main.xml; Create was given no size.
  EXPECT_EQ((RECT{0, 0, 300, 200}), client) << "the layout's size";

  ui::ProcessPendingMessages();
  EXPECT_GE(window.GetPaintManager().GetPaintCount(), 1) << "the posted paint was handled";
  EXPECT_EQ((RECT{0, 0, 300, 200}), window.GetPaintManager().GetRoot()->GetPos());
}

TEST_F(WindowImplBaseTest, CaptionDragsExceptOverControlsThatTakeClicks) {
  ScopedCoreArchive archive({"main.xml", "font.xml", "row.xml"});
  TestWindow window(L"main.xml");
  ASSERT_NE(nullptr, window.Create(nullptr, L"Test", 0, 0));
  ui::ProcessPendingMessages();
  // Both points are in the caption: the logo lets the click through, so the window drags there,
  // but the button takes clicks and reports HTCLIENT.
  EXPECT_EQ(HTCAPTION, HitTest(window, 15, 15)) << "over the logo";
  EXPECT_EQ(HTCLIENT, HitTest(window, 45, 15)) << "over the button";
  EXPECT_EQ(HTCLIENT, HitTest(window, 150, 100)) << "below the caption";
  // The window can be resized (min and max differ): its "sizebox" edges.
  EXPECT_EQ(HTLEFT, HitTest(window, 1, 100));
  // (299, 199) is the last pixel of a 300 by 200 client area, so it falls in the bottom-right
  // sizing corner.
  EXPECT_EQ(HTBOTTOMRIGHT, HitTest(window, 299, 199));
}

TEST_F(WindowImplBaseTest, TrackLimitsComeFromTheLayoutAtTheCurrentDpi) {
  ScopedCoreArchive archive({"main.xml", "font.xml", "row.xml"});
  TestWindow window(L"main.xml");
  ASSERT_NE(nullptr, window.Create(nullptr, L"Test", 0, 0));
  MINMAXINFO info{};
  window.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(300, info.ptMinTrackSize.x);
  EXPECT_EQ(200, info.ptMinTrackSize.y);
  EXPECT_EQ(600, info.ptMaxTrackSize.x);
  EXPECT_EQ(400, info.ptMaxTrackSize.y);

  // At DPI 192 every expected value is twice the earlier one: a 600 by 400 client area, a minimum
  // track width of 600 instead of 300, and a maximum track height of 800 instead of 400.
  window.GetPaintManager().SetDPI(192);
  RECT client;
  ASSERT_TRUE(window.GetClientRect(&client));
  EXPECT_EQ((RECT{0, 0, 600, 400}), client) << "the window keeps its size in layout units";
  info = MINMAXINFO{};
  window.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(600, info.ptMinTrackSize.x);
  EXPECT_EQ(800, info.ptMaxTrackSize.y);
  // Handles the relayout posted after the DPI change; without it the title's height would not yet
  // reflect the new scale.
  ui::ProcessPendingMessages();
  EXPECT_EQ(60, window.GetPaintManager().FindControl(L"title")->GetHeight());
}

TEST_F(WindowImplBaseTest, ClicksArriveAsWindowMessagesAndReachOnClick) {
  ScopedCoreArchive archive({"main.xml", "font.xml", "row.xml"});
  TestWindow window(L"main.xml");
  ASSERT_NE(nullptr, window.Create(nullptr, L"Test", 0, 0));
  ui::ProcessPendingMessages();
  // The move comes before the press so the control under the cursor is known; the press and
  // release at the same point over the button give exactly one click, on "close".
  const LPARAM at = MAKELPARAM(45, 15);
  window.SendMessage(WM_MOUSEMOVE, 0, at);
  window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  window.SendMessage(WM_LBUTTONUP, 0, at);
  EXPECT_EQ((std::vector<std::wstring>{L"close"}), window.clicked);
}

TEST_F(WindowImplBaseTest, AMissingLayoutStillOpensTheWindow) {
  // The archive holds only font.xml, so "absent.xml" is not found; the window must still be
  // created, run InitWindow once and have a root.
  ScopedCoreArchive archive({"font.xml"});
  TestWindow window(L"absent.xml");
  ASSERT_NE(nullptr, window.Create(nullptr, L"Test", 0, 0));
  EXPECT_EQ(1, window.init_calls);
  EXPECT_NE(nullptr, window.GetPaintManager().GetRoot());
  ui::ProcessPendingMessages();

  // Close only posts; the second ProcessPendingMessages carries out the destruction, after which
  // the handle is null and OnFinalMessage has run once.
  window.Close();
  ui::ProcessPendingMessages();
  EXPECT_EQ(nullptr, window.GetHWND());
  EXPECT_EQ(1, window.final_messages);
}

}  // namespace
