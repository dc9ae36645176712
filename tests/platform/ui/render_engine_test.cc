/*
 * These tests drive CRenderEngine directly on cairo canvases. They check colour-text parsing,
 * fills, borders, lines and gradients, and image drawing with nine-patch corners, source and dest
 * rectangles, fade, paint-rectangle clipping, tiling, double-size sources, SVG at 200 % and a
 * mirrored transform. The last group draws through a CPaintManagerUI, which supplies file
 * resources, a font table and the DPI. Images come from an ImageCache that reads the render data
 * folder. Results are checked as premultiplied ARGB pixels, and each picture is saved under
 * render_out for viewing.
 */
#include "platform/ui/render_engine.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/draw_info.h"
#include "platform/ui/dpi.h"
#include "platform/ui/font_info.h"
#include "platform/ui/image_cache.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/ui_defines.h"
#include "render_test_util.h"

namespace {

using render_test::Canvas;
using render_test::Near;

// White matches the Canvas default fill, so kWhite marks pixels that nothing drew on.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kLime = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kYellow = 0xFFFFFF00;
constexpr uint32_t kCyan = 0xFF00FFFF;

// ---- colour texts ----

struct ColorCase {
  const wchar_t* text;
  // The readable field is whether TryParseColor accepts the text. The argb field is the expected
  // colour, and for unreadable text it is the 0 that ParseColor returns.
  bool readable;
  DWORD argb;
};

// This printer makes gtest label each failing parameter with its colour text.
std::ostream& operator<<(std::ostream& os, const ColorCase& c) {
  return os << '"' << cr_base::SysWideToUTF8(c.text) << '"';
}

class ParseColorTest : public testing::TestWithParam<ColorCase> {};

TEST_P(ParseColorTest, ReadsTheColourForms) {
  const ColorCase& c = GetParam();
  // The preloaded output is compared only for readable texts. No expectation is made about it
  // after a failed parse.
  DWORD argb = 0x12345678;
  EXPECT_EQ(CRenderEngine::TryParseColor(c.text, &argb), c.readable);
  EXPECT_EQ(CRenderEngine::ParseColor(c.text), c.argb);
  if (c.readable) {
    EXPECT_EQ(argb, c.argb);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseColorTest,
    testing::Values(ColorCase{L"#FF112233", true, 0xFF112233},
                    ColorCase{L"#80abcdef", true, 0x80ABCDEF},
                    ColorCase{L"#00000000", true, 0},
                    ColorCase{L"#112233", true, 0xFF112233},
                    ColorCase{L"#34D178 14%", true, 0x2434D178},  // round(0.14 * 255) = 36
                    ColorCase{L"#34D178  50 %", true, 0x8034D178},
                    ColorCase{L"#34D178 100%", true, 0xFF34D178},
                    ColorCase{L"#34D178 0%", true, 0x0034D178},
                    ColorCase{L"#34D178 12.5%", true, 0x2034D178},  // 31.9 -> 32
                    ColorCase{L"0x80FF0000", true, 0x80FF0000},
                    ColorCase{L"0XFF00FF00", true, 0xFF00FF00},
                    ColorCase{L"0x00FF00", true, 0xFF00FF00},
                    ColorCase{L"  #FF0000 ", true, 0xFFFF0000},
                    ColorCase{L"", false, 0},
                    ColorCase{L"red", false, 0},
                    ColorCase{L"#", false, 0},
                    ColorCase{L"0x", false, 0},
                    ColorCase{L"12345678", false, 0},
                    ColorCase{L"#12345", false, 0},
                    ColorCase{L"#1234567", false, 0},
                    ColorCase{L"#123456789", false, 0},
                    ColorCase{L"#GG0000", false, 0},
                    ColorCase{L"#FF0000 150%", false, 0},
                    ColorCase{L"#FF0000 -5%", false, 0},
                    ColorCase{L"#FF0000 14", false, 0},
                    ColorCase{L"#FF0000 %", false, 0},
                    ColorCase{L"#FF0000 1e2%", false, 0},
                    ColorCase{L"#FF000000 50%", false, 0},
                    ColorCase{L"0xFF0000 14%", false, 0}));

// ---- shapes ----

TEST(RenderEngineShapesTest, FillsBlendsAndBorders) {
  Canvas canvas(60, 40);
  // Rectangles exclude their right and bottom edges, so (14,14) is red and (15,15) is still white.
  CRenderEngine::DrawColor(canvas.dc(), RECT{5, 5, 15, 15}, kRed);
  // Black at half alpha over white blends to mid grey, about 0x7F per channel.
  CRenderEngine::DrawColor(canvas.dc(), RECT{20, 5, 30, 15}, 0x80000000);
  CRenderEngine::DrawColor(canvas.dc(), RECT{35, 5, 45, 15}, 0x00FF0000);  // invisible
  // The 2-pixel border lies inside the rectangle: columns 5..6 and 23..24 are blue, and column 7
  // is already white.
  CRenderEngine::DrawRect(canvas.dc(), RECT{5, 20, 25, 35}, 2, kBlue);
  // With a corner radius of 10, the corner pixel (30,20) stays white, while the middle of the top
  // edge and the middle of the left edge are red.
  CRenderEngine::DrawRoundRect(canvas.dc(), RECT{30, 20, 55, 38}, 10, 10, 1, kRed);
  CRenderEngine::DrawLine(canvas.dc(), RECT{0, 39, 60, 39}, 1, kLime);
  canvas.Save("shapes.png");

  EXPECT_EQ(canvas.Pixel(5, 5), kRed);
  EXPECT_EQ(canvas.Pixel(14, 14), kRed);
  EXPECT_EQ(canvas.Pixel(15, 15), kWhite);
  EXPECT_EQ(canvas.Pixel(4, 5), kWhite);
  EXPECT_TRUE(Near(canvas.Pixel(25, 10), 0xFF7F7F7F));
  EXPECT_EQ(canvas.Pixel(40, 10), kWhite);
  // A two-pixel border inside the rectangle.
  EXPECT_EQ(canvas.Pixel(5, 20), kBlue);
  EXPECT_EQ(canvas.Pixel(6, 27), kBlue);
  EXPECT_EQ(canvas.Pixel(7, 27), kWhite);
  EXPECT_EQ(canvas.Pixel(24, 34), kBlue);
  EXPECT_EQ(canvas.Pixel(25, 34), kWhite);
  EXPECT_EQ(canvas.Pixel(4, 20), kWhite);
  // Round corners leave the corner pixel; the straight edge is drawn.
  EXPECT_EQ(canvas.Pixel(30, 20), kWhite);
  EXPECT_EQ(canvas.Pixel(42, 20), kRed);
  EXPECT_EQ(canvas.Pixel(30, 29), kRed);
  // A one-pixel line stays on its row.
  EXPECT_EQ(canvas.Pixel(30, 39), kLime);
  EXPECT_EQ(canvas.Pixel(30, 38), kWhite);
}

TEST(RenderEngineShapesTest, GradientRunsFromFirstToSecondColour) {
  Canvas canvas(100, 100);
  // With true, the colour changes from top to bottom: red at row 0 and blue at row 49. With false,
  // the lower rectangle goes from black at the left to white at the right.
  CRenderEngine::DrawGradient(canvas.dc(), RECT{0, 0, 100, 50}, kRed, kBlue, true, 64);
  CRenderEngine::DrawGradient(canvas.dc(), RECT{0, 50, 100, 100}, 0xFF000000, kWhite, false, 64);
  canvas.Save("gradients.png");
  EXPECT_TRUE(Near(canvas.Pixel(50, 0), kRed, 8));
  EXPECT_TRUE(Near(canvas.Pixel(50, 49), kBlue, 8));
  // The midpoint is about half red and half blue, 0xFF7F007F, within a tolerance of 8 per channel.
  EXPECT_TRUE(Near(canvas.Pixel(50, 25), 0xFF7F007F, 6));
  EXPECT_TRUE(Near(canvas.Pixel(0, 75), 0xFF000000, 4));
  EXPECT_TRUE(Near(canvas.Pixel(99, 75), kWhite, 4));
  EXPECT_TRUE(Near(canvas.Pixel(50, 75), 0xFF7F7F7F, 4));
}

// ---- images ----

// Draws the test's nine-patch picture (12 x 12: red, lime, blue and yellow
// 4 x 4 corners, white edges, a cyan centre).
class RenderEngineImageTest : public testing::Test {
 protected:
  const TImageInfo* Nine() { return cache_.GetImage(L"nine.png"); }

  TDrawInfo Info(const wchar_t* text) {
    TDrawInfo info;
    // The DPI is null, so parsing applies no scaling. Scale only comes from the percentage passed
    // to DrawImage.
    info.Parse(text, L"", static_cast<const CDPI*>(nullptr));
    return info;
  }

  // The cache reads image bytes through render_test::ReadData, which returns empty bytes for a
  // missing file.
  ui::ImageCache cache_{&render_test::ReadData};
};

TEST_F(RenderEngineImageTest, NinePatchKeepsCornersAndStretchesTheRest) {
  Canvas canvas(100, 80);
  // The 40 x 30 item keeps 4-pixel corners at 100 %. Columns 10..13 are red, the edges stretch
  // white, and the middle is cyan.
  const RECT item{10, 10, 50, 40};
  ASSERT_TRUE(CRenderEngine::DrawImage(canvas.dc(), Nine(), item, RECT{0, 0, 100, 80},
                                       Info(L"file='nine.png' corner='4,4,4,4'")));
  // The same at 200 %: corners twice as large on screen.
  const RECT item2{10, 45, 70, 75};
  // At 200 % the 4-pixel corners become 8 pixels. From item2's top-left at (10,45), the red corner
  // spans 10..17 by 45..52.
  ASSERT_TRUE(CRenderEngine::DrawImage(canvas.dc(), Nine(), item2, RECT{0, 0, 100, 80},
                                       Info(L"file='nine.png' corner='4,4,4,4' hole='true'"),
                                       200));
  canvas.Save("nine_patch.png");

  EXPECT_EQ(canvas.Pixel(10, 10), kRed);
  EXPECT_EQ(canvas.Pixel(13, 13), kRed);
  EXPECT_EQ(canvas.Pixel(49, 10), kLime);
  EXPECT_EQ(canvas.Pixel(10, 39), kBlue);
  EXPECT_EQ(canvas.Pixel(49, 39), kYellow);
  EXPECT_EQ(canvas.Pixel(30, 11), kWhite);
  EXPECT_EQ(canvas.Pixel(30, 25), kCyan);
  EXPECT_EQ(canvas.Pixel(9, 9), kWhite);
  EXPECT_EQ(canvas.Pixel(50, 40), kWhite);

  EXPECT_EQ(canvas.Pixel(17, 52), kRed);     // 8-pixel corner at 200 %
  EXPECT_EQ(canvas.Pixel(69, 74), kYellow);
  EXPECT_EQ(canvas.Pixel(40, 60), kWhite);   // hole: the centre is not drawn
  EXPECT_EQ(canvas.Pixel(40, 46), kWhite);   // top edge (white in the image)
}

TEST_F(RenderEngineImageTest, SourceDestFadeAndClipping) {
  Canvas canvas(80, 40);
  const RECT all{0, 0, 80, 40};
  // source: only the red corner, stretched over the item.
  ASSERT_TRUE(CRenderEngine::DrawImage(canvas.dc(), Nine(), RECT{0, 0, 10, 10}, all,
                                       Info(L"file='nine.png' source='0,0,4,4'")));
  // dest inside the item.
  ASSERT_TRUE(CRenderEngine::DrawImage(canvas.dc(), Nine(), RECT{20, 0, 40, 20}, all,
                                       Info(L"file='nine.png' dest='8,8,20,20'")));
  // fade over white.
  ASSERT_TRUE(CRenderEngine::DrawImage(canvas.dc(), Nine(), RECT{0, 20, 12, 32}, all,
                                       Info(L"file='nine.png' fade='128'")));
  // Only the paint rectangle is touched.
  ASSERT_TRUE(CRenderEngine::DrawImage(canvas.dc(), Nine(), RECT{50, 0, 62, 12},
                                       RECT{56, 0, 80, 40}, Info(L"nine.png")));
  // Nothing visible, nothing drawn.
  EXPECT_FALSE(CRenderEngine::DrawImage(canvas.dc(), Nine(), RECT{50, 20, 62, 32},
                                        RECT{0, 0, 10, 10}, Info(L"nine.png")));
  // A null image also returns false.
  EXPECT_FALSE(CRenderEngine::DrawImage(canvas.dc(), nullptr, RECT{50, 20, 62, 32}, all,
                                        Info(L"absent.png")));
  canvas.Save("image_options.png");

  EXPECT_EQ(canvas.Pixel(0, 0), kRed);
  EXPECT_EQ(canvas.Pixel(9, 9), kRed);
  EXPECT_EQ(canvas.Pixel(27, 7), kWhite);  // outside dest
  EXPECT_EQ(canvas.Pixel(28, 8), kRed);    // dest's top-left
  EXPECT_EQ(canvas.Pixel(39, 19), kYellow);
  EXPECT_TRUE(Near(canvas.Pixel(1, 21), 0xFFFF7F7F, 2));
  EXPECT_EQ(canvas.Pixel(51, 1), kWhite);  // left of the paint rectangle
  EXPECT_EQ(canvas.Pixel(61, 0), kLime);
}

TEST_F(RenderEngineImageTest, TilingRepeatsInsteadOfStretching) {
  Canvas canvas(36, 24);
  // With xtiled the 12 x 12 image repeats across 36 pixels, so each 12-pixel tile shows a red
  // corner at +1 and a yellow corner at +10. The lower row stretches one copy three times as wide
  // instead.
  ASSERT_TRUE(CRenderEngine::DrawImage(canvas.dc(), Nine(), RECT{0, 0, 36, 12},
                                       RECT{0, 0, 36, 24}, Info(L"file='nine.png' xtiled='true'")));
  ASSERT_TRUE(CRenderEngine::DrawImage(canvas.dc(), Nine(), RECT{0, 12, 36, 24},
                                       RECT{0, 0, 36, 24}, Info(L"nine.png")));
  canvas.Save("tiling.png");
  for (int tile = 0; tile < 3; ++tile) {
    EXPECT_EQ(canvas.Pixel(tile * 12 + 1, 1), kRed) << tile;
    EXPECT_EQ(canvas.Pixel(tile * 12 + 10, 10), kYellow) << tile;
  }
  EXPECT_EQ(canvas.Pixel(13, 13), kWhite);  // stretched: one red corner only
}

TEST_F(RenderEngineImageTest, DoubleSizeImagesReadTheSourceAtTwice) {
  Canvas canvas(20, 10);
  // At double size, source 0,0,2,2 is the image's pixels 0..4: all red.
  ASSERT_TRUE(CRenderEngine::DrawImage(canvas.dc(), Nine(), RECT{0, 0, 10, 10},
                                       RECT{0, 0, 20, 10},
                                       Info(L"file='nine.png' source='0,0,2,2' double='true'")));
  // Doubled, source 0,0,4,4 reads image pixels 0..8, which is the red corner plus part of the
  // edges and the cyan centre. That is why (19,9) comes out near cyan.
  ASSERT_TRUE(CRenderEngine::DrawImage(canvas.dc(), Nine(), RECT{10, 0, 20, 10},
                                       RECT{0, 0, 20, 10},
                                       Info(L"file='nine.png' source='0,0,4,4' double='true'")));
  EXPECT_EQ(canvas.Pixel(9, 9), kRed);
  EXPECT_TRUE(Near(canvas.Pixel(10, 0), kRed, 4));
  EXPECT_TRUE(Near(canvas.Pixel(19, 9), kCyan, 4));
}

TEST_F(RenderEngineImageTest, SvgAt200PercentDrawsSharpAtTwiceTheSize) {
  Canvas canvas(60, 30);
  // The SVG is rasterised directly at 200 % rather than scaled up from a 100 % bitmap.
  const TImageInfo* svg = cache_.GetSvgImage(L"badge.svg", 0, 0, 200);
  ASSERT_NE(svg, nullptr);
  ASSERT_TRUE(CRenderEngine::DrawImage(canvas.dc(), svg, RECT{5, 5, 45, 25}, RECT{0, 0, 60, 30},
                                       Info(L"file='badge.svg' svgownsize='true'"), 200));
  canvas.Save("svg_200.png");
  EXPECT_TRUE(Near(canvas.Pixel(5, 5), kRed));
  EXPECT_TRUE(Near(canvas.Pixel(24, 24), kRed));
  EXPECT_TRUE(Near(canvas.Pixel(26, 5), kBlue));
  EXPECT_EQ(canvas.Pixel(46, 5), kWhite);
}

TEST_F(RenderEngineImageTest, MirroredLayoutKeepsTheImageOrientation) {
  Canvas canvas(40, 20);
  // These two transforms map logical x to 40 - x, so logical 0..12 lands on physical 28..40.
  cairo_translate(canvas.dc(), 40, 0);
  cairo_scale(canvas.dc(), -1, 1);
  // Logical 0..12 is the physical right end; the red corner stays on the
  // image's left.
  ASSERT_TRUE(CRenderEngine::DrawImage(canvas.dc(), Nine(), RECT{0, 0, 12, 12},
                                       RECT{0, 0, 40, 20}, Info(L"nine.png")));
  // The image itself is not flipped: its red left corner appears at physical 28 and its lime right
  // corner at 39.
  EXPECT_EQ(canvas.Pixel(28, 0), kRed);
  EXPECT_EQ(canvas.Pixel(39, 0), kLime);
}

// ---- through a paint manager (its resource reader, caches, fonts, DPI) ----

class RenderEnginePaintManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    // Resources are read as files from the render data folder, so DrawImageString finds nine.png
    // and badge.svg on disk.
    CPaintManagerUI::SetResourceType(CPaintManagerUI::kResourceFile);
    CPaintManagerUI::SetResourcePath(render_test::DataPath(""));
  }
  void TearDown() override {
    CPaintManagerUI::SetResourcePath("");
    // Term releases everything the manager cached during the test.
    CPaintManagerUI::Term();
  }

