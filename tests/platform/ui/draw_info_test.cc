/*
 * Checks TDrawInfo::Parse, which reads an image description, either a bare file name or
 * key='value' pairs, plus a modifier whose keys override the description's. The table test
 * compares every parsed field with a TDrawInfo built by Expect. The other tests check that only
 * the destination rect is scaled by a DPI and that parsing again resets every field.
 */
#include "platform/ui/draw_info.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/dpi.h"

namespace {

// What one image text (and modifier) parses to. Fields not named keep the
// defaults of an empty description.
struct ParseCase {
  const wchar_t* text;
  const wchar_t* modify;
  TDrawInfo expected;
};

// Lets gtest print a failing row as its text and modifier.
std::ostream& operator<<(std::ostream& os, const ParseCase& c) {
  return os << cr_base::SysWideToUTF8(c.text) << " | " << cr_base::SysWideToUTF8(c.modify);
}

// Builds the expected result: a default TDrawInfo with the image name set, then changed by fill if
// one is given.
TDrawInfo Expect(const wchar_t* name, void (*fill)(TDrawInfo*) = nullptr) {
  TDrawInfo info;
  info.sImageName = name;
  if (fill) fill(&info);
  return info;
}

class DrawInfoParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(DrawInfoParseTest, ReadsTheDescription) {
  const ParseCase& c = GetParam();
  TDrawInfo info;
  // The cast picks the CDPI overload; a null DPI leaves the rects unscaled.
  info.Parse(c.text, c.modify, static_cast<const CDPI*>(nullptr));
  const TDrawInfo& e = c.expected;
  // The raw description and modifier are kept as given, whatever they parse to.
  EXPECT_EQ(info.sDrawString, c.text);
  EXPECT_EQ(info.sDrawModify, c.modify);
  EXPECT_EQ(cr_base::SysWideToUTF8(info.sImageName), cr_base::SysWideToUTF8(e.sImageName));
  EXPECT_EQ(info.sResType, e.sResType);
  EXPECT_EQ(info.rcDest, e.rcDest);
  EXPECT_EQ(info.rcSource, e.rcSource);
  EXPECT_EQ(info.rcCorner, e.rcCorner);
  EXPECT_EQ(info.uFade, e.uFade);
  EXPECT_EQ(info.dwMask, e.dwMask);
  EXPECT_EQ(info.bHole, e.bHole);
  EXPECT_EQ(info.bTiledX, e.bTiledX);
  EXPECT_EQ(info.bTiledY, e.bTiledY);
  EXPECT_EQ(info.bHSL, e.bHSL);
  EXPECT_EQ(info.bSvg, e.bSvg);
  EXPECT_EQ(info.bSvgOwnSize, e.bSvgOwnSize);
  EXPECT_EQ(info.bDoubleSize, e.bDoubleSize);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DrawInfoParseTest,
    testing::Values(
        ParseCase{L"close.png", L"", Expect(L"close.png")},
        ParseCase{L"  folder/my image.png ", L"", Expect(L"folder/my image.png")},
        ParseCase{L"logo.SVG", L"", Expect(L"logo.SVG", [](TDrawInfo* i) { i->bSvg = true; })},
        ParseCase{L"btn@2x.png", L"",
                  Expect(L"btn@2x.png", [](TDrawInfo* i) { i->bDoubleSize = true; })},
        ParseCase{L"file='bg.png' dest='1,2,30,40' source='0,0,10,12' corner='4,5,6,7' "
                  L"fade='128' mask='#FFFF00FF' hole='true' xtiled='true' ytiled='1' hsl='yes'",
                  L"",
                  Expect(L"bg.png",
                         [](TDrawInfo* i) {
                           // Each key lands in its own field; for hole, xtiled, ytiled and hsl,
                           // 'true', '1' and 'yes' all read as true here.
                           i->rcDest = {1, 2, 30, 40};
                           i->rcSource = {0, 0, 10, 12};
                           i->rcCorner = {4, 5, 6, 7};
                           i->uFade = 128;
                           i->dwMask = 0xFFFF00FF;
                           i->bHole = i->bTiledX = i->bTiledY = i->bHSL = true;
                         })},
        ParseCase{L"res='icon' restype='PNG'", L"",
                  Expect(L"icon", [](TDrawInfo* i) { i->sResType = L"PNG"; })},
        ParseCase{L"file=\"a.svg\" svgownsize=\"true\"", L"",
                  Expect(L"a.svg", [](TDrawInfo* i) { i->bSvg = i->bSvgOwnSize = true; })},
        ParseCase{L"file='icon' svg='true' ownsize='1'", L"",
                  Expect(L"icon", [](TDrawInfo* i) { i->bSvg = i->bSvgOwnSize = true; })},
        ParseCase{L"file='b.png' double='true'", L"",
                  Expect(L"b.png", [](TDrawInfo* i) { i->bDoubleSize = true; })},
        ParseCase{L"file='b.png' @2x='true' hole='false' xtiled='no'", L"",
                  Expect(L"b.png", [](TDrawInfo* i) { i->bDoubleSize = true; })},
        // Blanks around '=', upper-case keys, unknown keys, unquoted values.
        ParseCase{L" FILE = 'A.PNG'  foo='bar' fade=90 ", L"",
                  Expect(L"A.PNG", [](TDrawInfo* i) { i->uFade = 90; })},
        // Out-of-range and unreadable numbers.
        ParseCase{L"file='a.png' fade='300' dest='1,2'", L"",
                  Expect(L"a.png", [](TDrawInfo* i) { i->rcDest = {1, 2, 0, 0}; })},
        // Numbers read as layout attributes do: unreadable parts are skipped.
        ParseCase{L"file='a.png' fade='-5' corner='x,2,y,4'", L"",
                  Expect(L"a.png",
                         [](TDrawInfo* i) {
                           // fade='-5' reads as 0, and corner='x,2,y,4' keeps only 2 and 4,
                           // filling from the left, so rcCorner is {2,4,0,0}.
                           i->uFade = 0;
                           i->rcCorner = {2, 4, 0, 0};
                         })},
        ParseCase{L"file='a.png' mask='purple'", L"", Expect(L"a.png")},
        // A missing closing quote takes the rest of the text.
        ParseCase{L"file='a.png", L"", Expect(L"a.png")},
        // Garbage after a good pair stops the reading there.
        ParseCase{L"file='a.png' , fade='10'", L"", Expect(L"a.png")},
        // The modifier's keys override, the rest stays.
        ParseCase{L"file='a.png' fade='100' corner='1,1,1,1'", L"fade='50' dest='0,0,5,5'",
                  Expect(L"a.png",
                         [](TDrawInfo* i) {
                           // fade and dest come from the modifier; corner stays as the description
                           // gave it.
                           i->uFade = 50;
                           i->rcDest = {0, 0, 5, 5};
                           i->rcCorner = {1, 1, 1, 1};
                         })},
        ParseCase{L"", L"", Expect(L"")}));

TEST(DrawInfoTest, ScalesOnlyTheDestinationWithTheDpi) {
  CDPI dpi;
  dpi.SetScale(144);
  TDrawInfo info;
  // At 150 %, dest {2,2,10,12} becomes {3,3,15,18}; source and corner are kept as written.
  info.Parse(L"file='a.png' dest='2,2,10,12' source='0,0,4,4' corner='3,3,3,3'", L"", &dpi);
  EXPECT_EQ(info.rcDest, (RECT{3, 3, 15, 18}));
  EXPECT_EQ(info.rcSource, (RECT{0, 0, 4, 4}));
  EXPECT_EQ(info.rcCorner, (RECT{3, 3, 3, 3}));

  // With a null paint manager no scaling applies.
  info.Parse(L"file='a.png' dest='2,2,10,12'", L"", static_cast<CPaintManagerUI*>(nullptr));
  EXPECT_EQ(info.rcDest, (RECT{2, 2, 10, 12}));
}

TEST(DrawInfoTest, ParsingAgainStartsFromScratch) {
  TDrawInfo info;
  info.Parse(L"file='a.svg' fade='10' hole='true'", L"", static_cast<const CDPI*>(nullptr));
  // A bare name after a full description: fade returns to 255 and the flags to false.
  info.Parse(L"b.png", L"", static_cast<const CDPI*>(nullptr));
  EXPECT_EQ(info.sImageName, L"b.png");
  EXPECT_EQ(info.uFade, 255);
  EXPECT_FALSE(info.bHole);
  EXPECT_FALSE(info.bSvg);
}

}  // namespace
