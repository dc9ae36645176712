#include "platform/ui/image_cache.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "render_test_util.h"

namespace {

using render_test::Near;
using render_test::ReadData;

// Pixel (x, y) of a decoded image.
uint32_t PixelOf(const TImageInfo* image, int x, int y) {
  return image->pBits()[y * (image->stride / 4) + x];
}

// A cache over the test data folder that counts the reads per name and
// collects the log lines written meanwhile.
class ImageCacheTest : public testing::Test {
 protected:
  ui::ImageCache MakeCache(size_t budget = ui::ImageCache::kDefaultBudgetBytes) {
    return ui::ImageCache(
        [this](const std::wstring& name) {
          ++reads_[name];
          return ReadData(name);
        },
        budget);
  }

  std::map<std::wstring, int> reads_;
  render_test::LogCollector log_;
};

TEST_F(ImageCacheTest, DecodesPngAndReusesIt) {
  ui::ImageCache cache = MakeCache();
  const TImageInfo* image = cache.GetImage(L"nine.png");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->nX, 12);
  EXPECT_EQ(image->nY, 12);
  EXPECT_GE(image->stride, 48);
  EXPECT_FALSE(image->bAlpha);
  EXPECT_FALSE(image->bSvg);
  EXPECT_EQ(PixelOf(image, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(PixelOf(image, 11, 0), 0xFF00FF00u);
  EXPECT_EQ(PixelOf(image, 5, 5), 0xFF00FFFFu);

  EXPECT_EQ(cache.GetImage(L"nine.png"), image);
  EXPECT_EQ(reads_[L"nine.png"], 1);
  EXPECT_EQ(cache.memory_bytes(), size_t(image->stride) * 12);
}

TEST_F(ImageCacheTest, MaskMakesAnOpaqueColourTransparent) {
  ui::ImageCache cache = MakeCache();
  // An RGB file without alpha: magenta around a blue square.
  const TImageInfo* plain = cache.GetImage(L"masked.png");
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->bAlpha);
  EXPECT_EQ(PixelOf(plain, 0, 0), 0xFFFF00FFu);

  const TImageInfo* masked = cache.GetImage(L"masked.png", 0xFFFF00FF);
  ASSERT_NE(masked, nullptr);
  EXPECT_NE(masked, plain);
  EXPECT_TRUE(masked->bAlpha);
  EXPECT_EQ(masked->dwMask, 0xFFFF00FFu);
  EXPECT_EQ(PixelOf(masked, 0, 0), 0u);
  EXPECT_EQ(PixelOf(masked, 3, 3), 0xFF0000FFu);
  EXPECT_EQ(cache.image_count(), 2u);
}

TEST_F(ImageCacheTest, RendersSvgAtItsOwnSizeScaledAndAtAGivenSize) {
  ui::ImageCache cache = MakeCache();
  const TImageInfo* at100 = cache.GetSvgImage(L"badge.svg", 0, 0, 100);
  ASSERT_NE(at100, nullptr);
  EXPECT_TRUE(at100->bSvg);
  EXPECT_EQ(at100->nX, 20);
  EXPECT_EQ(at100->nY, 10);
  EXPECT_EQ(at100->nScale, 100);
  EXPECT_TRUE(Near(PixelOf(at100, 5, 5), 0xFFFF0000u));
  EXPECT_TRUE(Near(PixelOf(at100, 15, 5), 0xFF0000FFu));

  const TImageInfo* at200 = cache.GetSvgImage(L"badge.svg", 0, 0, 200);
  ASSERT_NE(at200, nullptr);
  EXPECT_EQ(at200->nX, 40);
  EXPECT_EQ(at200->nY, 20);
  EXPECT_EQ(at200->nScale, 200);
  EXPECT_TRUE(Near(PixelOf(at200, 18, 10), 0xFFFF0000u));
  EXPECT_TRUE(Near(PixelOf(at200, 22, 10), 0xFF0000FFu));

  // One side given: the other follows the aspect ratio.
  const TImageInfo* wide = cache.GetSvgImage(L"badge.svg", 60, 0, 100);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->nX, 60);
  EXPECT_EQ(wide->nY, 30);

  // A plain image request for an SVG file renders it at its own size.
  const TImageInfo* as_image = cache.GetImage(L"badge.svg");
  ASSERT_NE(as_image, nullptr);
  EXPECT_EQ(as_image->nX, 20);
  EXPECT_EQ(reads_[L"badge.svg"], 4);

  cache.DropSvgImages();
  EXPECT_EQ(cache.image_count(), 0u);
  EXPECT_EQ(cache.memory_bytes(), 0u);
}

TEST_F(ImageCacheTest, MissingOrBrokenImageReturnsNullAndLogsOnce) {
  ui::ImageCache cache = MakeCache();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cache.GetImage(L"absent.png"), nullptr);
    EXPECT_EQ(cache.GetSvgImage(L"absent.svg", 16, 16, 100), nullptr);
    EXPECT_EQ(cache.GetImage(L"broken.png"), nullptr);
  }
  EXPECT_EQ(reads_[L"absent.png"], 1);
  EXPECT_EQ(reads_[L"broken.png"], 1);
  EXPECT_EQ(log_.CountMentioning("\"absent.png\""), 1);
  EXPECT_EQ(log_.CountMentioning("\"absent.svg\""), 1);
  EXPECT_EQ(log_.CountMentioning("\"broken.png\""), 1);
  EXPECT_EQ(cache.image_count(), 0u);

  // Clear forgets the failures: the next request reads (and logs) again.
  cache.Clear();
  EXPECT_EQ(cache.GetImage(L"absent.png"), nullptr);
  EXPECT_EQ(reads_[L"absent.png"], 2);
}

TEST_F(ImageCacheTest, DropsLeastRecentlyUsedImagesOverBudget) {
  // Room for two 12x12 images (576 bytes each) but not three.
  ui::ImageCache cache = MakeCache(1200);
  ASSERT_NE(cache.GetImage(L"nine.png"), nullptr);
  ASSERT_NE(cache.GetImage(L"masked.png"), nullptr);  // 8x8
  ASSERT_NE(cache.GetImage(L"nine.png"), nullptr);    // now the most recent
  ASSERT_NE(cache.GetImage(L"nine.png", 0xFFFFFFFF), nullptr);
  EXPECT_LE(cache.memory_bytes(), cache.budget_bytes());
  EXPECT_EQ(cache.image_count(), 2u);
  // masked.png went; nine.png stayed.
  EXPECT_NE(cache.GetImage(L"nine.png"), nullptr);
  EXPECT_EQ(reads_[L"nine.png"], 2);
  ASSERT_NE(cache.GetImage(L"masked.png"), nullptr);
  EXPECT_EQ(reads_[L"masked.png"], 2);

  // An image larger than the whole budget is still handed out.
  ui::ImageCache tiny = MakeCache(16);
  EXPECT_NE(tiny.GetImage(L"nine.png"), nullptr);
  EXPECT_EQ(tiny.image_count(), 1u);
}

}  // namespace