  // The manager is never attached to a window. These tests only use its resource reading, fonts
  // and DPI.
  CPaintManagerUI pm_;
};

TEST_F(RenderEnginePaintManagerTest, DrawsImageTextsAtTheManagersDpi) {
  Canvas canvas(120, 80);
  const RECT all{0, 0, 120, 80};
  EXPECT_TRUE(CRenderEngine::DrawImageString(canvas.dc(), &pm_, RECT{0, 0, 40, 30}, all,
                                             L"file='nine.png' corner='4,4,4,4'"));
  // At the default DPI the 4-pixel corner ends at 3, so (4,4) already shows the cyan centre.
  EXPECT_EQ(canvas.Pixel(3, 3), kRed);
  EXPECT_EQ(canvas.Pixel(4, 4), kCyan);
  EXPECT_EQ(canvas.Pixel(39, 29), kYellow);

  // A DPI of 192 is 200 % of 96.
  pm_.SetDPI(192);
  // dest and corners follow the DPI; the SVG is rendered for the scaled dest.
  EXPECT_TRUE(CRenderEngine::DrawImageString(canvas.dc(), &pm_, RECT{50, 0, 110, 40}, all,
                                             L"file='badge.svg' dest='5,5,25,15'"));
  EXPECT_TRUE(CRenderEngine::DrawImageString(canvas.dc(), &pm_, RECT{0, 40, 40, 80}, all,
                                             L"file='nine.png' corner='4,4,4,4'"));
  canvas.Save("paint_manager_images.png");
  // Doubled, dest 5,5,25,15 becomes 10,10,50,30 inside the item at x 50, covering 60..100 by
  // 10..30. The pixels on each side of those edges show where the SVG begins and ends.
  EXPECT_EQ(canvas.Pixel(59, 9), kWhite);
  EXPECT_TRUE(Near(canvas.Pixel(60, 10), kRed));
  EXPECT_TRUE(Near(canvas.Pixel(79, 29), kRed));
  EXPECT_TRUE(Near(canvas.Pixel(80, 10), kBlue));
  EXPECT_TRUE(Near(canvas.Pixel(99, 29), kBlue));
  EXPECT_EQ(canvas.Pixel(100, 10), kWhite);
  EXPECT_EQ(canvas.Pixel(7, 47), kRed);  // 8-pixel corners at 200 %
  EXPECT_EQ(canvas.Pixel(8, 48), kCyan);
}

