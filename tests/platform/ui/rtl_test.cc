// Right-to-left windows: the layout's "rtl" mirrors the paint DC (it reports
// LAYOUT_RTL), so boxes laid out from the left appear from the right, while
// text and images keep their orientation; the pointer is mirrored back so a
// click hits what is seen there.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core_test_util.h"
#include "layout_window_test_util.h"
#include "platform/ui/control_ui.h"
#include "platform/ui/sdl_event_pump.h"
#include "render_test_util.h"
#include "window_test_util.h"

namespace {

using layout_window_test::ClientPixel;
using layout_window_test::LayoutWindow;
using render_test::Near;

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// A red box 40 wide at the left, a label with an "F" (not symmetric) in
// 40..120 and a 16-pixel image, red on its left half, in 120..136.
std::string Layout(bool rtl) {
  return std::string(R"(<?xml version="1.0" encoding="utf-8"?>
<Window size="200,100" rtl=")") +
         (rtl ? "true" : "false") + R"(">
  <Font id="0" name="DejaVu Sans" size="40" default="true" />
  <HorizontalLayout bkcolor="#FFFFFFFF">
    <TestButton name="box" width="40" bkcolor="#FFFF0000" />
    <Label name="text" width="80" text="F" align="center" textcolor="#FF000000" />
    <Control name="picture" width="16" bkimage="halves.png" />
  </HorizontalLayout>
</Window>)";
}

class RtlTest : public ui_test::SdlWindowTest {
 protected:
  void SetUp() override {
    ui_test::SdlWindowTest::SetUp();
    core_test::RegisterTestControls();
    skin_.Add("ltr.xml", Layout(false));
    skin_.Add("rtl.xml", Layout(true));
    skin_.Add("halves.png", layout_window_test::PngBytes(16, 100, [](cairo_t* cr) {
      layout_window_test::FillRect(cr, 0, 0, 8, 100, kRed);
      layout_window_test::FillRect(cr, 8, 0, 8, 100, kBlue);
    }));
  }

  std::unique_ptr<LayoutWindow> Open(const wchar_t* skin) {
    auto window = std::make_unique<LayoutWindow>(skin);
    EXPECT_NE(nullptr, window->Create(nullptr, L"Layout", 0, 0));
    ui::ProcessPendingMessages();
    return window;
  }

  layout_window_test::ScopedSkinFolder skin_;
};

TEST_F(RtlTest, BoxesAppearMirroredAndTheDcSaysSo) {
  auto ltr = Open(L"ltr.xml");
  auto rtl = Open(L"rtl.xml");
  CPaintManagerUI& l = ltr->GetPaintManager();
  CPaintManagerUI& r = rtl->GetPaintManager();
  EXPECT_EQ(LAYOUT_LTR, GetLayout(l.GetPaintDC()));
  EXPECT_EQ(LAYOUT_RTL, GetLayout(r.GetPaintDC()));
  // Laid out the same way; only the drawing is mirrored.
  EXPECT_EQ((RECT{0, 0, 40, 100}), r.FindControl(L"box")->GetPos());

  EXPECT_EQ(kRed, ClientPixel(l, 5, 50));
  EXPECT_EQ(kWhite, ClientPixel(l, 194, 50));
  EXPECT_EQ(kWhite, ClientPixel(r, 5, 50));
  EXPECT_EQ(kRed, ClientPixel(r, 194, 50));
  EXPECT_EQ(kRed, ClientPixel(r, 160, 50));
  EXPECT_EQ(kWhite, ClientPixel(r, 159, 50));

  // Switched back at run time.
  r.SetLayoutRTL(false);
  ui::ProcessPendingMessages();
  EXPECT_EQ(LAYOUT_LTR, GetLayout(r.GetPaintDC()));
  EXPECT_EQ(kRed, ClientPixel(r, 5, 50));
}

TEST_F(RtlTest, AClickWhereTheBoxIsSeenHitsIt) {
  auto rtl = Open(L"rtl.xml");
  layout_window_test::PushClick(*rtl, 10, 50);
  ui::ProcessPendingMessages();
  EXPECT_TRUE(rtl->clicked.empty()) << "nothing is seen at the left";
  layout_window_test::PushClick(*rtl, 190, 50);
  ui::ProcessPendingMessages();
  EXPECT_EQ(std::vector<std::wstring>{L"box"}, rtl->clicked);
}

TEST_F(RtlTest, TextAndImagesKeepTheirOrientation) {
  auto ltr = Open(L"ltr.xml");
  auto rtl = Open(L"rtl.xml");
  CPaintManagerUI& l = ltr->GetPaintManager();
  CPaintManagerUI& r = rtl->GetPaintManager();

  // The label covers 40..120 in the left-to-right window and 80..160 in the
  // mirrored one: the same glyph, not its mirror image.
  int ink = 0;
  int same = 0;
  int as_mirror = 0;
  for (int y = 0; y < 100; ++y) {
    for (int i = 0; i < 80; ++i) {
      const uint32_t seen = ClientPixel(r, 80 + i, y);
      ink += seen != kWhite;
      same += Near(seen, ClientPixel(l, 40 + i, y), 8);
      as_mirror += Near(seen, ClientPixel(l, 119 - i, y), 8);
    }
  }
  EXPECT_GT(ink, 100) << "the glyph was drawn";
  EXPECT_EQ(80 * 100, same);
  EXPECT_LT(as_mirror, 80 * 100 - 50) << "a mirrored F would differ";

  // The image: red on the left half in both.
  EXPECT_EQ(kRed, ClientPixel(l, 121, 50));
  EXPECT_EQ(kBlue, ClientPixel(l, 134, 50));
  EXPECT_EQ(kRed, ClientPixel(r, 65, 50));
  EXPECT_EQ(kBlue, ClientPixel(r, 78, 50));
}

}  // namespace
