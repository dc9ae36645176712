// The window's drop shadow: its settings from the layout, kept whether or
// not it can be shown; drawn as a nine-patch into a translucent margin
// around the client area where the window system shows translucent pixels
// (forced here: SDL's offscreen driver has none), the client area keeping
// its size, place and coordinates.

#include "platform/ui/shadow_ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core_test_util.h"
#include "layout_window_test_util.h"
#include "platform/ui/control_ui.h"
#include "platform/ui/sdl_event_pump.h"
#include "platform/ui/window_translucency.h"
#include "render_test_util.h"
#include "window_test_util.h"

namespace {

using layout_window_test::ClientPixel;
using layout_window_test::LayoutWindow;
using layout_window_test::WindowPixel;
using render_test::Near;

// The shadow image: 60 x 60, its 25-pixel corners kCorner, the edges
// kEdge, the middle kMiddle (never drawn: the window covers it).
constexpr uint32_t kCorner = 0x80800000;
constexpr uint32_t kEdge = 0x40000040;
constexpr uint32_t kMiddle = 0xFF00FF00;
constexpr uint32_t kWhite = 0xFFFFFFFF;

constexpr char kLayout[] = R"(<?xml version="1.0" encoding="utf-8"?>
<Window size="300,200" showshadow="true" shadowimage="shadow.png" shadowsize="9"
        shadowcorner="25,25,25,25" bktrans="true">
  <VerticalLayout name="root">
    <TestButton name="box" float="true" pos="50,50,100,100" bkcolor="#FFFFFFFF" />
  </VerticalLayout>
</Window>)";

class ShadowTest : public ui_test::SdlWindowTest {
 protected:
  void SetUp() override {
    ui_test::SdlWindowTest::SetUp();
    core_test::RegisterTestControls();
    skin_.Add("shadow.xml", kLayout);
    skin_.Add("shadow.png", layout_window_test::PngBytes(60, 60, [](cairo_t* cr) {
      layout_window_test::FillRect(cr, 0, 0, 60, 60, kEdge);
      for (const int x : {0, 35})
        for (const int y : {0, 35})
          layout_window_test::FillRect(cr, x, y, 25, 25, kCorner);
      layout_window_test::FillRect(cr, 25, 25, 10, 10, kMiddle);
    }));
  }
  void TearDown() override {
    ui::SetTranslucencyForTesting(-1);
    ui_test::SdlWindowTest::TearDown();
  }

  static SIZE SdlSize(const CWindowWnd& window) {
    SIZE size;
    SDL_GetWindowSize(window.GetSDLWindow(), &size.cx, &size.cy);
    return size;
  }
  static RECT ScreenRect(const CWindowWnd& window) {
    RECT rc;
    EXPECT_TRUE(window.GetWindowRect(&rc));
    return rc;
  }

  layout_window_test::ScopedSkinFolder skin_;
};

TEST_F(ShadowTest, WithoutTranslucencyNothingIsDrawnAndTheSettingsAreKept) {
  LayoutWindow window(L"shadow.xml");
  ASSERT_NE(nullptr, window.Create(nullptr, L"Shadow", 0, 0));
  ui::ProcessPendingMessages();
  CPaintManagerUI& pm = window.GetPaintManager();
  const CShadowUI* shadow = pm.GetShadow();
  EXPECT_TRUE(shadow->IsShowShadow());
  EXPECT_EQ(9, shadow->GetShadowSize());
  EXPECT_EQ((RECT{25, 25, 25, 25}), shadow->GetShadowCorner());
  EXPECT_EQ(L"shadow.png", shadow->GetImage());

  EXPECT_EQ(0, pm.GetShadowMargin());
  EXPECT_EQ((SIZE{300, 200}), SdlSize(window)) << "the window keeps its layout size";
  EXPECT_EQ(0u, ClientPixel(pm, 5, 5)) << "no shadow under the transparent corner";
  EXPECT_EQ(kWhite, ClientPixel(pm, 75, 75));
}