TEST_F(RenderEnginePaintManagerTest, MissingImageFailsAndIsLoggedOnce) {
  render_test::LogCollector log;
  Canvas canvas(20, 20);
  for (int paint = 0; paint < 3; ++paint) {
    // Each of the three paints fails the same way.
    EXPECT_FALSE(CRenderEngine::DrawImageString(canvas.dc(), &pm_, RECT{0, 0, 20, 20},
                                                RECT{0, 0, 20, 20}, L"file='no_such.png'"));
  }
  // The failure is logged once, not on every paint.
  EXPECT_EQ(log.CountMentioning("no_such.png"), 1);
  // An empty ink rectangle means no pixel was changed.
  EXPECT_EQ(canvas.InkBounds(kWhite), CDuiRect());
}

TEST_F(RenderEnginePaintManagerTest, TextUsesTheManagersFontsAndScale) {
  pm_.AddFont(3, L"微软雅黑", 14, true, false, false);
  // With a null DC the text is measured without drawing, using font 3 at the manager's scale.
  const SIZE at100 = CRenderEngine::GetTextSize(nullptr, &pm_, L"服务器设置", 3, 0);
  EXPECT_GT(at100.cx, 50);
  RECT rc{0, 0, 0, 0};
  // DT_CALCRECT only measures: it widens rc to the text, so its right edge equals the measured
  // width.
  CRenderEngine::DrawText(nullptr, &pm_, rc, L"服务器设置", 0, 3, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(rc.right, at100.cx);

  pm_.SetDPI(192);
  const SIZE at200 = CRenderEngine::GetTextSize(nullptr, &pm_, L"服务器设置", 3, 0);
  // At 200 % the width roughly doubles, within 3 pixels of rounding.
  EXPECT_NEAR(at200.cx, 2 * at100.cx, 3);

  Canvas canvas(240, 60);
  RECT box{0, 0, 240, 60};
  CRenderEngine::DrawText(canvas.dc(), &pm_, box, L"服务器设置", 0xFF1F2329, 3,
                          DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  canvas.Save("paint_manager_text.png");
  const CDuiRect ink = canvas.InkBounds(kWhite);
  // The drawn ink is allowed to be up to 12 pixels narrower than twice the 100 % width, since
  // glyph side bearings leave some of the measured width blank.
  EXPECT_GT(ink.GetWidth(), 2 * at100.cx - 12);
  // Centred in 240 pixels, the ink's left and right edges add up to about 240.
  EXPECT_LE(std::abs(ink.left + ink.right - 240), 3);
}

}  // namespace
