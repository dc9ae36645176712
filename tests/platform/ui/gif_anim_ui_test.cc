/*
 * Tests of the GifAnim control, built from a small layout that draws its images from the gallery
 * folder. They check that the frame count comes from the spinner strip, from a single SVG, or from
 * the frames attribute, and that a 20 ms timer steps the frames. They also check that stopping
 * rewinds the animation and that a hidden or autoplay="false" control stays put. SetUp sets the
 * resource path before Build so the images load, and TearDown clears it again.
 */
#include "platform/ui/gif_anim_ui.h"

#include <gtest/gtest.h>

#include "controls_test_util.h"

namespace {

using controls_test::ControlsTest;

// The gallery's spinner strip: four 16 x 16 frames, the dot at the top of
// the first frame (pixel (8, 1)) and elsewhere in the others.
class GifAnimTest : public ControlsTest {
 protected:
  void SetUp() override {
    CPaintManagerUI::SetResourcePath(std::string(OXBROOK_UI_TEST_DATA) + "/gallery");
    Build(LR"(
      <HorizontalLayout inset="10,10,10,10" childpadding="10" childvalign="top">
        <GifAnim name="strip" width="16" height="16" bkimage="spinner.png" interval="20" />
        <GifAnim name="still" width="32" height="32" bkimage="file='logo.svg'" />
        <GifAnim name="idle" width="16" height="16" bkimage="spinner.png" autoplay="false" frames="2" />
      </HorizontalLayout>)");
    strip_ = Find<CGifAnimUI>(L"strip");
  }
  void TearDown() override { CPaintManagerUI::SetResourcePath(""); }

  CGifAnimUI* strip_ = nullptr;
};

TEST_F(GifAnimTest, FramesComeFromTheStripOrTheAttribute) {
  EXPECT_EQ(4, strip_->GetFrameCount());
  EXPECT_EQ(1, Find<CGifAnimUI>(L"still")->GetFrameCount());
  EXPECT_EQ(2, Find<CGifAnimUI>(L"idle")->GetFrameCount());
}

TEST_F(GifAnimTest, TimerStepsThroughTheFrames) {
  ASSERT_TRUE(strip_->IsPlaying());
  const int x = strip_->GetPos().left + 8, y = strip_->GetPos().top + 1;
  EXPECT_GT(Pixel(x, y) >> 24, 0xC0u) << "the first frame's dot";
  // At 20 ms a frame, waiting for frame 3, the last of four, lands on the frame without the dot at
  // (8, 1).
  ASSERT_TRUE(RunUntil([this] { return strip_->GetCurrentFrame() == 3; }));
  EXPECT_EQ(0u, Pixel(x, y)) << "no dot at the top of the last frame";

  strip_->StopGif();
  EXPECT_EQ(0, strip_->GetCurrentFrame());
  RunFor(50);
  EXPECT_EQ(0, strip_->GetCurrentFrame());
}

TEST_F(GifAnimTest, HiddenOrStillOrIdleAnimationsDoNotStep) {
  strip_->SetVisible(false);
  RunFor(50);
  EXPECT_EQ(0, strip_->GetCurrentFrame());
  EXPECT_EQ(0, Find<CGifAnimUI>(L"idle")->GetCurrentFrame());
  strip_->SetVisible(true);
  // 30 ms at a 20 ms interval leaves room for one step, so frame 1 shows that the animation did
  // not advance while it was hidden.
  RunFor(30);
  EXPECT_EQ(1, strip_->GetCurrentFrame()) << "goes on when shown again";
}

}  // namespace
