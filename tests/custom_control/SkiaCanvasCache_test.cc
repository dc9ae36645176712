/*
 * Checks SkiaCanvasCache, the process-wide cache of cairo canvases and Pango font descriptions
 * kept per paint manager. A canvas wraps a window's offscreen pixels at their size and is handed
 * back on later lookups. The tests show a new canvas after a resize or once the cairo context is
 * in an error state, and the entry erased when the window's root is destroyed. Typefaces are
 * cached per paint manager by font id and are dropped along with the window's entry. Tests draw
 * red through a canvas and read the host's pixels back.
 */
#include "custom_control/SkiaCanvasCache.h"

#include <gtest/gtest.h>

#include <memory>

#include "drawing_test_util.h"
#include "platform/base/at_exit.h"
#include "platform/ui/font_info.h"

namespace {

using drawing_test::Alpha;
using drawing_test::Red;

class SkiaCanvasCacheTest : public drawing_test::DrawingWindowTest {
 protected:
  // The singleton is shared by every test; entries from earlier windows go when their windows are
  // destroyed, as a later test checks.
  SkiaCanvasCache* cache() { return SkiaCanvasCache::GetInstance(); }

  // Fills with opaque red through the canvas's own context, so a pixel inside reads 0xFFFF0000.
  void FillRed(SkiaCanvas* canvas, double x, double y, double w, double h) {
    cairo_rectangle(canvas->cr(), x, y, w, h);
    cairo_set_source_rgb(canvas->cr(), 1, 0, 0);
    cairo_fill(canvas->cr());
  }
};

// No canvas for a paint manager that has never painted, nor for null, and a failed lookup leaves
// no entry behind.
TEST_F(SkiaCanvasCacheTest, NoneWithoutOffscreenPixels) {
  CPaintManagerUI unpainted;
  EXPECT_EQ(nullptr, cache()->GetCanvas(&unpainted));
  EXPECT_EQ(nullptr, cache()->GetCanvas(nullptr));
  EXPECT_FALSE(cache()->HasCanvas(&unpainted));
}

TEST_F(SkiaCanvasCacheTest, DrawsStraightIntoTheHostPixelsAndIsKept) {
  OpenEmpty(100, 80);
  SkiaCanvas* canvas = cache()->GetCanvas(&pm());
  ASSERT_NE(nullptr, canvas);
  // The same pointer on a second lookup: the canvas is kept, not rebuilt on every call.
  EXPECT_EQ(canvas, cache()->GetCanvas(&pm()));
  EXPECT_EQ(100, canvas->width());
  EXPECT_EQ(80, canvas->height());
  FillRed(canvas, 10, 20, 5, 5);
  // (12,22) lies inside the rectangle spanning x 10..15 and y 20..25; (9,22) is one column to its
  // left and stays transparent.
  EXPECT_EQ(0xFFFF0000u, Pixel(12, 22));
  EXPECT_EQ(0u, Pixel(9, 22));
  // The kit's state never reaches the host's context.
  canvas->Save();
  cairo_rectangle(canvas->cr(), 0, 0, 1, 1);
  cairo_clip(canvas->cr());
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // After the canvas clips to one pixel, the paint DC's clip must still be wider than 1, showing
  // that the canvas draws through its own cairo context.
  cairo_clip_extents(pm().GetPaintDC(), &x1, &y1, &x2, &y2);
  EXPECT_GT(x2 - x1, 1);
  canvas->Restore();
}

// A resize makes a new offscreen bitmap only after the pending messages run and the window paints;
// the surface check confirms this before the lookup must notice it and rebuild at 160 by 90.
TEST_F(SkiaCanvasCacheTest, ResizedWindowGetsANewCanvasOnTheNextLookup) {
  OpenEmpty(100, 80);
  const uintptr_t first_surface = pm().GetOffscreenHBitmap();
  ASSERT_NE(nullptr, cache()->GetCanvas(&pm()));
  window_->ResizeClient(160, 90);
  ui::ProcessPendingMessages();
  pm().PaintDirty();
  ASSERT_NE(first_surface, pm().GetOffscreenHBitmap());
  SkiaCanvas* canvas = cache()->GetCanvas(&pm());
  ASSERT_NE(nullptr, canvas);
  EXPECT_EQ(160, canvas->width());
  EXPECT_EQ(90, canvas->height());
  FillRed(canvas, 150, 85, 10, 5);
  // (159,89) is the last pixel of the new size and lies outside the old 100 by 80, so red there
  // proves drawing reaches the new surface.
  EXPECT_EQ(0xFFFF0000u, Pixel(159, 89));
}

// With RTL layout the canvas carries a mirroring matrix: x 0..10 lands on host columns 90..100, so
// (95,5) is red and (5,5) is not; ResetMatrix between Save and Restore drops the mirror, and the
// second fill lands unmirrored at (5,45).
TEST_F(SkiaCanvasCacheTest, RightToLeftWindowDrawsInTheHostsMirroredCoordinates) {
  OpenEmpty(100, 80);
  pm().SetLayoutRTL(true);
  pm().PaintDirty();
  SkiaCanvas* canvas = cache()->GetCanvas(&pm());
  ASSERT_NE(nullptr, canvas);
  EXPECT_TRUE(canvas->IsMirrored());
  FillRed(canvas, 0, 0, 10, 10);
  EXPECT_EQ(0xFFFF0000u, Pixel(95, 5));
  EXPECT_EQ(0u, Pixel(5, 5));
  canvas->Save();
  canvas->ResetMatrix();
  FillRed(canvas, 0, 40, 10, 10);
  canvas->Restore();
  EXPECT_EQ(0xFFFF0000u, Pixel(5, 45));
}

// Two windows are open, and each pass closes a different one first, so erasing one window's entry
// must leave the other's in place; the first window's typeface goes with it.
TEST_F(SkiaCanvasCacheTest, DestroyedRootErasesTheEntryInAnyClosingOrder) {
  for (const bool first_closes_first : {true, false}) {
    OpenEmpty();
    // Keeps the first window alive while the next OpenEmpty replaces window_ with a second one.
    auto first = std::move(window_);
    OpenEmpty();
    CPaintManagerUI* first_pm = &first->GetPaintManager();
    CPaintManagerUI* second_pm = &pm();
    ASSERT_NE(nullptr, cache()->GetCanvas(first_pm));
    ASSERT_NE(nullptr, cache()->GetCanvas(second_pm));
    ASSERT_NE(nullptr, cache()->GetTypeface(first_pm, -1));
    if (first_closes_first) {
      first.reset();
      EXPECT_FALSE(cache()->HasCanvas(first_pm));
      EXPECT_EQ(0u, cache()->TypefaceCount(first_pm));
      EXPECT_TRUE(cache()->HasCanvas(second_pm));
      window_.reset();
    } else {
      window_.reset();
      EXPECT_FALSE(cache()->HasCanvas(second_pm));
      EXPECT_TRUE(cache()->HasCanvas(first_pm));
      first.reset();
    }
    EXPECT_FALSE(cache()->HasCanvas(first_pm));
  }
}

// The lookup notices the broken context and makes a new one; the red fill shows the new context
// draws into the same pixels.
TEST_F(SkiaCanvasCacheTest, AContextInAnErrorStateIsMadeAgain) {
  OpenEmpty();
  SkiaCanvas* canvas = cache()->GetCanvas(&pm());
  ASSERT_NE(nullptr, canvas);
  cairo_restore(canvas->cr());  // no matching save: cairo's error state
  ASSERT_FALSE(canvas->IsUsable());
  canvas = cache()->GetCanvas(&pm());
  ASSERT_NE(nullptr, canvas);
  EXPECT_TRUE(canvas->IsUsable());
  FillRed(canvas, 0, 0, 4, 4);
  EXPECT_EQ(255, Red(Pixel(1, 1)));
}

// A bold caption must not turn later captions of the same face bold.
TEST_F(SkiaCanvasCacheTest, TypefacesAreKeyedByFaceAndStyle) {
  // Fonts 1 and 2 share face and size and differ only in bold; 3 is bold italic. Each id gets its
  // own description, a repeat lookup returns the cached pointer, and the count stays at 3.
  OpenEmpty();
  pm().AddFont(1, L"微软雅黑", 14, true, false, false);
  pm().AddFont(2, L"微软雅黑", 14, false, false, false);
  pm().AddFont(3, L"微软雅黑", 20, true, false, true);
  const PangoFontDescription* bold = cache()->GetTypeface(&pm(), 1);
  const PangoFontDescription* regular = cache()->GetTypeface(&pm(), 2);
  const PangoFontDescription* bold_italic = cache()->GetTypeface(&pm(), 3);
  ASSERT_TRUE(bold && regular && bold_italic);
  EXPECT_EQ(PANGO_WEIGHT_BOLD, pango_font_description_get_weight(bold));
  EXPECT_EQ(PANGO_WEIGHT_NORMAL, pango_font_description_get_weight(regular));
  EXPECT_EQ(PANGO_STYLE_ITALIC, pango_font_description_get_style(bold_italic));
  EXPECT_EQ(bold, cache()->GetTypeface(&pm(), 1));
  EXPECT_EQ(3u, cache()->TypefaceCount(&pm()));
}

// ShadowingAtExitManager collects the instance's at-exit deletion; when it leaves scope the cache
// is deleted, and GetInstanceIfCreated reports null without making a new one.
TEST(SkiaCanvasCacheLifeTest, MadeOnceAndDeletedAtExit) {
  {
    cr_base::ShadowingAtExitManager at_exit;
    SkiaCanvasCache* cache = SkiaCanvasCache::GetInstance();
    ASSERT_NE(nullptr, cache);
    EXPECT_EQ(cache, SkiaCanvasCache::GetInstance());
    EXPECT_EQ(cache, SkiaCanvasCache::GetInstanceIfCreated());
  }
  EXPECT_EQ(nullptr, SkiaCanvasCache::GetInstanceIfCreated());
}

}  // namespace
