// Displays and their DPI: the sources in order, the test override and the
// WM_DPICHANGED it sends.

#include "platform/ui/monitor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "window_test_util.h"

namespace ui_test {
namespace {

// Saves the DPI environment variable named by kVariable and unsets it before each test. TearDown
// clears the test override with 0 and puts the variable back, so neither leaks between tests.
class MonitorTest : public SdlWindowTest {
 protected:
  void SetUp() override {
    SdlWindowTest::SetUp();
    if (const char* value = std::getenv(kVariable))
      saved_ = value;
    unsetenv(kVariable);
  }
  void TearDown() override {
    ui::SetMonitorDPIForTesting(0);
    // An empty saved value restores as unset, so a variable that was set but empty ends up unset.
    if (saved_.empty())
      unsetenv(kVariable);
    else
      setenv(kVariable, saved_.c_str(), 1);
    SdlWindowTest::TearDown();
  }

  static constexpr char kVariable[] = "OXBROOK_MONITOR_DPI";
  std::string saved_;
};

TEST_F(MonitorTest, OverrideThenEnvironmentThenTheDisplay) {
  // The offscreen display knows no DPI and is no X display.
  EXPECT_EQ(96, ui::GetMonitorDPI(0));
  setenv(kVariable, "144", 1);
  EXPECT_EQ(144, ui::GetMonitorDPI(0));
  ui::SetMonitorDPIForTesting(240);
  EXPECT_EQ(240, ui::GetMonitorDPI(0));
  ui::SetMonitorDPIForTesting(0);
  EXPECT_EQ(144, ui::GetMonitorDPI(0));
  // Each of these values falls back to the display's 96: text, trailing text, too large, negative
  // and zero.
  for (const char* junk : {"abc", "144dpi", "5000", "-96", "0"}) {
    setenv(kVariable, junk, 1);
    EXPECT_EQ(96, ui::GetMonitorDPI(0)) << junk;
  }
}

TEST(XftDpiTest, ReadsTheValueOfTheXResources) {
  EXPECT_EQ(144, ui::ParseXftDPI("Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n"));
  // A fractional value is rounded, 120.6 to 121. A missing, empty, non-numeric, too large or
  // prefixed entry gives 0.
  EXPECT_EQ(121, ui::ParseXftDPI("Xft.dpi: 120.6"));
  EXPECT_EQ(192, ui::ParseXftDPI("Xft.dpi:192"));
  EXPECT_EQ(0, ui::ParseXftDPI("Xft.antialias:\t1\n"));
  EXPECT_EQ(0, ui::ParseXftDPI("Xft.dpi:\n"));
  EXPECT_EQ(0, ui::ParseXftDPI("Xft.dpi:\tlarge\n"));
  EXPECT_EQ(0, ui::ParseXftDPI("Xft.dpi:\t4000\n"));
  EXPECT_EQ(0, ui::ParseXftDPI("*Xft.dpi:\t144\n"));
  EXPECT_EQ(0, ui::ParseXftDPI(""));
}

struct DpiChange {
  int dpi;
  RECT suggested;
};

TEST_F(MonitorTest, TheOverrideSendsWmDpiChangedToWindowsWhoseDpiChanges) {
  auto window = MakeWindow(200, 100, 10, 20);
  std::vector<DpiChange> changes;
  window->on_message = [&](UINT message, WPARAM wparam, LPARAM lparam, LRESULT*) {
    if (message == WM_DPICHANGED) {
      EXPECT_EQ(LOWORD(wparam), HIWORD(wparam));
      const RECT suggested = *reinterpret_cast<const RECT*>(lparam);
      changes.push_back({HIWORD(wparam), suggested});
      // Moving to the suggested rectangle makes the next suggestion start from the moved window:
      // 200x100 at (10,20) doubles to (10,20,410,220), then halves back to (10,20,210,120).
      window->MoveWindow(suggested);
    }
    return false;
  };
  ui::SetMonitorDPIForTesting(192);
  ui::SetMonitorDPIForTesting(192);  // no change, no message
  ui::SetMonitorDPIForTesting(0);    // back to the display's 96
  // Two messages, not three, because setting 192 again changed nothing.
  ASSERT_EQ(2u, changes.size());
  EXPECT_EQ(192, changes[0].dpi);
  EXPECT_EQ((RECT{10, 20, 410, 220}), changes[0].suggested);
  EXPECT_EQ(96, changes[1].dpi);
  EXPECT_EQ((RECT{10, 20, 210, 120}), changes[1].suggested);
}

TEST_F(MonitorTest, MonitorsOfRectanglesAndWindows) {
  ui::MonitorInfo info;
  ASSERT_TRUE(ui::GetMonitorInfo(0, &info));
  EXPECT_TRUE(info.primary);
  EXPECT_LT(info.rcMonitor.left, info.rcMonitor.right);
  EXPECT_GE(info.rcWork.left, info.rcMonitor.left);
  EXPECT_LE(info.rcWork.bottom, info.rcMonitor.bottom);
  EXPECT_FALSE(ui::GetMonitorInfo(99, &info));
  EXPECT_FALSE(ui::GetMonitorInfo(-1, &info));

  EXPECT_EQ(0, ui::MonitorFromRect(RECT{-5000, -5000, -4900, -4900}));  // the nearest
  auto window = MakeWindow();
  EXPECT_EQ(0, ui::MonitorFromWindow(window->GetHWND()));
  HWND stale = window->GetHWND();
  window.reset();
  // Once the window is destroyed, its old handle maps to -1.
  EXPECT_EQ(-1, ui::MonitorFromWindow(stale));
}

}  // namespace
}  // namespace ui_test
