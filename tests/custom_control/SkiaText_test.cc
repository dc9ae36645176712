/*
 * Checks DrawSkiaText in a 300 x 160 offscreen window. Each test either measures with DT_CALCRECT
 * and reads the box the call writes back, or clears the window, draws in black and reads the ink
 * back as a bounding box or a full pixel snapshot. SetUp registers three font ids before any test;
 * kFont and kRegular have identical settings. Placement is judged by comparing two draws or two
 * measures with each other, not by fixed pixel positions.
 */
#include "custom_control/SkiaText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "custom_control/SkiaCanvasCache.h"
#include "drawing_test_util.h"
#include "platform/ui/ui_defines.h"

namespace {

using drawing_test::Alpha;

// Font ids that SetUp registers: kFont and kRegular share one setting, and kRegular is only used
// after a bold caption of the same face.
constexpr int kFont = 1;
constexpr int kBold = 2;
constexpr int kRegular = 3;
constexpr UINT kEndEllipsis = DT_END_ELLIPSIS;

// Bounding box of the non-transparent pixels, inclusive on every side. It starts inverted, so Any
// stays false until one pixel is seen; a single inked pixel at (12, 30) gives left = right = 12
// and top = bottom = 30.
struct Ink {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // inclusive
  bool Any() const { return right >= 0; }
};

class DrawSkiaTextTest : public drawing_test::DrawingWindowTest {
 protected:
  void SetUp() override {
    DrawingWindowTest::SetUp();
    OpenEmpty(300, 160);
    pm().AddFont(kFont, L"微软雅黑", 16, false, false, false);
    pm().AddFont(kBold, L"微软雅黑", 16, true, false, false);
    pm().AddFont(kRegular, L"微软雅黑", 16, false, false, false);
  }

  // Measures in a box anchored at (10, 10), where a width or height of 0 makes an empty box.
  // Callers take the width and height of the rectangle written back, not its corners.
  RECT Measure(const std::wstring& text, UINT flags, int width = 0, int height = 0,
               int font = kFont) {
    RECT box{10, 10, 10 + width, 10 + height};
    DrawSkiaText(&pm(), text, box, 0xFF000000, font, flags | DT_CALCRECT);
    return box;
  }
  // Height of one measured line of "Ag", which has both a tall and a descending letter. Later
  // tests compare line counts against multiples of it, with a tolerance of a pixel or two.
  int LineHeight() {
    const RECT rc = Measure(L"Ag", DT_SINGLELINE);
    return rc.bottom - rc.top;
  }

