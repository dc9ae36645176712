#include "platform/ui/text_render.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/font_info.h"
#include "platform/ui/ui_defines.h"
#include "render_test_util.h"

// The font stack keeps process-lifetime caches (fontconfig's configuration
// and pattern caches, pango's per-thread font map) that are never freed and
// partly referenced only from fontconfig's mapped cache files, where the leak
// checker cannot see them. A plain pango program shows the same report, so
// those allocations are not ours to free: the checker is told to skip them.
// One definition for the whole ui_tests program.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace {

using render_test::Canvas;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr UINT kOneLine = DT_SINGLELINE | DT_NOPREFIX;

const wchar_t kLongText[] =
    L"The quick brown fox jumps over the lazy dog while 服务器正在重启 waits";

class TextRenderTest : public testing::Test {
 protected:
  TFontInfo font_{L"微软雅黑", 14, false, false, false};
};

TEST_F(TextRenderTest, LayoutFacesResolveToInstalledCjkFonts) {
  for (const wchar_t* face : {L"微软雅黑", L"Microsoft YaHei", L"黑体"}) {
    const std::string family = cr_base::SysWideToUTF8(ui::ResolveFontFamily(face));
    EXPECT_NE(family.find("Sans CJK"), std::string::npos) << cr_base::SysWideToUTF8(face)
                                                          << " -> " << family;
  }
  const std::string song = cr_base::SysWideToUTF8(ui::ResolveFontFamily(L"宋体"));
  EXPECT_NE(song.find("CJK"), std::string::npos) << song;
  EXPECT_FALSE(ui::ResolveFontFamily(L"Arial").empty());
}

TEST_F(TextRenderTest, CjkCaptionIsDrawnWithRealGlyphs) {
  Canvas canvas(120, 40);
  const RECT rc{10, 5, 110, 35};
  ui::TextLayout layout(&font_, L"处理中...", kOneLine | DT_CENTER | DT_VCENTER, rc);
  EXPECT_EQ(layout.GetUnknownGlyphsCount(), 0);
  const SIZE size = layout.GetSize();
  EXPECT_GT(size.cx, 40);
  EXPECT_GE(size.cy, 14);
  layout.Draw(canvas.dc(), 0xFF202020);
  canvas.Save("text_cjk.png");

  const CDuiRect ink = canvas.InkBounds(kWhite);
  ASSERT_FALSE(ink.IsEmpty());
  int dark = 0;
  for (int y = ink.top; y < ink.bottom; ++y)
    for (int x = ink.left; x < ink.right; ++x)
      if ((canvas.Pixel(x, y) & 0xFF) < 0x80) ++dark;
  EXPECT_GT(dark, 60);
  // Centred both ways within a pixel or two (ink, not the line box, so a
  // little slack vertically).
  EXPECT_LE(std::abs((ink.left + ink.right) - (rc.left + rc.right)), 3);
  EXPECT_LE(std::abs((ink.top + ink.bottom) - (rc.top + rc.bottom)), 6);
}

TEST_F(TextRenderTest, EndEllipsisShortensWithinTheRectangle) {
  const RECT rc{0, 0, 120, 24};
  ui::TextLayout plain(&font_, kLongText, kOneLine, rc);
  ui::TextLayout shortened(&font_, kLongText, kOneLine | DT_END_ELLIPSIS, rc);
  EXPECT_FALSE(plain.IsEllipsized());
  EXPECT_GT(plain.GetSize().cx, 120);
  EXPECT_TRUE(shortened.IsEllipsized());
  EXPECT_LE(shortened.GetSize().cx, 120);
  EXPECT_GT(shortened.GetSize().cx, 60);

  // Drawn, neither spills out of the rectangle (the plain one is clipped).
  Canvas canvas(200, 60);
  const RECT drawn_rc{10, 5, 130, 29};
  ui::TextLayout draw_plain(&font_, kLongText, kOneLine, drawn_rc);
  draw_plain.Draw(canvas.dc(), 0xFF000000);
  const RECT drawn_rc2{10, 30, 130, 54};
  ui::TextLayout draw_short(&font_, kLongText, kOneLine | DT_END_ELLIPSIS, drawn_rc2);
  draw_short.Draw(canvas.dc(), 0xFF000000);
  canvas.Save("text_ellipsis.png");
  const CDuiRect ink = canvas.InkBounds(kWhite);
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 130);
}

