// The gallery layout (every stock control and the layout's attribute forms)
// built from a real zip into a real window on SDL's offscreen driver, painted,
// and compared with the reference frames data/gallery/ref_100.png and
// ref_200.png. tools/ui_gallery_refs.sh regenerates them (it runs this test
// through ctest with OXBROOK_UPDATE_GALLERY_REFS=1); look at them before
// keeping them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "gallery_util.h"
#include "test_fonts.h"
#include "platform/base/message_loop.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/control_ui.h"
#include "platform/ui/option_ui.h"
#include "platform/ui/sdl_event_pump.h"
#include "platform/ui/tab_layout_ui.h"
#include "platform/ui/ui_messages.h"

namespace {

// Text is drawn on the tests' own fonts (test_fonts.h), but another
// version of FreeType, cairo or pixman may still round a glyph edge
// differently. A channel may be off by this much, and this share of the
// pixels may be off by more; a moved or missing control is far beyond both
// (see ComparisonCatchesMovedAndMissingControls).
constexpr int kTolerance = 48;
constexpr double kMaxDifferingShare = 0.00015;

int MaxDiffering(const gallery::Frame& frame) {
  return static_cast<int>(frame.width * frame.height * kMaxDifferingShare);
}

class GalleryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { archive_ = new std::string(gallery::MakeArchive()); }
  static void TearDownTestSuite() {
    delete archive_;
    archive_ = nullptr;
  }

  void SetUp() override {
    ASSERT_FALSE(archive_->empty()) << "the gallery could not be zipped";
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_TRUE(ui::InstallSdlEventPump());
    loop_ = std::make_unique<cr_base::MessageLoopForUI>();
    old_resource_type_ = CPaintManagerUI::GetResourceType();
    CPaintManagerUI::SetResourceType(CPaintManagerUI::kResourceZipInMemory);
    ASSERT_TRUE(CPaintManagerUI::SetResourceZip(archive_->data(),
                                                static_cast<unsigned>(archive_->size())));
  }

  void TearDown() override {
    window_.reset();
    CPaintManagerUI::Term();
    CPaintManagerUI::SetResourceType(old_resource_type_);
    loop_.reset();
  }

  // Opens the gallery at `dpi` and paints it.
  CPaintManagerUI& Open(int dpi) {
    window_ = std::make_unique<gallery::GalleryWindow>(dpi);
    EXPECT_NE(nullptr, window_->Create(nullptr, L"Gallery", 0, 0));
    CPaintManagerUI& pm = window_->GetPaintManager();
    pm.PaintDirty();
    return pm;
  }

  CControlUI* Find(const wchar_t* name) {
    CControlUI* control = window_->GetPaintManager().FindControl(name);
    EXPECT_NE(nullptr, control) << "the gallery has no " << cr_base::SysWideToUTF8(name);
    return control;
  }

  static std::string* archive_;
  std::unique_ptr<cr_base::MessageLoopForUI> loop_;
  std::unique_ptr<gallery::GalleryWindow> window_;
  int old_resource_type_ = 0;
};

std::string* GalleryTest::archive_ = nullptr;

class GalleryReferenceTest : public GalleryTest, public ::testing::WithParamInterface<int> {};

TEST_P(GalleryReferenceTest, MatchesTheReferenceFrame) {
  ASSERT_TRUE(test_fonts::InEffect());
  const int dpi = GetParam();
  const int scale = dpi * 100 / 96;
  const std::string name = "ref_" + std::to_string(scale) + ".png";
  CPaintManagerUI& pm = Open(dpi);
  const gallery::Frame frame = gallery::Grab(pm);
  ASSERT_EQ(520 * scale / 100, frame.width);
  ASSERT_EQ(450 * scale / 100, frame.height);

  if (std::getenv("OXBROOK_UPDATE_GALLERY_REFS")) {
    ASSERT_TRUE(gallery::WritePng(frame, gallery::DataFolder() / name));
    std::printf("wrote %s: look at it before keeping it\n",
                (gallery::DataFolder() / name).c_str());
    return;
  }
  gallery::Frame reference;
  ASSERT_TRUE(gallery::ReadPng(gallery::DataFolder() / name, &reference))
      << "no reference frame " << name << " (tools/ui_gallery_refs.sh makes it)";
  const gallery::Difference difference = gallery::Compare(frame, reference, kTolerance);
  ASSERT_TRUE(difference.same_size);
  if (difference.differing > MaxDiffering(frame)) {
    const std::string out = "gallery_out/" + std::to_string(scale);
    gallery::WritePng(frame, out + "_actual.png");
    gallery::WritePng(difference.map, out + "_diff.png");
    ADD_FAILURE() << difference.differing << " pixels differ from " << name << " (at most "
                  << MaxDiffering(frame) << " may); see " << out << "_actual.png and _diff.png "
                  << "under the test's working folder";
  }
}