TEST_F(ShadowTest, DrawsANinePatchInAMarginAroundTheUnchangedClientArea) {
  ui::SetTranslucencyForTesting(1);
  LayoutWindow window(L"shadow.xml");
  ASSERT_NE(nullptr, window.Create(nullptr, L"Shadow", 0, 0, 40, 50, 10, 10));
  const RECT before = ScreenRect(window);
  ui::ProcessPendingMessages();
  CPaintManagerUI& pm = window.GetPaintManager();

  ASSERT_EQ(9, pm.GetShadowMargin());
  EXPECT_EQ((SIZE{318, 218}), SdlSize(window));
  RECT client;
  ASSERT_TRUE(window.GetClientRect(&client));
  EXPECT_EQ((RECT{0, 0, 300, 200}), client);
  EXPECT_EQ(before, ScreenRect(window)) << "the client area stays where it was";
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(window.GetSDLWindow(), &x, &y);
  EXPECT_EQ(before.left - 9, x);
  EXPECT_EQ(before.top - 9, y);
  EXPECT_EQ((RECT{0, 0, 300, 200}), pm.GetRoot()->GetPos()) << "laid out inside the margin";

  struct Probe {
    int x, y;
    uint32_t expected;
    const char* where;
  };
  const Probe probes[] = {
      {3, 3, kCorner, "top-left corner"},
      {24, 3, kCorner, "corner inset 25"},
      {27, 3, kEdge, "top edge past the corner"},
      {159, 4, kEdge, "top edge"},
      {4, 109, kEdge, "left edge"},
      {314, 109, kEdge, "right edge"},
      {314, 214, kCorner, "bottom-right corner"},
      {14, 14, kCorner, "under the client's transparent corner"},
      {159, 109, 0u, "the middle is left out"},
      {84, 84, kWhite, "the client's own pixels"},
  };
  for (const Probe& probe : probes) {
    EXPECT_TRUE(Near(probe.expected, WindowPixel(pm, probe.x, probe.y)))
        << probe.where << ": " << std::hex << WindowPixel(pm, probe.x, probe.y);
  }

  // The pointer in window pixels lands in client coordinates; the margin
  // is nothing.
  layout_window_test::PushClick(window, 3, 3);
  layout_window_test::PushClick(window, 9 + 75, 9 + 75);
  ui::ProcessPendingMessages();
  EXPECT_EQ(std::vector<std::wstring>{L"box"}, window.clicked);
}

TEST_F(ShadowTest, ChangesTakeEffectAtTheNextPaint) {
  ui::SetTranslucencyForTesting(1);
  LayoutWindow window(L"shadow.xml");
  ASSERT_NE(nullptr, window.Create(nullptr, L"Shadow", 0, 0, 40, 50, 10, 10));
  ui::ProcessPendingMessages();
  CPaintManagerUI& pm = window.GetPaintManager();
  CShadowUI* shadow = pm.GetShadow();
  const RECT placed = ScreenRect(window);

  shadow->DisableShadow(true);
  ui::ProcessPendingMessages();
  EXPECT_EQ(0, pm.GetShadowMargin());
  EXPECT_EQ((SIZE{300, 200}), SdlSize(window));
  EXPECT_EQ(placed, ScreenRect(window));
  EXPECT_TRUE(shadow->IsShowShadow()) << "disabling keeps the wish";
  EXPECT_EQ(0u, ClientPixel(pm, 5, 5));

  // As the window base swaps the shadow for another DPI.
  shadow->SetSize(4);
  shadow->SetShadowCorner(RECT{5, 5, 5, 5});
  shadow->DisableShadow(false);
  ui::ProcessPendingMessages();
  EXPECT_EQ(4, pm.GetShadowMargin());
  EXPECT_EQ((SIZE{308, 208}), SdlSize(window));
  EXPECT_EQ(placed, ScreenRect(window));
  EXPECT_TRUE(Near(kCorner, WindowPixel(pm, 2, 2)));
  EXPECT_TRUE(Near(kEdge, WindowPixel(pm, 154, 2))) << "the middle of the top edge";

  shadow->SetImage(L"");
  ui::ProcessPendingMessages();
  EXPECT_EQ(0, pm.GetShadowMargin()) << "no image: no shadow";
  EXPECT_EQ((SIZE{300, 200}), SdlSize(window));
}