TEST_F(TextRenderTest, WordBreakWrapsAndCalcRectMeasures) {
  RECT rc{0, 0, 100, 0};
  ui::DrawTextInRect(nullptr, &font_, rc, kLongText, 0, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_LE(rc.right, 100);
  EXPECT_GT(rc.bottom, 2 * font_.tm.tmHeight);

  ui::TextLayout one_line(&font_, kLongText, DT_CALCRECT, RECT{0, 0, 100, 0});
  EXPECT_EQ(one_line.GetLineCount(), 1);

  // Width 0: the natural width, as a single line measures.
  RECT natural{5, 5, 5, 5};
  ui::DrawTextInRect(nullptr, &font_, natural, L"处理中...", 0, kOneLine | DT_CALCRECT);
  EXPECT_EQ(natural.left, 5);
  EXPECT_EQ(natural.right - natural.left,
            ui::MeasureText(&font_, L"处理中...", kOneLine).cx);
  EXPECT_GT(natural.bottom - natural.top, 0);

  // Word break with an ellipsis keeps as many lines as fit the height.
  ui::TextLayout limited(&font_, kLongText, DT_WORDBREAK | DT_END_ELLIPSIS,
                         RECT{0, 0, 100, 2 * font_.tm.tmHeight + 4});
  EXPECT_TRUE(limited.IsEllipsized());
  EXPECT_LE(limited.GetLineCount(), 2);
}

TEST_F(TextRenderTest, PrefixesLineBreaksAndScaling) {
  const int file_width = ui::MeasureText(&font_, L"File", DT_SINGLELINE).cx;
  EXPECT_EQ(ui::MeasureText(&font_, L"&File", DT_SINGLELINE).cx, file_width);
  EXPECT_GT(ui::MeasureText(&font_, L"&File", kOneLine).cx, file_width);
  EXPECT_EQ(ui::MeasureText(&font_, L"a&&b", DT_SINGLELINE).cx,
            ui::MeasureText(&font_, L"a&b", kOneLine).cx);

  ui::TextLayout single(&font_, L"one\r\ntwo", kOneLine, RECT{0, 0, 200, 40});
  EXPECT_EQ(single.GetLineCount(), 1);
  ui::TextLayout multi(&font_, L"one\r\ntwo", DT_NOPREFIX, RECT{0, 0, 200, 40});
  EXPECT_EQ(multi.GetLineCount(), 2);

  TFontInfo scaled = font_;
  scaled.UpdateForScale(200);
  font_.UpdateForScale(100);
  EXPECT_NEAR(scaled.tm.tmHeight, 2 * font_.tm.tmHeight, 2);
  EXPECT_NEAR(ui::MeasureText(&scaled, L"处理中", kOneLine).cx,
              2 * ui::MeasureText(&font_, L"处理中", kOneLine).cx, 3);
}

TEST_F(TextRenderTest, AlignmentStaysPhysicalAndMirroredTextReadsForward) {
  Canvas canvas(200, 90);
  const RECT right_rc{0, 0, 200, 30};
  ui::TextLayout right(&font_, L"abc", kOneLine | DT_RIGHT | DT_RTLREADING, right_rc);
  right.Draw(canvas.dc(), 0xFF000000);
  CDuiRect ink = canvas.InkBounds(kWhite);
  EXPECT_GE(ink.right, 196);
  EXPECT_GT(ink.left, 150);

  // In a mirrored context, left alignment means the physical right, and the
  // glyphs are not mirrored: the same ink as plain right alignment.
  Canvas plain(200, 30);
  ui::TextLayout plain_right(&font_, L"Rtl", kOneLine | DT_RIGHT, right_rc);
  plain_right.Draw(plain.dc(), 0xFF000000);
  Canvas mirrored(200, 30);
  cairo_translate(mirrored.dc(), 200, 0);
  cairo_scale(mirrored.dc(), -1, 1);
  ui::TextLayout mirrored_left(&font_, L"Rtl", kOneLine, right_rc);
  mirrored_left.Draw(mirrored.dc(), 0xFF000000);
  mirrored.Save("text_mirrored.png");
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 200; ++x)
      ASSERT_EQ(plain.Pixel(x, y), mirrored.Pixel(x, y)) << x << "," << y;
}

}  // namespace
