// The paint traversal on the paint manager's offscreen surface: layer order,
// clipping, partial repaint of what was invalidated, the surface and its
// handle, the layout direction, the host's own backgrounds and borders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_test_util.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/container_ui.h"
#include "platform/ui/font_info.h"
#include "platform/ui/vertical_layout_ui.h"

namespace {

// This points at the running fixture's log only between SetUp and TearDown. LayerLog controls
// built outside a PaintTest therefore record nothing.
std::vector<std::string>* g_layers = nullptr;

// Logs each paint layer as "<name>:<layer>".
template <class Base>
class LayerLog : public Base {
 public:
  // The comma operator logs the layer before the base class paints it, so the log order is the
  // order in which painting starts.
  void PaintBkColor(HDC hdc) override { Log("BkColor"), Base::PaintBkColor(hdc); }
  void PaintBkImage(HDC hdc) override { Log("BkImage"), Base::PaintBkImage(hdc); }
  void PaintStatusImage(HDC hdc) override { Log("StatusImage"), Base::PaintStatusImage(hdc); }
  void PaintForeColor(HDC hdc) override { Log("ForeColor"), Base::PaintForeColor(hdc); }
  void PaintForeImage(HDC hdc) override { Log("ForeImage"), Base::PaintForeImage(hdc); }
  void PaintText(HDC hdc) override { Log("Text"), Base::PaintText(hdc); }
  void PaintBorder(HDC hdc) override { Log("Border"), Base::PaintBorder(hdc); }

 private:
  // Log names each entry by the control's name, converted to UTF-8.
  void Log(const char* layer) {
    if (g_layers)
      g_layers->push_back(cr_base::SysWideToUTF8(this->GetName()) + ":" + layer);
  }
};

class PaintTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override { g_layers = &layers_; }
  void TearDown() override { g_layers = nullptr; }

  // A column of `children` under a LayerLog root, laid out at 100 x 100.
  void BuildColumn(std::vector<CControlUI*> children) {
    auto* root = new LayerLog<CVerticalLayoutUI>;
    root->SetName(L"root");
    for (CControlUI* child : children)
      root->Add(child);
    // The order matters: Init, then attach the root, then WM_SIZE to lay it out at 100 x 100, then
    // PaintDirty to paint the first frame so pixels can be read at once.
    pm_.Init(nullptr, L"paint_test");
    pm_.AttachDialog(root);
    Send(WM_SIZE, 0, MAKELPARAM(100, 100));
    pm_.PaintDirty();
  }

  // The control is returned so it can be built inline inside a BuildColumn argument list.
  static CControlUI* Named(CControlUI* control, const wchar_t* name, int height, DWORD color) {
    control->SetName(name);
    control->SetFixedHeight(height);
    control->SetBkColor(color);
    return control;
  }

  std::vector<std::string> layers_;
};

TEST_F(PaintTest, LayersInOrderThenTheChildren) {
  BuildColumn({Named(new LayerLog<CControlUI>, L"child", 50, 0xFF00FF00)});
  // The container paints all seven of its own layers, border included, before any child begins.
  // Each child then runs through the same seven layers.
  const std::vector<std::string> expected = {
      "root:BkColor",     "root:BkImage",   "root:StatusImage", "root:ForeColor",
      "root:ForeImage",   "root:Text",      "root:Border",      "child:BkColor",
      "child:BkImage",    "child:StatusImage", "child:ForeColor", "child:ForeImage",
      "child:Text",       "child:Border"};
  EXPECT_EQ(expected, layers_);
}

TEST_F(PaintTest, RepaintsOnlyWhatWasInvalidated) {
  // In the column the two 50-pixel children occupy rows 0..50 and 50..100.
  CControlUI* top = Named(new LayerLog<CControlUI>, L"top", 50, 0xFFFF0000);
  CControlUI* bottom = Named(new LayerLog<CControlUI>, L"bottom", 50, 0xFF0000FF);
  BuildColumn({top, bottom});
  EXPECT_EQ(0xFFFF0000u, Pixel(10, 10));
  EXPECT_EQ(0xFF0000FFu, Pixel(10, 60));
  // The paint count is recorded after the first frame so that only later paints are counted.
  const int paints = pm_.GetPaintCount();

  layers_.clear();
  // Changing the background colour marks only the top child's rectangle as dirty.
  top->SetBkColor(0xFF00FF00);
  EXPECT_EQ((RECT{0, 0, 100, 50}), pm_.GetDirtyRect());
  // Exactly one paint follows, and in it only the dirty rectangle's controls run their layers.
  pm_.PaintDirty();
  EXPECT_EQ(paints + 1, pm_.GetPaintCount());
  EXPECT_EQ(std::count(layers_.begin(), layers_.end(), "bottom:BkColor"), 0)
      << "the bottom half is not repainted";
  EXPECT_EQ(std::count(layers_.begin(), layers_.end(), "top:BkColor"), 1);
  EXPECT_EQ(0xFF00FF00u, Pixel(10, 10));
  EXPECT_EQ(0xFF0000FFu, Pixel(10, 60));

  layers_.clear();
  pm_.PaintDirty();  // nothing dirty: nothing painted
  EXPECT_TRUE(layers_.empty());
  // The count stays unchanged, so an empty dirty rectangle does not count as a paint.
  EXPECT_EQ(paints + 1, pm_.GetPaintCount());
}