// On a real X server with a compositing manager (tools/ui_shadow_screenshot.sh
// starts both): the window system is asked, the shadow shows over a white
// window behind, and a screenshot of the display is kept to look at.
TEST_F(ShadowTest, ShownByACompositingXServer) {
  const char* shot = std::getenv("OXBROOK_UI_SHADOW_SCREENSHOT");
  if (!shot)
    GTEST_SKIP() << "needs an X server with a compositor (tools/ui_shadow_screenshot.sh)";
  // A soft shadow: dark, fading over the 9 outer pixels of a 60 x 60 image.
  skin_.Add("soft.png", layout_window_test::PngBytes(60, 60, [](cairo_t* cr) {
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 60; ++x) {
        const int dx = std::max({9 - x, x - 50, 0});
        const int dy = std::max({9 - y, y - 50, 0});
        const double d = std::sqrt(double(dx * dx + dy * dy));
        const double alpha = d >= 9 ? 0 : 0.5 * (1 - d / 9) * (1 - d / 9);
        layout_window_test::FillRect(cr, x, y, 1, 1, uint32_t(alpha * 255) << 24);
      }
    }
  }));
  ui_test::RecordingWindow backdrop;
  ASSERT_NE(nullptr, backdrop.Create(nullptr, L"Backdrop", 0, 0, 0, 0, 600, 400));
  backdrop.ShowWindow();
  LayoutWindow window(L"shadow.xml");
  ASSERT_NE(nullptr, window.Create(nullptr, L"Shadow", 0, 0, 150, 100, 10, 10));
  CPaintManagerUI& pm = window.GetPaintManager();
  pm.GetShadow()->SetImage(L"soft.png");
  pm.GetShadow()->SetShadowCorner(RECT{20, 20, 20, 20});
  pm.GetRoot()->SetBkColor(0xFF336699);
  window.ShowWindow();
  const std::vector<uint32_t> white(600 * 400, kWhite);
  for (int round = 0; round < 100; ++round) {
    ui::ProcessPendingMessages();
    backdrop.PresentFrame(white.data(), 600 * 4, 600, 400, RECT{0, 0, 600, 400});
    pm.Invalidate();
    SDL_Delay(10);
  }
  ASSERT_EQ(9, pm.GetShadowMargin()) << "no compositor or no 32-bit visual";
  // What the window hands the X server: premultiplied, translucent in the
  // margin (the 32-bit visual's surface has the alpha channel).
  SDL_Surface* surface = SDL_GetWindowSurface(window.GetSDLWindow());
  ASSERT_NE(0u, surface->format->Amask);
  const auto* row = static_cast<const uint8_t*>(surface->pixels) + 100 * surface->pitch;
  EXPECT_EQ(WindowPixel(pm, 2, 100), reinterpret_cast<const uint32_t*>(row)[2]);
  const uint32_t alpha = reinterpret_cast<const uint32_t*>(row)[8] >> 24;
  EXPECT_GT(alpha, 0u);
  EXPECT_LT(alpha, 255u);

  const std::string command = std::string("xwd -root -silent | convert xwd:- '") + shot + "'";
  ASSERT_EQ(0, std::system(command.c_str()));
  cairo_surface_t* image = cairo_image_surface_create_from_png(shot);
  ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(image));
  auto screen = [&](int x, int y) {
    const auto* line = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    return reinterpret_cast<const uint32_t*>(line)[x] | 0xFF000000u;
  };
  RECT placed;
  window.GetWindowRect(&placed);
  EXPECT_TRUE(Near(0xFF336699, screen(placed.left + 20, (placed.top + placed.bottom) / 2)))
      << "the client area where it was placed";
  // How the margin looks on the screen is the compositor's (look at the
  // screenshot): under Xvfb with xcompmgr or picom it shows black.
  cairo_surface_destroy(image);
}

}  // namespace
