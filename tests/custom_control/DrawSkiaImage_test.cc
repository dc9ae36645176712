#include "custom_control/DrawSkiaImage.h"

#include <gtest/gtest.h>

#include <string>

#include "custom_control/SkiaCanvasCache.h"
#include "drawing_test_util.h"

namespace {

using drawing_test::Alpha;
using drawing_test::Blue;
using drawing_test::Green;
using drawing_test::Red;

constexpr RECT kControl{10, 10, 50, 50};  // 40 x 40
constexpr RECT kWhole{0, 0, 100, 80};

class DrawSkiaImageTest : public drawing_test::DrawingWindowTest {
 protected:
  void SetUp() override {
    DrawingWindowTest::SetUp();
    OpenEmpty(100, 80);
  }

  bool Draw(const std::wstring& image_text, ImagePaintParams params = {},
            const RECT& paint = kWhole, const RECT& control = kControl) {
    return DrawSkiaImage(&pm(), pm().GetPaintDC(), control, paint, image_text, params);
  }

  // The colour name of the pixel: "red", "green", "blue", "white", "none"
  // or "mixed".
  std::string ColourAt(int x, int y) {
    const uint32_t p = Pixel(x, y);
    if (Alpha(p) == 0) return "none";
    const bool r = Red(p) > 200, g = Green(p) > 200, b = Blue(p) > 200;
    const bool r0 = Red(p) < 40, g0 = Green(p) < 40, b0 = Blue(p) < 40;
    if (r && g0 && b0) return "red";
    if (r0 && g && b0) return "green";
    if (r0 && g0 && b) return "blue";
    if (r && g && b) return "white";
    return "mixed";
  }
};

TEST_F(DrawSkiaImageTest, StretchesTheSourceOntoTheDestination) {
  ASSERT_TRUE(Draw(L"quad.png"));
  EXPECT_EQ("red", ColourAt(15, 15));
  EXPECT_EQ("green", ColourAt(45, 15));
  EXPECT_EQ("blue", ColourAt(15, 45));
  EXPECT_EQ("white", ColourAt(45, 45));
  EXPECT_EQ("none", ColourAt(9, 15));
  EXPECT_EQ("none", ColourAt(50, 45));
}

TEST_F(DrawSkiaImageTest, SourceAndDestRectangles) {
  // The green quarter over the whole control.
  ASSERT_TRUE(Draw(L"file='quad.png' source='2,0,4,2'"));
  EXPECT_EQ("green", ColourAt(12, 12));
  EXPECT_EQ("green", ColourAt(48, 48));
  // A source reaching past the image is cut at its edge.
  ASSERT_TRUE(Draw(L"file='quad.png' source='2,2,40,40' dest='0,0,20,20'"));
  EXPECT_EQ("white", ColourAt(12, 12));
  EXPECT_EQ("green", ColourAt(48, 12)) << "outside dest: what was there before";
}

// Corner insets make a nine-patch of the whole image; the source rectangle
// is then not used.
TEST_F(DrawSkiaImageTest, NinePatchIgnoresTheSourceRectangle) {
  ASSERT_TRUE(Draw(L"file='quad.png' source='0,0,2,2' corner='1,1,1,1'"));
  EXPECT_EQ("red", ColourAt(10, 10));
  EXPECT_EQ("green", ColourAt(49, 10));
  EXPECT_EQ("blue", ColourAt(10, 49));
  EXPECT_EQ("white", ColourAt(49, 49));
}

TEST_F(DrawSkiaImageTest, FadeTimesOpacity) {
  const struct {
    const wchar_t* text;
    float opacity;
    int alpha;
  } cases[] = {{L"file='quad.png' fade='200'", 0.5f, 100},
               {L"quad.png", 0.5f, 128},
               {L"file='quad.png' fade='255'", 3.0f, 255},
               {L"file='quad.png' fade='100'", 1.0f, 100}};
  for (const auto& c : cases) {
    ClearPixels();
    ImagePaintParams params;
    params.opacity = c.opacity;
    ASSERT_TRUE(Draw(c.text, params));
    EXPECT_NEAR(c.alpha, Alpha(Pixel(15, 15)), 1) << c.opacity;
  }
  // An opacity of 0 hides the image: drawn (the host must not draw it) but
  // invisible.
  ClearPixels();
  ImagePaintParams hidden;
  hidden.opacity = 0.0f;
  EXPECT_TRUE(Draw(L"quad.png", hidden));
  EXPECT_EQ("none", ColourAt(15, 15));
}

// The image keeps its orientation in a right-to-left window unless told to
// mirror with the layout; its place follows the mirrored layout either way.
TEST_F(DrawSkiaImageTest, RightToLeftWindowKeepsTheImagesOrientation) {
  pm().SetLayoutRTL(true);
  pm().PaintDirty();
  ASSERT_TRUE(Draw(L"quad.png"));
  // The control's columns 10..50 appear at device 50..90.
  EXPECT_EQ("red", ColourAt(55, 15));
  EXPECT_EQ("green", ColourAt(85, 15));
  EXPECT_EQ("none", ColourAt(45, 15));
  ImagePaintParams mirrored;
  mirrored.mirror_in_rtl = true;
  ASSERT_TRUE(Draw(L"quad.png", mirrored));
  EXPECT_EQ("green", ColourAt(55, 15));
  EXPECT_EQ("red", ColourAt(85, 15));
}

// The source of an SVG is given in pixels at 100 % and scaled by the
// density the SVG was rendered at (here 200 %), as for bitmaps.
TEST_F(DrawSkiaImageTest, SvgSourceIsScaledByItsRenderDensity) {
  pm().SetDPI(192);
  pm().PaintDirty();
  ASSERT_TRUE(Draw(L"file='quad.svg' svgownsize='true' source='2,0,4,2'"));
  EXPECT_EQ("green", ColourAt(12, 12));
  EXPECT_EQ("green", ColourAt(48, 48));
}

TEST_F(DrawSkiaImageTest, OnlyThePaintRectangleIsDrawn) {
  ASSERT_TRUE(Draw(L"quad.png", {}, RECT{10, 10, 20, 20}));
  EXPECT_EQ("red", ColourAt(15, 15));
  EXPECT_EQ("none", ColourAt(25, 15));
  // With a shadow, a paint rectangle that misses the control draws nothing.
  ImagePaintParams shadowed;
  shadowed.shadow_size = 4;
  EXPECT_FALSE(Draw(L"quad.png", shadowed, RECT{60, 60, 70, 70}));
}

TEST_F(DrawSkiaImageTest, ImageFilterBlursANinePatchWithinTheControl) {
  ImagePaintParams blurred;
  blurred.image_filter = BlurSigma{3.0f, 3.0f};
  ASSERT_TRUE(Draw(L"file='quad.png' source='0,0,2,2'", blurred, kWhole));
  // Whole image (source ignored), soft where the colours meet and at the
  // control's edges, nothing outside the control.
  EXPECT_EQ("red", ColourAt(18, 18));
  EXPECT_EQ("white", ColourAt(42, 42));
  EXPECT_EQ("mixed", ColourAt(30, 18));
  EXPECT_LT(Alpha(Pixel(10, 30)), 200);
  EXPECT_EQ("none", ColourAt(9, 30));
  EXPECT_EQ("none", ColourAt(50, 30));
}

// Bad image texts and sizes: false (the host draws instead) or a bounded
// drawing; never a crash, never outside the control, and the next image
// draws normally.
TEST_F(DrawSkiaImageTest, BadInputDrawsNothingAndLeavesTheCanvasUsable) {
  ImagePaintParams huge_blur;
  huge_blur.image_filter = BlurSigma{1e9f, -1.0f};
  EXPECT_FALSE(Draw(L"missing.png"));
  EXPECT_FALSE(Draw(L""));
  EXPECT_FALSE(Draw(L"file=''"));
  EXPECT_FALSE(Draw(L"quad.png", {}, kWhole, RECT{30, 30, 30, 60}));
  EXPECT_FALSE(Draw(L"quad.png", {}, kWhole, RECT{50, 50, 10, 10}));
  EXPECT_FALSE(Draw(L"file='quad.png' source='9,9,20,20'"));
  EXPECT_FALSE(DrawSkiaImage(nullptr, nullptr, kControl, kWhole, L"quad.png", {}));
  Draw(L"file='quad.png' dest='-100000,-100000,100000,100000'");
  Draw(L"file='quad.svg' dest='0,0,2000000000,2000000000'");
  Draw(L"file='quad.png' corner='99999,-5,2147483647,0'");
  Draw(L"quad.png", huge_blur, RECT{10, 10, 30, 30});
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 100; ++x)
      if (x < 10 || x >= 50 || y < 10 || y >= 50) {
        ASSERT_EQ(0u, Pixel(x, y)) << x << "," << y;
      }
  SkiaCanvas* canvas = SkiaCanvasCache::GetInstance()->GetCanvas(&pm());
  ASSERT_NE(nullptr, canvas);
  EXPECT_TRUE(canvas->IsUsable());
  EXPECT_EQ(1, canvas->GetSaveCount());
  ASSERT_TRUE(Draw(L"quad.png", {}, kWhole, RECT{60, 10, 100, 50}));
  EXPECT_EQ("red", ColourAt(65, 15));
}

}  // namespace