INSTANTIATE_TEST_SUITE_P(Gallery, GalleryReferenceTest, ::testing::Values(96, 192),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Scale" + std::to_string(info.param * 100 / 96);
                         });

// The comparison rule must see a control that moved by two pixels or went
// missing, even a small one.
TEST_F(GalleryTest, ComparisonCatchesMovedAndMissingControls) {
  CPaintManagerUI& pm = Open(96);
  const gallery::Frame base = gallery::Grab(pm);

  struct Change {
    const char* what;
    void (*apply)(CControlUI* control);
    void (*undo)(CControlUI* control);
    const wchar_t* control;
  } const kChanges[] = {
      {"the switch hidden", [](CControlUI* c) { c->SetVisible(false); },
       [](CControlUI* c) { c->SetVisible(true); }, L"opt_switch"},
      {"the close button hidden", [](CControlUI* c) { c->SetVisible(false); },
       [](CControlUI* c) { c->SetVisible(true); }, L"close"},
      {"the last button moved 2 pixels right",
       [](CControlUI* c) { c->SetPadding(RECT{2, 0, 0, 0}); },
       [](CControlUI* c) { c->SetPadding(RECT{}); }, L"btn_line"},
      {"the badge moved 2 pixels down", [](CControlUI* c) { c->SetFixedXY(SIZE{420, 11}); },
       [](CControlUI* c) { c->SetFixedXY(SIZE{420, 9}); }, L"badge"},
  };
  for (const Change& change : kChanges) {
    CControlUI* control = Find(change.control);
    ASSERT_NE(nullptr, control);
    change.apply(control);
    pm.NeedUpdate();
    pm.PaintDirty();
    const gallery::Difference difference =
        gallery::Compare(gallery::Grab(pm), base, kTolerance);
    EXPECT_GT(difference.differing, MaxDiffering(base)) << change.what;
    change.undo(control);
    pm.NeedUpdate();
    pm.PaintDirty();
    EXPECT_EQ(0, gallery::Compare(gallery::Grab(pm), base, 0).differing)
        << "back after " << change.what;
  }
}

// Input through the window reaches the gallery's controls: hover and a click
// on an option of the group; a tab page shows what it holds.
TEST_F(GalleryTest, WindowInputReachesTheControls) {
  Open(96);
  auto* hard = static_cast<COptionUI*>(Find(L"opt_hard"));
  auto* high = static_cast<COptionUI*>(Find(L"opt_high"));
  ASSERT_TRUE(high->IsSelected());
  const RECT rc = hard->GetPos();
  const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  window_->SendMessage(WM_MOUSEMOVE, 0, at);
  EXPECT_TRUE(hard->GetButtonState() & UISTATE_HOT);
  window_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  window_->SendMessage(WM_LBUTTONUP, 0, at);
  EXPECT_TRUE(hard->IsSelected());
  EXPECT_FALSE(high->IsSelected());

  auto* tabs = static_cast<CTabLayoutUI*>(Find(L"tabs"));
  EXPECT_EQ(1, tabs->GetCurSel());
  EXPECT_TRUE(Find(L"roll")->IsVisible());
  tabs->SelectItem(0);
  EXPECT_FALSE(Find(L"roll")->IsVisible());
}

}  // namespace
