/*
 * Tests the main window on the real skin through the MainWindowTest fixture, which opens it in an
 * offscreen SDL window. The toast tests check its label's width, position, text, tooltip and timer
 * at several DPIs; the others check busy states, the opening view, the close button and PNG
 * renders. Expected sizes are written in layout units and are turned back from device pixels with
 * the window's DPI object, so one case holds at every scale.
 */
#include "main_window/MainWindow.h"

#include "main_window_test_fixture.h"
#include "platform/ui/dpi.h"

namespace {

using MainWindowToastTest = MainWindowTest;

// One parameter set: the monitor DPI to open at, the toast text, and the toast's expected width
// and left edge in layout units.
struct ToastCase {
  int dpi;
  std::wstring text;
  int width;  // in layout units
  int x;
};

// Googletest calls this to name a failing parameter, so the log shows the DPI and the character
// count rather than the wide text.
void PrintTo(const ToastCase& c, std::ostream* os) {
  *os << c.dpi << " dpi, " << c.text.size() << " characters";
}

class MainWindowToastPlacementTest : public MainWindowTest,
                                     public testing::WithParamInterface<ToastCase> {};

TEST_P(MainWindowToastPlacementTest, SizesToTheTextAndCentres) {
  const ToastCase& c = GetParam();
  Open(c.dpi);
  window_->ShowFloatingText(c.text);
  Settle();
  auto* toast = Find<CLabelUI>(L"floating_text");
  EXPECT_TRUE(toast->IsVisible());
  EXPECT_EQ(c.text, toast->GetText());
  EXPECT_EQ(c.text, toast->GetToolTip());
  // ScaleBack turns the label's device-pixel sizes back into layout units, so 294 and 151 are
  // expected at 96 and 144 dpi alike.
  const CDPI* dpi = pm().GetDPIObj();
  EXPECT_EQ(c.width, dpi->ScaleBack(toast->GetFixedWidth()));
  EXPECT_EQ(c.x, dpi->ScaleBack(toast->GetFixedXY().cx));
  EXPECT_EQ(223, dpi->ScaleBack(toast->GetFixedXY().cy));
  // Where it is drawn, too.
  EXPECT_EQ(dpi->Scale(c.x), toast->GetPos().left);
  EXPECT_EQ(dpi->Scale(c.x + c.width), toast->GetPos().right);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MainWindowToastPlacementTest,
    testing::Values(ToastCase{96, L"删除存档成功", 294, 151},
                    ToastCase{144, L"删除存档成功", 294, 151},
                    // Far wider than the window: cut to it, at the left edge.
                    ToastCase{96, std::wstring(80, L'宽'), 596, 0},
                    ToastCase{192, std::wstring(80, L'宽'), 596, 0}));

TEST_F(MainWindowToastTest, AMiddleWidthToastIsCentred) {
  Open();
  window_->ShowFloatingText(L"更新配置成功，请5~10分钟后再尝试连接更新配置成功");
  Settle();
  const CControlUI* toast = Find(L"floating_text");
  // Open() uses 96 dpi, so raw sizes equal layout units here and need no ScaleBack.
  const int width = toast->GetFixedWidth();
  EXPECT_GT(width, 294);
  EXPECT_LT(width, 596);
  // Centring uses integer division: an odd gap leaves the extra unit on the right.
  EXPECT_EQ((596 - width) / 2, toast->GetFixedXY().cx);
}

TEST_F(MainWindowToastTest, HidesWhenItsTimeIsUp) {
  MainWindow::Settings settings = TestSettings();
  // A zero duration makes the toast's hide timer due on the first loop turn, so RunUntil must see
  // it hidden.
  settings.toast_duration = cr_base::TimeDelta();
  Open(settings);
  window_->ShowFloatingText(L"删除存档成功");
  EXPECT_TRUE(ToastShown());
  EXPECT_TRUE(RunUntil([&] { return !ToastShown(); }));
}

TEST_F(MainWindowToastTest, AnEarlierToastsTimerLeavesANewerToastAlone) {
  MainWindow::Settings settings = TestSettings();
  settings.toast_duration = cr_base::TimeDelta();
  Open(settings);
  // The first toast's time is up at once; the second one's is not.
  window_->ShowFloatingText(L"第一条");
  // Only the second toast gets the hour; when the first toast's zero timer runs at RunUntilIdle,
  // the newer toast must still be shown with its own text.
  window_->settings().toast_duration = cr_base::TimeDelta::FromHours(1);
  window_->ShowFloatingText(L"第二条");
  loop_->RunUntilIdle();
  EXPECT_TRUE(ToastShown());
  EXPECT_EQ(L"第二条", ToastText());
}

TEST_F(MainWindowTest, BusyStatesDisableTheirOwnControlsAndComeBack) {
  Open();
  TypeToken("ok");
  struct Case {
    MainWindow::BusyVariant variant;
    const wchar_t* disabled;
  };
  // Each busy variant disables its own control along with the confirm button, and leaving that
  // same variant must enable both again.
  for (const Case& c : {Case{MainWindow::BusyVariant::kLogin, L"token_edit"},
                        Case{MainWindow::BusyVariant::kManagement, L"content_tab"}}) {
    window_->EnterBusy(c.variant);
    EXPECT_TRUE(Busy());
    EXPECT_FALSE(Find(c.disabled)->IsEnabled());
    EXPECT_FALSE(Find(L"confirm_button")->IsEnabled());
    window_->LeaveBusy(c.variant);
    EXPECT_FALSE(Busy());
    EXPECT_TRUE(Find(c.disabled)->IsEnabled());
    EXPECT_TRUE(Find(L"confirm_button")->IsEnabled());
  }
}

TEST_F(MainWindowTest, StartsOnTheLoginViewWithTheWindowsOwnTitleAndClass) {
  Open();
  EXPECT_STREQ(L"MainWindow", window_->GetWindowClassName());
  EXPECT_EQ(0, Find<CTabLayoutUI>(L"content_tab")->GetCurSel());
  EXPECT_FALSE(Busy());
  EXPECT_FALSE(ToastShown());
  EXPECT_FALSE(Find(L"popwarning_layout")->IsVisible());
  EXPECT_TRUE(window_->IsWindowVisible());
  // The schema of the custom editor is loaded with the window.
  EXPECT_EQ(55u, window_->schema_entries().size());
}

TEST_F(MainWindowTest, TheCloseButtonClosesTheWindowAndEndsTheRun) {
  Open();
  bool gave_up = false;
  // A 20-second guard quits the loop and sets gave_up; if the close button ends the run first, Run
  // returns with gave_up still false.
  loop_->PostDelayedTask(FROM_HERE, [&] {
    gave_up = true;
    loop_->Quit();
  }, cr_base::TimeDelta::FromSeconds(20));
  Click(L"closebtn");
  loop_->Run();
  EXPECT_FALSE(gave_up);
  // After closing, the window no longer has a native handle.
  EXPECT_EQ(nullptr, window_->GetHWND());
}

TEST_F(MainWindowTest, RendersTheLoginViewAndAToast) {
  Open();
  // The renders are only checked for being written; no pixel is compared.
  WritePng("login_view.png");
  TypeToken("ABCD-1234-EFGH");
  window_->ShowFloatingText(L"服务器连接失败，请稍后再试");
  WritePng("login_view_toast.png");
}

}  // namespace
