/*
 * Drives CMYRingUI by hand and inside a window. Tick sends the ring a UIEVENT_TIMER carrying a
 * timer id, and Angles collects GetAngle after each tick, so whole angle sequences can be
 * compared. The attribute tests check the exact-case "angle" and "speed" names, which set the step
 * and the interval. The window tests open a layout through KitWindowTest and check that loading
 * the image starts the timer at the interval, which conditions stop it, and when setting the image
 * text keeps or drops the loaded surface.
 */
#include "custom_control/MYRing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit_test_util.h"
#include "platform/ui/container_ui.h"

namespace {

// One tick of the ring's own timer, as the paint manager delivers it.
void Tick(CMYRingUI& ring, UINT id = CMYRingUI::kTimerId) {
  TEventUI event;
  event.Type = UIEVENT_TIMER;
  event.pSender = &ring;
  // The ring turns only for kTimerId; OtherTimersAndEventsLeaveTheAngle checks that another id
  // leaves the angle.
  event.wParam = id;
  ring.DoEvent(event);
}

std::vector<float> Angles(CMYRingUI& ring, int ticks) {
  std::vector<float> angles;
  for (int i = 0; i < ticks; ++i) {
    Tick(ring);
    angles.push_back(ring.GetAngle());
  }
  return angles;
}

TEST(MYRingTest, AnswersToItsOwnNameOnly) {
  CMYRingUI ring;
  EXPECT_STREQ(L"MYRing", ring.GetClass());
  EXPECT_EQ(&ring, ring.GetInterface(L"MYRing"));
  EXPECT_EQ(nullptr, ring.GetInterface(L"myring"));
  // "Label" answers with the ring too, while the lowercase "myring" answers nothing.
  EXPECT_EQ(&ring, ring.GetInterface(L"Label"));
  EXPECT_EQ(0.0f, ring.GetAngle());
  // The defaults: a step of 18 per tick and an interval of 50.
  EXPECT_EQ(18, ring.GetStep());
  EXPECT_EQ(50, ring.GetInterval());
}

// 18, 36, ... 342, 360, then back to 18: 360 is shown once per turn, 0 only
// before the first tick.
TEST(MYRingTest, AngleRunsUpTo360AndStartsAgain) {
  CMYRingUI ring;
  std::vector<float> expected;
  for (int i = 1; i <= 20; ++i)
    expected.push_back(18.0f * i);
  expected.push_back(18.0f);
  expected.push_back(36.0f);
  EXPECT_EQ(expected, Angles(ring, 22));
}

TEST(MYRingTest, NegativeStepTurnsBackwardsAndKeepsDecreasing) {
  CMYRingUI ring;
  // The "angle" attribute sets the step, here -18 per tick.
  ring.SetAttribute(L"angle", L"-18");
  const std::vector<float> angles = Angles(ring, 25);
  EXPECT_EQ(-18.0f, angles.front());
  // 25 ticks of -18 reach -450: a negative angle is never wrapped.
  EXPECT_EQ(-450.0f, angles.back());
}

TEST(MYRingTest, OtherTimersAndEventsLeaveTheAngle) {
  CMYRingUI ring;
  // A tick for another id, then a mouse move carrying the ring's own id; neither may turn the
  // ring.
  Tick(ring, CMYRingUI::kTimerId + 1);
  TEventUI move;
  move.Type = UIEVENT_MOUSEMOVE;
  move.pSender = &ring;
  move.wParam = CMYRingUI::kTimerId;
  ring.DoEvent(move);
  EXPECT_EQ(0.0f, ring.GetAngle());
}

struct RingAttributeCase {
  const wchar_t* name;
  const wchar_t* value;
  int step;
  int interval;
};

class MYRingAttributeTest : public testing::TestWithParam<RingAttributeCase> {};

TEST_P(MYRingAttributeTest, NamesAreCaseSensitive) {
  CMYRingUI ring;
  ring.SetAttribute(GetParam().name, GetParam().value);
  EXPECT_EQ(GetParam().step, ring.GetStep());
  EXPECT_EQ(GetParam().interval, ring.GetInterval());
}

INSTANTIATE_TEST_SUITE_P(
    Names, MYRingAttributeTest,
    testing::Values(RingAttributeCase{L"speed", L"100", 18, 100},
                    RingAttributeCase{L"Speed", L"100", 18, 50},
                    RingAttributeCase{L"angle", L"30", 30, 50},
                    RingAttributeCase{L"ANGLE", L"30", 18, 50},
                    RingAttributeCase{L"angle", L"x", 0, 50},
                    RingAttributeCase{L"speed", L" 75ms", 18, 75}));

// ---- in a window: image loading and the timer ----

class MYRingWindowTest : public kit_test::KitWindowTest {
 protected:
  void OpenRing(const std::wstring& attributes) {
    // The ring sits alone in a 20-pixel strip named "strip", so hiding the strip hides the ring.
    Open(L"<VerticalLayout><VerticalLayout name=\"strip\" height=\"20\">"
         L"<MYRing name=\"ring\" width=\"20\" height=\"20\" " + attributes +
         L" /></VerticalLayout><Control /></VerticalLayout>");
    ring_ = Find<CMYRingUI>(L"ring");
    ASSERT_NE(nullptr, ring_);
  }
  bool TimerRunning(UINT* interval = nullptr) {
    // When interval is given, it receives the interval the timer was set with.
    return pm().HasTimer(ring_, CMYRingUI::kTimerId, interval);
  }

