// Layout of the containers: a table of layouts and the rectangles their
// controls get; then the cases that need more than one step (tabs, DPI,
// floating children following a resize).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_test_util.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/container_ui.h"
#include "platform/ui/dpi.h"
#include "platform/ui/tab_layout_ui.h"

namespace {

// Where one named control must end up: the exact rectangle GetPos returns.
struct Expected {
  const wchar_t* name;
  RECT rc;
};

// One parameterized case: a layout built in a window of width by height, and the rectangles some
// of its controls must get. The label becomes the test's name, so it must be a valid gtest name.
struct LayoutCase {
  const char* label;
  const wchar_t* layout;
  int width;
  int height;
  std::vector<Expected> expected;
};

std::ostream& operator<<(std::ostream& os, const LayoutCase& c) {
  return os << c.label;
}

// Rectangles are compared as text so that a failure prints all four edges at once.
std::string Describe(const RECT& rc) {
  return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," +
         std::to_string(rc.right) + "," + std::to_string(rc.bottom) + ")";
}

// Two shared halves of 101 give the first child 51. With a capped at 40 and c held to at least
// 150, b gets 200-40-150=10. The padding moves a to (13,14), and b starts at 34+6+5=45. In the
// row, b gets 200-30-50-2*4=112 and the 20-high child is centred at 40. When the fixed heights
// exceed the window, the shared child gets zero height and c runs past the bottom to 120.
const LayoutCase kLayoutCases[] = {
    {"column_fixed_and_shared",
     L"<VerticalLayout><Control name='a' height='30'/><Control name='b'/>"
     L"<Control name='c' height='20'/></VerticalLayout>",
     100, 200,
     {{L"a", {0, 0, 100, 30}}, {L"b", {0, 30, 100, 180}}, {L"c", {0, 180, 100, 200}}}},
    {"column_share_gives_the_odd_pixel_to_the_first",
     L"<VerticalLayout><Control name='a'/><Control name='b'/></VerticalLayout>", 100, 101,
     {{L"a", {0, 0, 100, 51}}, {L"b", {0, 51, 100, 101}}}},
    {"column_share_respects_max_and_min",
     L"<VerticalLayout><Control name='a' maxheight='40'/><Control name='b'/>"
     L"<Control name='c' minheight='150'/></VerticalLayout>",
     100, 200,
     {{L"a", {0, 0, 100, 40}}, {L"b", {0, 40, 100, 50}}, {L"c", {0, 50, 100, 200}}}},
    {"column_inset_padding_and_child_padding",
     L"<VerticalLayout inset='10,10,10,10' childpadding='5'>"
     L"<Control name='a' height='20' padding='3,4,0,6'/><Control name='b' height='20'/>"
     L"</VerticalLayout>",
     100, 200,
     {{L"a", {13, 14, 90, 34}}, {L"b", {10, 45, 90, 65}}}},
    {"column_child_align_center_and_valign_bottom",
     L"<VerticalLayout childalign='center' childvalign='bottom'>"
     L"<Control name='a' width='40' height='20'/><Control name='b' height='30'/></VerticalLayout>",
     100, 100,
     {{L"a", {30, 50, 70, 70}}, {L"b", {0, 70, 100, 100}}}},
    {"row_fixed_and_shared_with_vcenter",
     L"<HorizontalLayout childvalign='vcenter' childpadding='4'>"
     L"<Control name='a' width='30' height='20'/><Control name='b'/><Control name='c' width='50'/>"
     L"</HorizontalLayout>",
     200, 100,
     {{L"a", {0, 40, 30, 60}}, {L"b", {34, 0, 146, 100}}, {L"c", {150, 0, 200, 100}}}},
    {"row_align_right",
     L"<HorizontalLayout childalign='right'><Control name='a' width='30'/>"
     L"<Control name='b' width='20'/></HorizontalLayout>",
     200, 50,
     {{L"a", {150, 0, 180, 50}}, {L"b", {180, 0, 200, 50}}}},
    {"float_child_at_its_pos_relative_to_the_parent",
     L"<VerticalLayout><Control height='30'/><HorizontalLayout name='p'>"
     L"<Control name='f' float='true' pos='10,20,60,50'/><Control name='g'/></HorizontalLayout>"
     L"</VerticalLayout>",
     200, 200,
     {{L"p", {0, 30, 200, 200}}, {L"f", {10, 50, 60, 80}}, {L"g", {0, 30, 200, 200}}}},
    {"auto_height_column_measures_its_children",
     L"<VerticalLayout><VerticalLayout name='auto' height='auto' inset='0,5,0,5' childpadding='2'>"
     L"<Control height='10'/><Control height='15'/></VerticalLayout><Control name='rest'/>"
     L"</VerticalLayout>",
     100, 200,
     {{L"auto", {0, 0, 100, 37}}, {L"rest", {0, 37, 100, 200}}}},
    {"auto_width_row_measures_its_children",
     L"<HorizontalLayout><HorizontalLayout name='auto' width='auto'>"
     L"<Control width='10'/><Control width='15' padding='5,0,0,0'/></HorizontalLayout>"
     L"<Control name='rest'/></HorizontalLayout>",
     100, 50,
     {{L"auto", {0, 0, 30, 50}}, {L"rest", {30, 0, 100, 50}}}},
    {"hidden_children_take_no_room",
     L"<VerticalLayout><Control name='a' height='30' visible='false'/><Control name='b' height='30'/>"
     L"</VerticalLayout>",
     100, 100,
     {{L"b", {0, 0, 100, 30}}}},
    {"too_little_room_gives_shared_children_nothing",
     L"<VerticalLayout><Control name='a' height='80'/><Control name='b'/>"
     L"<Control name='c' height='40'/></VerticalLayout>",
     100, 100,
     {{L"a", {0, 0, 100, 80}}, {L"b", {0, 80, 100, 80}}, {L"c", {0, 80, 100, 120}}}},
};

class ContainerLayoutTest : public controls_test::ControlsTest,
                            public testing::WithParamInterface<LayoutCase> {};

TEST_P(ContainerLayoutTest, PlacesEveryControl) {
  const LayoutCase& c = GetParam();
  // Each case builds its own tree at its own size; controls not listed in expected are not
  // checked.
  Build(c.layout, c.width, c.height);
  for (const Expected& e : c.expected) {
    CControlUI* control = pm_.FindControl(e.name);
    // A missing name stops the case before the null pointer is used.
    ASSERT_NE(nullptr, control) << cr_base::SysWideToUTF8(e.name);
    // The auto-sized cases add up their children: 5+10+2+15+5=37 high for the column, and
    // 10+5+15=30 wide for the row, with the child's padding counted.
    EXPECT_EQ(Describe(e.rc), Describe(control->GetPos())) << cr_base::SysWideToUTF8(e.name);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ContainerLayoutTest, testing::ValuesIn(kLayoutCases),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                           return std::string(info.param.label);
                         });

using LayoutTest = controls_test::ControlsTest;

TEST_F(LayoutTest, SizesScaleWithTheDpiAndStayStoredAtOneHundredPercent) {
  Build(L"<VerticalLayout inset='2,2,2,2'><Control name='a' height='30' padding='0,5,0,0'/>"
        L"<Control name='f' float='true' pos='10,10,20,20'/></VerticalLayout>",
        200, 200);
  CControlUI* a = Find(L"a");
  EXPECT_EQ(30, a->GetFixedHeight());
  pm_.SetDPI(192);
  pm_.PaintDirty();
  // The fixed height is kept at its 100% value and returned scaled: 30 at 96 DPI, 60 at 192. At
  // 192 the inset 2 becomes 4 and the top padding 5 becomes 10, so a sits at (4,14,196,74), and
  // the floating child's pos doubles to (20,20,40,40).
  EXPECT_EQ(60, a->GetFixedHeight());
  EXPECT_EQ(Describe({4, 14, 196, 74}), Describe(a->GetPos()));
  EXPECT_EQ(Describe({20, 20, 40, 40}), Describe(Find(L"f")->GetPos()));
  pm_.SetDPI(96);
  pm_.PaintDirty();
  // Back at 96 the layout gives the original (2,7,198,37), which shows the doubled values were not
  // stored.
  EXPECT_EQ(Describe({2, 7, 198, 37}), Describe(a->GetPos()));
}

TEST_F(LayoutTest, FloatPercentsFollowTheParentsSize) {
  // Anchored to the bottom right: the whole change of the parent moves it.
  Build(L"<VerticalLayout><Control name='corner' float='1,1,1,1' pos='-30,-20,-10,-5'/>"
        L"</VerticalLayout>",
        200, 100);
  // With float='1,1,1,1' the negative pos counts from the parent's right and bottom: 200-30=170,
  // 100-20=80, 200-10=190, 100-5=95. At 300x150 each edge moves by the full 100 or 50.
  EXPECT_EQ(Describe({170, 80, 190, 95}), Describe(Find(L"corner")->GetPos()));
  Send(WM_SIZE, 0, MAKELPARAM(300, 150));
  pm_.PaintDirty();
  EXPECT_EQ(Describe({270, 130, 290, 145}), Describe(Find(L"corner")->GetPos()));
}

TEST_F(LayoutTest, TabShowsOnePageOverTheInnerAreaAndNotifiesChanges) {
  Build(L"<TabLayout name='tabs' inset='5,5,5,5' selectedid='1'><Control name='p0'/>"
        L"<Control name='p1'/><Control name='p2'/></TabLayout>",
        100, 100);
  auto* tabs = Find<CTabLayoutUI>(L"tabs");
  EXPECT_EQ(1, tabs->GetCurSel()) << "selectedid given before the pages exist";
  EXPECT_FALSE(Find(L"p0")->IsVisible());
  EXPECT_TRUE(Find(L"p1")->IsVisible());
  // Only the chosen page is visible, and it fills the 100x100 area less the 5-pixel inset.
  EXPECT_EQ(Describe({5, 5, 95, 95}), Describe(Find(L"p1")->GetPos()));

  EXPECT_TRUE(tabs->SelectItem(2));
  pm_.PaintDirty();
  EXPECT_EQ(2, tabs->GetCurSel());
  EXPECT_FALSE(Find(L"p1")->IsVisible());
  EXPECT_TRUE(Find(L"p2")->IsVisible());
  EXPECT_EQ(Describe({5, 5, 95, 95}), Describe(Find(L"p2")->GetPos()));
  const auto selects = recorder_.Of(DUI_MSGTYPE_TABSELECT);
  ASSERT_EQ(1u, selects.size());
  EXPECT_EQ(2u, selects[0].wparam);
  // wparam is the new page and lparam the one before.
  EXPECT_EQ(1, selects[0].lparam);

  EXPECT_TRUE(tabs->SelectItem(2));  // no change, no notification
  EXPECT_FALSE(tabs->SelectItem(3));
  EXPECT_EQ(1u, recorder_.Of(DUI_MSGTYPE_TABSELECT).size());

  // Removing the shown page shows a neighbour.
  tabs->RemoveAt(2);
  // Removing index 2, the last page, leaves index 1 selected and shown.
  EXPECT_EQ(1, tabs->GetCurSel());
  EXPECT_TRUE(Find(L"p1")->IsVisible());
}

TEST_F(LayoutTest, ContainerTakesAddRemoveAndReorderOfChildren) {
  Build(L"<VerticalLayout name='box'><Control name='a' height='10'/></VerticalLayout>", 100, 100);
  auto* box = Find<CContainerUI>(L"box");
  auto* b = new CControlUI;
  b->SetName(L"b");
  b->SetFixedHeight(20);
  ASSERT_TRUE(box->AddAt(b, 0));
  EXPECT_FALSE(box->Add(b)) << "a control is in a container once";
  pm_.PaintDirty();
  EXPECT_EQ(b, pm_.FindControl(L"b"));
  EXPECT_EQ(Describe({0, 0, 100, 20}), Describe(b->GetPos()));
  // Inserted at 0, b comes first at 0..20, then a at 20..30.
  EXPECT_EQ(Describe({0, 20, 100, 30}), Describe(Find(L"a")->GetPos()));
  EXPECT_TRUE(box->SetItemIndex(b, 1));
  pm_.PaintDirty();
  // SetItemIndex to 1 moves b after a, which now takes 0..10.
  EXPECT_EQ(Describe({0, 10, 100, 30}), Describe(b->GetPos()));
  EXPECT_TRUE(box->Remove(b));
  // Removing b also takes its name out of the paint manager's lookup.
  EXPECT_EQ(nullptr, pm_.FindControl(L"b"));
  EXPECT_EQ(1, box->GetCount());
  box->RemoveAll();
  EXPECT_EQ(0, box->GetCount());
}

}  // namespace