TEST_F(PaintTest, ChildrenAreClippedToTheirContainer) {
  auto* box = new CVerticalLayoutUI;
  // The box is 50 x 50 at the origin. The floating child's pos of 30,30,100,100 reaches well past
  // the box's right and bottom edges.
  box->SetFixedHeight(50);
  box->SetFixedWidth(50);
  auto* spill = new CControlUI;
  spill->SetFloat(true);
  spill->SetAttribute(L"pos", L"30,30,100,100");
  spill->SetBkColor(0xFFFF0000);
  box->Add(spill);
  BuildColumn({box});
  // Point (40,40) lies inside both the child and the box, so it is drawn.
  EXPECT_EQ(0xFFFF0000u, Pixel(40, 40));
  EXPECT_EQ(0u, Pixel(60, 60)) << "outside the container nothing is drawn";
}

TEST_F(PaintTest, OffscreenSurfaceAndItsHandleFollowTheSize) {
  // Before any layout there is no surface: the bits pointer is null and the handle is 0.
  EXPECT_EQ(nullptr, pm_.GetOffscreenBits());
  EXPECT_EQ(0u, pm_.GetOffscreenHBitmap());
  BuildColumn({});
  ASSERT_NE(nullptr, pm_.GetOffscreenBits());
  // The stride is 400, which is 100 pixels times 4 bytes per pixel.
  EXPECT_EQ(400, pm_.GetOffscreenStride());
  const uintptr_t first = pm_.GetOffscreenHBitmap();
  EXPECT_NE(0u, first);
  pm_.Invalidate();
  pm_.PaintDirty();
  EXPECT_EQ(first, pm_.GetOffscreenHBitmap()) << "same size, same surface";

  EXPECT_EQ(LAYOUT_LTR, GetLayout(pm_.GetPaintDC()));
  // Switching the layout to right-to-left applies to the current paint DC straight away.
  pm_.SetLayoutRTL(true);
  EXPECT_EQ(LAYOUT_RTL, GetLayout(pm_.GetPaintDC()));

  // Resizing to 120 x 80 forces a new surface. Its stride is 120 x 4 = 480 and its handle differs
  // from the first one.
  Send(WM_SIZE, 0, MAKELPARAM(120, 80));
  pm_.PaintDirty();
  EXPECT_NE(first, pm_.GetOffscreenHBitmap());
  EXPECT_EQ(480, pm_.GetOffscreenStride());
  EXPECT_EQ(LAYOUT_RTL, GetLayout(pm_.GetPaintDC())) << "the new surface keeps the direction";
  EXPECT_EQ((RECT{0, 0, 120, 80}), pm_.GetRoot()->GetPos());
}

TEST_F(PaintTest, BackgroundGradientBorderAndRoundCorners) {
  // The controls stack from the top: grad covers rows 0..40, framed covers 40..70 and round covers
  // 70..100.
  Build(L"<VerticalLayout><Control name='grad' height='40' bkcolor='#FFFF0000' "
        L"bkcolor2='#FF0000FF' gradient='hor'/>"
        L"<Control name='framed' height='30' bkcolor='#FF00FF00' bordercolor='#FF000000' "
        L"bordersize='2'/>"
        L"<Control name='round' height='30' bkcolor='#FF00FF00' borderround='20,20'/></VerticalLayout>",
        100, 100);
  const uint32_t left = Pixel(0, 20);
  const uint32_t right = Pixel(99, 20);
  // Red sits in bits 16..23 and blue in bits 0..7. The left column is mostly red and the right
  // column mostly blue, so a "hor" gradient runs from bkcolor to bkcolor2 from left to right.
  EXPECT_GT((left >> 16) & 0xFF, 0xF0u) << std::hex << left;
  EXPECT_GT(right & 0xFF, 0xF0u) << std::hex << right;
  // Point (0,45) lies on framed's 2-pixel left border.
  EXPECT_EQ(0xFF000000u, Pixel(0, 45)) << "border";
  EXPECT_EQ(0xFF00FF00u, Pixel(50, 55)) << "inside the border";
  // Point (0,70) is the top-left corner of a control with 20 x 20 rounding, so it falls outside
  // the rounded shape and stays transparent.
  EXPECT_EQ(0u, Pixel(0, 70)) << "cut off by the round corner";
  EXPECT_EQ(0xFF00FF00u, Pixel(50, 85));
}

TEST_F(PaintTest, DpiChangeRemakesFontsAndLayout) {
  Build(L"<VerticalLayout><Control name='a' height='20'/></VerticalLayout>", 100, 100);
  pm_.AddFont(5, L"Arial", 12, false, false, false);
  EXPECT_EQ(100, pm_.GetFontInfo(5)->nScale);
  // A DPI of 144 is 150 % of 96. Both the added font and the default font take the new scale.
  pm_.SetDPI(144);
  EXPECT_EQ(150, pm_.GetFontInfo(5)->nScale);
  EXPECT_EQ(150, pm_.GetDefaultFontInfo()->nScale);
  pm_.PaintDirty();
  // After relayout the fixed height of 20 becomes 30 at 150 %.
  EXPECT_EQ((RECT{0, 0, 100, 30}), Find(L"a")->GetPos());
}

}  // namespace