  CMYRingUI* ring_ = nullptr;
};

TEST_F(MYRingWindowTest, LoadingTheImageStartsTheTimerAtTheInterval) {
  OpenRing(L"bkimage=\"ring.svg\" speed=\"100\"");
  // Opening the window does not start the timer; loading the image in EnsureImage does.
  EXPECT_FALSE(TimerRunning());
  ASSERT_TRUE(ring_->EnsureImage());
  ASSERT_NE(nullptr, ring_->GetImage());
  // The SVG is rendered at the ring's 20-pixel width.
  EXPECT_EQ(20, cairo_image_surface_get_width(ring_->GetImage()));
  UINT interval = 0;
  EXPECT_TRUE(TimerRunning(&interval));
  EXPECT_EQ(100u, interval);
  // The ticks arrive through the paint manager and turn the ring.
  EXPECT_TRUE(RunUntil([this] { return ring_->GetAngle() >= 36.0f; }));
}

TEST_F(MYRingWindowTest, AnImageThatCannotBeFoundLeavesItStopped) {
  OpenRing(L"bkimage=\"missing.svg\"");
  EXPECT_FALSE(ring_->EnsureImage());
  EXPECT_EQ(nullptr, ring_->GetImage());
  EXPECT_FALSE(TimerRunning());
  // Becoming visible again does not start the timer while no image is loaded.
  ring_->SetInternVisible(true);
  EXPECT_FALSE(TimerRunning()) << "no image, no timer";
}

TEST_F(MYRingWindowTest, HidingTheStripStopsTheTimerAndShowingRestartsIt) {
  OpenRing(L"bkimage=\"ring.svg\"");
  ASSERT_TRUE(ring_->EnsureImage());
  CControlUI* strip = pm().FindControl(L"strip");
  strip->SetVisible(false);
  EXPECT_FALSE(TimerRunning());
  strip->SetVisible(true);
  EXPECT_TRUE(TimerRunning());
  EXPECT_NE(nullptr, ring_->GetImage()) << "the image stays loaded while hidden";
}

TEST_F(MYRingWindowTest, SameImageTextKeepsTheImageNewTextDropsIt) {
  OpenRing(L"bkimage=\"ring.svg\"");
  ASSERT_TRUE(ring_->EnsureImage());
  cairo_surface_t* image = ring_->GetImage();
  // Setting the same text again keeps the very same surface.
  ring_->SetAttribute(L"bkimage", L"ring.svg");
  EXPECT_EQ(image, ring_->GetImage());
  // New text drops the loaded surface at once and stores the text; the next EnsureImage loads it.
  ring_->SetBkImage(L"file='ring.svg' dest='0,0,10,10'");
  EXPECT_EQ(nullptr, ring_->GetImage());
  EXPECT_EQ(L"file='ring.svg' dest='0,0,10,10'", ring_->GetBkImage());
  EXPECT_TRUE(TimerRunning()) << "a running timer keeps running";
  EXPECT_TRUE(ring_->EnsureImage()) << "the next load reads the new text";
}

TEST_F(MYRingWindowTest, DestroyingTheRingStopsItsTimer) {
  OpenRing(L"bkimage=\"ring.svg\"");
  ASSERT_TRUE(ring_->EnsureImage());
  auto* strip = Find<CContainerUI>(L"strip");
  ASSERT_NE(nullptr, strip);
  // With delayed destroy off, Remove destroys the ring at once; ring_ is then used only as a key
  // for HasTimer.
  strip->SetDelayedDestroy(false);
  strip->Remove(ring_);
  EXPECT_FALSE(pm().HasTimer(ring_, CMYRingUI::kTimerId));
}

}  // namespace