  // Draws on cleared pixels; the ink over the whole window.
  Ink Draw(const std::wstring& text, RECT box, UINT flags, int font = kFont) {
    // Without the clear, ink from the previous draw would widen the bounding box.
    ClearPixels();
    DrawSkiaText(&pm(), text, box, 0xFF000000, font, flags);
    // Reads the whole window rather than the box, so ink that falls outside the box still shows
    // up.
    return InkIn(RECT{0, 0, 300, 160});
  }
  Ink InkIn(const RECT& area) {
    Ink ink;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (Alpha(Pixel(x, y)) > 0) {
          ink.left = std::min(ink.left, x);
          ink.right = std::max(ink.right, x);
          ink.top = std::min(ink.top, y);
          ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
  }
  // Rows in order, so the pixel at (x, y) sits at index y * 300 + x, and two snapshots compare as
  // plain vectors.
  std::vector<uint32_t> Snapshot() {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 300; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  }
};

// "&&" shows one ampersand and underlines nothing; a trailing "&" stays.
TEST_F(DrawSkiaTextTest, PrefixRulesShowTheRightCharacters) {
  const RECT box{10, 10, 200, 40};
  // Each case pairs a text drawn with prefix handling with the text it must look like under
  // DT_NOPREFIX. Equal snapshots prove the same characters are shown and nothing is underlined.
  const struct {
    const wchar_t* text;
    const wchar_t* same_as_without_prefix;
  } cases[] = {{L"A&&B", L"A&B"}, {L"AB&", L"AB&"}, {L"&&", L"&"}};
  for (const auto& c : cases) {
    Draw(c.text, box, DT_SINGLELINE);
    const std::vector<uint32_t> with_prefix = Snapshot();
    Draw(c.same_as_without_prefix, box, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(with_prefix, Snapshot()) << "case " << c.same_as_without_prefix;
  }
}

// "&x" shows x underlined one pixel below the baseline: one extra row of
// ink under the glyph, as wide as it.
TEST_F(DrawSkiaTextTest, PrefixedCharacterIsUnderlinedBelowTheBaseline) {
  const RECT box{10, 10, 200, 40};
  const Ink plain = Draw(L"x", box, DT_SINGLELINE | DT_NOPREFIX);
  const std::vector<uint32_t> plain_pixels = Snapshot();
  const Ink underlined = Draw(L"&x", box, DT_SINGLELINE);
  ASSERT_TRUE(plain.Any());
  const std::vector<uint32_t> underlined_pixels = Snapshot();
  // The scan goes row by row, so checking only the last entry is enough to record each differing
  // row once.
  std::vector<int> changed_rows;
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 300; ++x)
      if (plain_pixels[y * 300 + x] != underlined_pixels[y * 300 + x]) {
        if (changed_rows.empty() || changed_rows.back() != y) changed_rows.push_back(y);
      }
  ASSERT_EQ(1u, changed_rows.size());
  // The single changed row lies below the plain glyph's lowest ink, at most three rows under it,
  // and is the underlined draw's lowest ink.
  EXPECT_GT(changed_rows[0], plain.bottom);
  EXPECT_LE(changed_rows[0], plain.bottom + 3);
  EXPECT_EQ(underlined.bottom, changed_rows[0]);
}

TEST_F(DrawSkiaTextTest, SingleLineVerticalPlacement) {
  const int line = LineHeight();
  ASSERT_GT(line, 10);
  // The box is four pixels taller than one line. Centring should therefore move the ink down by
  // half the spare space (2 px) and bottom alignment by all of it (4 px), each within one pixel.
  const RECT box{10, 10, 200, 10 + line + 4};
  const Ink top = Draw(L"Hx", box, DT_SINGLELINE);
  const Ink centre = Draw(L"Hx", box, DT_SINGLELINE | DT_VCENTER);
  const Ink bottom = Draw(L"Hx", box, DT_SINGLELINE | DT_BOTTOM);
  EXPECT_NEAR(2, centre.top - top.top, 1);
  EXPECT_NEAR(4, bottom.top - top.top, 1);
}

TEST_F(DrawSkiaTextTest, BreaksAtAnyCharacterAndAtLineEnds) {
  const int line = LineHeight();
  const RECT one = Measure(L"MMM", DT_SINGLELINE);
  const int three = one.right - one.left;
  // Ten letters, three to a line: four lines, not a word break in sight.
  RECT rc = Measure(L"MMMMMMMMMM", 0, three + 1, 1000);
  EXPECT_NEAR(4 * line, rc.bottom - rc.top, 2);
  EXPECT_NEAR(three, rc.right - rc.left, 1);
  // Three pairs of M, each narrower than the box, measure as three lines.
  rc = Measure(L"MM MM MM", 0, three + 1, 1000);
  EXPECT_NEAR(3 * line, rc.bottom - rc.top, 2);
  // CR LF, CR and LF each end one line.
  rc = Measure(L"AB\r\nCD\rEF\nGH", 0, 1000, 1000);
  EXPECT_NEAR(4 * line, rc.bottom - rc.top, 2);
  // A first character wider than the box: no line at all.
  rc = Measure(L"MMM", 0, 3, 1000);
  EXPECT_EQ(0, rc.right - rc.left);
}

// A box two and a half lines high shows two lines and the third cut by
// the box (or shortened with "..."), and nothing of the fourth.
TEST_F(DrawSkiaTextTest, LeftoverLineIsDrawnClippedOrShortened) {
  const int line = LineHeight();
  const RECT box{10, 10, 150, 10 + line * 5 / 2};
  const std::wstring text = L"AAAA\nBBBB\nCCCCCCCCCCCCCCCCCCCCCCCC\nDDDD";
  RECT measured = box;
  DrawSkiaText(&pm(), text, measured, 0xFF000000, kFont, DT_CALCRECT);
  EXPECT_NEAR(3 * line, measured.bottom - measured.top, 2);

  // With and without an ellipsis, ink stays inside the box, and some ink lands in the band from
  // the third line's top to the box's bottom.
  for (const UINT flags : {0u, kEndEllipsis}) {
    const Ink ink = Draw(text, box, flags);
    EXPECT_LT(ink.bottom, box.bottom);
    EXPECT_LE(ink.right, box.right - 1);
    EXPECT_TRUE(InkIn(RECT{10, 10 + 2 * line, 150, box.bottom}).Any()) << "third line";
  }
  // With an ellipsis, the measured width of the over-long third line stays within the box.
  RECT shortened = box;
  DrawSkiaText(&pm(), text, shortened, 0xFF000000, kFont, DT_CALCRECT | kEndEllipsis);
  EXPECT_LE(shortened.right, box.right);
}

TEST_F(DrawSkiaTextTest, EllipsisNeverPassesTheBox) {
  const std::wstring text = L"A caption much too long for its box";
  // The widths run from a few letters down to 5 pixels. At each one, both the measured right edge
  // and the drawn ink must stay inside the box.
  for (const int width : {60, 20, 5}) {
    const RECT box{10, 10, 10 + width, 40};
    const RECT measured = Measure(text, DT_SINGLELINE | kEndEllipsis, width, 30);
    EXPECT_LE(measured.right, box.right) << width;
    const Ink ink = Draw(text, box, DT_SINGLELINE | kEndEllipsis);
    EXPECT_LT(ink.right, box.right) << width;
    EXPECT_GE(ink.left, box.left) << width;
  }
  // Without an ellipsis flag the line is cut at the box edge.
  const Ink cut = Draw(text, RECT{10, 10, 70, 40}, DT_SINGLELINE);
  // Cut at the edge, the ink ends within the last four columns before 70.
  EXPECT_LT(cut.right, 70);
  EXPECT_GE(cut.right, 66);
}

TEST_F(DrawSkiaTextTest, MeasureOnlyWithoutWidthUsesTenThousand) {
  // A measure with width 0 behaves like a wide box. The line measures the same as in a 5000-wide
  // box, and without DT_SINGLELINE it still fits on one line.
  const RECT natural = Measure(L"Hello caption", DT_SINGLELINE, 5000, 30);
  const RECT zero = Measure(L"Hello caption", DT_SINGLELINE, 0, 30);
  EXPECT_EQ(natural.right - natural.left, zero.right - zero.left);
  EXPECT_GT(zero.right - zero.left, 50);
  const RECT several = Measure(L"Hello caption", 0, 0, 1000);
  EXPECT_EQ(natural.right - natural.left, several.right - several.left);
  EXPECT_NEAR(LineHeight(), several.bottom - several.top, 1);
  // Drawing into a box without width shows nothing.
  EXPECT_FALSE(Draw(L"Hello", RECT{10, 10, 10, 40}, 0).Any());
}

// A bold caption of a face does not make a later regular caption of the
// same face bold.
TEST_F(DrawSkiaTextTest, BoldThenRegularOfOneFace) {
  const RECT bold = Measure(L"Wide caption text", DT_SINGLELINE, 0, 0, kBold);
  const RECT regular = Measure(L"Wide caption text", DT_SINGLELINE, 0, 0, kRegular);
  EXPECT_LT(regular.right - regular.left, bold.right - bold.left);
}

TEST_F(DrawSkiaTextTest, RightToLeftWindowKeepsTheReadingDirection) {
  const RECT box{10, 10, 110, 40};
  Draw(L"Ab", box, DT_SINGLELINE | DT_CENTER);
  const std::vector<uint32_t> ltr = Snapshot();
  // PaintDirty after the switch lets the window lay out again in the mirrored direction before the
  // second draw.
  pm().SetLayoutRTL(true);
  pm().PaintDirty();
  Draw(L"Ab", box, DT_SINGLELINE | DT_CENTER);
  const std::vector<uint32_t> rtl = Snapshot();
  // The box moves to device columns 190..290; the text inside is not
  // flipped.
  int differing = 0;
  // Client columns 10..110 land on device columns 190..290 (300 - 110 = 190), an offset of 180.
  // Each pixel is compared with its shifted counterpart, not a mirrored one, so the glyphs
  // themselves must not be reversed.
  for (int y = 10; y < 40; ++y)
    for (int x = 10; x < 110; ++x) differing += ltr[y * 300 + x] != rtl[y * 300 + x + 180];
  EXPECT_EQ(0, differing);
}

// Bad text and boxes: nothing crashes, nothing is drawn outside the box,
// the canvas stays usable and the next caption draws normally.
TEST_F(DrawSkiaTextTest, BadInputIsHarmless) {
  // A lone high surrogate, a value beyond the Unicode range and an embedded NUL, set between
  // ordinary letters.
  const std::wstring invalid = {L'A', wchar_t(0xD800), L'B', wchar_t(0x110000), L'\0', L'C'};
  const RECT box{40, 40, 140, 70};
  const UINT flag_sets[] = {0, DT_SINGLELINE, DT_SINGLELINE | kEndEllipsis | DT_CENTER,
                            kEndEllipsis | DT_RIGHT, 0xFFFFFFFF & ~DT_CALCRECT};
  ClearPixels();
  for (const UINT flags : flag_sets) {
    RECT rc = box;
    DrawSkiaText(&pm(), invalid, rc, 0xFF000000, kFont, flags);
    rc = box;
    // Font 99 is never registered and -7 is negative; 2000 W's are far wider than the box.
    DrawSkiaText(&pm(), L"&", rc, 0xFF000000, 99, flags);
    rc = box;
    DrawSkiaText(&pm(), std::wstring(2000, L'W'), rc, 0xFF000000, -7, flags);
  }
  // Ink from every combination above must stay inside the box.
  const Ink ink = InkIn(RECT{0, 0, 300, 160});
  EXPECT_TRUE(ink.Any());
  EXPECT_GE(ink.left, box.left);
  EXPECT_GE(ink.top, box.top);
  EXPECT_LT(ink.right, box.right);
  EXPECT_LT(ink.bottom, box.bottom);
  // An empty box, an inverted box and a box wholly at negative coordinates must all draw nothing,
  // with or without DT_SINGLELINE.
  for (const RECT bad : {RECT{50, 50, 50, 50}, RECT{90, 90, 10, 10}, RECT{-5, -5, -50, -50}}) {
    ClearPixels();
    RECT rc = bad;
    DrawSkiaText(&pm(), L"Text", rc, 0xFF000000, kFont, DT_SINGLELINE);
    rc = bad;
    DrawSkiaText(&pm(), L"Text", rc, 0xFF000000, kFont, 0);
    EXPECT_FALSE(InkIn(RECT{0, 0, 300, 160}).Any());
  }
  RECT measured{0, 0, 0, 0};
  // Even the invalid string measures to a positive width.
  DrawSkiaText(&pm(), invalid, measured, 0, kFont, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_GT(measured.right, 0);
  SkiaCanvas* canvas = SkiaCanvasCache::GetInstance()->GetCanvas(&pm());
  ASSERT_NE(nullptr, canvas);
  EXPECT_TRUE(canvas->IsUsable());
  // A save count of 1 shows that the bad draws left no save open.
  EXPECT_EQ(1, canvas->GetSaveCount());
  EXPECT_TRUE(Draw(L"Next", box, DT_SINGLELINE).Any());
}

TEST_F(DrawSkiaTextTest, MeasuresWithoutACanvas) {
  // This paint manager never opens a window or paints. Measuring must still match the width
  // measured with a canvas.
  CPaintManagerUI unpainted;
  unpainted.AddFont(kFont, L"微软雅黑", 16, false, false, false);
  RECT rc{0, 0, 0, 0};
  DrawSkiaText(&unpainted, L"Hello caption", rc, 0xFF000000, kFont, DT_CALCRECT | DT_SINGLELINE);
  const RECT with_canvas = Measure(L"Hello caption", DT_SINGLELINE);
  EXPECT_EQ(with_canvas.right - with_canvas.left, rc.right - rc.left);
  RECT drawn{0, 0, 100, 30};
  DrawSkiaText(&unpainted, L"Hello", drawn, 0xFF000000, kFont, DT_SINGLELINE);
  // A draw without DT_CALCRECT leaves the rectangle exactly as it was passed.
  EXPECT_EQ((RECT{0, 0, 100, 30}), drawn);
}

}  // namespace
