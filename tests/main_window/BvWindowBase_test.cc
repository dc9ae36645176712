/*
 * Checks that the main window takes on the monitor's DPI, both when it opens and when the monitor
 * changes. It verifies the window's own DPI, the layout's DPI object, the shadow image with its
 * size and corner, and the client size, which is also the minimum and maximum track size. It also
 * checks that a scale with no shadow image keeps the old shadow. A visible window leaves the first
 * WM_GETMINMAXINFO after WM_DISPLAYCHANGE unanswered, while a hidden one answers it. Finally, it
 * checks the shadow file names that ShadowImageForScale builds.
 */
#include "main_window/BvWindowBase.h"

#include "main_window_test_fixture.h"
#include "platform/ui/dpi.h"
#include "platform/ui/shadow_ui.h"

namespace {

// One monitor DPI and what the window should show for it; window_dpi is lower than monitor_dpi
// where the scale is capped.
struct DpiCase {
  int monitor_dpi;
  int window_dpi;
  const wchar_t* shadow_image;
  int shadow_size;
  int shadow_corner;
  SIZE track;  // both the minimum and the maximum track size
};

// Names the case in test output by its monitor DPI alone.
void PrintTo(const DpiCase& c, std::ostream* os) {
  *os << c.monitor_dpi << " dpi";
}

class BvWindowBaseDpiTest : public MainWindowTest,
                            public testing::WithParamInterface<DpiCase> {
 protected:
  // The track sizes scale with window_dpi from 596×700 at 96: ×1.5 gives 894×1050 at 144 and ×2
  // gives 1192×1400 at 192.
  void ExpectFollows(const DpiCase& c) {
    EXPECT_EQ(c.window_dpi, window_->current_dpi());
    EXPECT_EQ(c.window_dpi, pm().GetDPIObj()->GetDPI());
    const CShadowUI* shadow = pm().GetShadow();
    EXPECT_EQ(c.shadow_image, shadow->GetImage());
    EXPECT_EQ(c.shadow_size, shadow->GetShadowSize());
    EXPECT_EQ(c.shadow_corner, shadow->GetShadowCorner().left);
    EXPECT_EQ(c.shadow_corner, shadow->GetShadowCorner().bottom);
    EXPECT_TRUE(shadow->IsVisible());

    // The window keeps its layout size, and its limits say it cannot change.
    RECT client;
    ASSERT_TRUE(window_->GetClientRect(&client));
    EXPECT_EQ(c.track.cx, client.right);
    EXPECT_EQ(c.track.cy, client.bottom);
    MINMAXINFO info{};
    Send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(c.track.cx, info.ptMinTrackSize.x);
    EXPECT_EQ(c.track.cy, info.ptMinTrackSize.y);
    EXPECT_EQ(c.track.cx, info.ptMaxTrackSize.x);
    EXPECT_EQ(c.track.cy, info.ptMaxTrackSize.y);
  }
};

TEST_P(BvWindowBaseDpiTest, FollowsTheMonitorAtStart) {
  Open(GetParam().monitor_dpi);
  ExpectFollows(GetParam());
}

// Opening at 120, which no case uses, means every case is a real change of DPI.
TEST_P(BvWindowBaseDpiTest, FollowsTheMonitorWhenItChanges) {
  Open(120);
  ui::SetMonitorDPIForTesting(GetParam().monitor_dpi);
  Settle();
  ExpectFollows(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Monitors, BvWindowBaseDpiTest,
    testing::Values(DpiCase{96, 96, L"bgshadw.png", 9, 25, SIZE{596, 700}},
                    DpiCase{144, 144, L"bgshadw@150.png", 14, 38, SIZE{894, 1050}},
                    // Capped: the skin has nothing beyond 200 %.
                    DpiCase{240, 192, L"bgshadw@200.png", 18, 50, SIZE{1192, 1400}}),
    [](const testing::TestParamInfo<DpiCase>& info) {
      // Each case has a different monitor DPI, so these names are unique.
      return std::to_string(info.param.monitor_dpi) + "dpi";
    });

TEST_F(MainWindowTest, AScaleWithoutAShadowImageKeepsTheShadowAsItWas) {
  Open(240);
  // 106 dpi is 110 %, for which the skin has no shadow image.
  ui::SetMonitorDPIForTesting(106);
  Settle();
  EXPECT_EQ(106, window_->current_dpi());
  EXPECT_EQ(L"bgshadw@200.png", pm().GetShadow()->GetImage());
  EXPECT_EQ(18, pm().GetShadow()->GetShadowSize());
  EXPECT_TRUE(pm().GetShadow()->IsVisible());
  RECT client;
  ASSERT_TRUE(window_->GetClientRect(&client));
  // The rounded 110 % scale is used: 596 × 1.10 = 655.6 gives 656, not 596 × 106 / 96 ≈ 658.
  EXPECT_EQ(656, client.right);  // 596 at 110 %
}

TEST_F(MainWindowTest, TheMinMaxQueryAfterADisplayChangeIsLeftAlone) {
  Open(144);
  Send(WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
  MINMAXINFO untouched{};
  // -7 is a marker, so it shows whether the window wrote to the structure at all.
  untouched.ptMaxTrackSize = POINT{-7, -7};
  MINMAXINFO info = untouched;
  Send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(-7, info.ptMaxTrackSize.x);
  EXPECT_EQ(0, info.ptMinTrackSize.x);
  // Only the first one.
  Send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  // The second query is answered again: 894 is 596 at 150 %.
  EXPECT_EQ(894, info.ptMaxTrackSize.x);
}

TEST_F(MainWindowTest, AHiddenWindowAnswersTheMinMaxQueryAfterADisplayChange) {
  Open(96);
  // Hidden, the window answers even the first query after the display change.
  window_->ShowWindow(false);
  Send(WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
  MINMAXINFO info{};
  Send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(596, info.ptMaxTrackSize.x);
}

struct ShadowNameCase {
  const wchar_t* name;
  int scale;
  const wchar_t* expected;
};

class ShadowImageForScaleTest : public testing::TestWithParam<ShadowNameCase> {};

TEST_P(ShadowImageForScaleTest, MarksEveryDotWithTheScale) {
  EXPECT_EQ(GetParam().expected,
            BvWindowBase::ShadowImageForScale(GetParam().name, GetParam().scale));
}

INSTANTIATE_TEST_SUITE_P(
    Names, ShadowImageForScaleTest,
    testing::Values(ShadowNameCase{L"bgshadw.png", 100, L"bgshadw.png"},
                    ShadowNameCase{L"bgshadw.png", 125, L"bgshadw@125.png"},
                    ShadowNameCase{L"a.b.png", 200, L"a@200.b@200.png"},
                    ShadowNameCase{L"noext", 150, L"noext"}));

}  // namespace
