// Input routing of the paint manager, with messages sent the way a window
// sends them: hover and press states, clicks, disabled containers, focus,
// keys, wheel, cursor, timers, notifications, lookup and option groups.

#include <gtest/gtest.h>

#include <memory>

#include "controls_test_util.h"
#include "core_test_util.h"
#include "platform/base/time.h"
#include "platform/ui/container_ui.h"

namespace {

using core_test::RecorderBoxUI;
using core_test::RecorderUI;

// With a mask of several bits this is true when any one of them is set, so EXPECT_TRUE on a
// combined mask checks only that one bit is set, while EXPECT_FALSE checks that every bit is
// clear.
bool Has(const CControlUI* control, UINT state) {
  return (control->GetButtonState() & state) != 0;
}

// Builds each layout through ControlsTest's helpers. SetUp registers the core_test controls first,
// so layouts that name them can be built.
class InputTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override { core_test::RegisterTestControls(); }

  // Runs the loop for `ms` milliseconds.
  void RunFor(int ms) {
    // Posts a quit that is due after `ms` and then runs the loop, so timers and tasks due before
    // then are run before this returns.
    loop_.PostDelayedTask(FROM_HERE, [this] { loop_.Quit(); },
                          cr_base::TimeDelta::FromMilliseconds(ms));
    loop_.Run();
  }

  // Counts only recorded click notifications whose sender is `from`, so clicks on other controls
  // are ignored.
  size_t Clicks(const CControlUI* from) const {
    size_t count = 0;
    for (const auto& n : recorder_.Of(DUI_MSGTYPE_CLICK))
      count += n.sender == from ? 1 : 0;
    return count;
  }
};

// Hot state goes to the control under the pointer and to its ancestors. Moving between siblings
// keeps the row hot, and a mouse-leave clears the whole chain and the hover pointer.
TEST_F(InputTest, HoverFollowsThePointerThroughTheParentChain) {
  Build(L"<HorizontalLayout name='row' height='40'><TestButton name='a' width='50'/>"
        L"<TestButton name='b' width='50'/></HorizontalLayout>");
  CControlUI* row = Find(L"row");
  CControlUI* a = Find(L"a");
  CControlUI* b = Find(L"b");
  MoveTo(CenterOf(a));
  EXPECT_TRUE(Has(a, UISTATE_HOT));
  EXPECT_TRUE(Has(row, UISTATE_HOT)) << "a container is hot while a child is";
  MoveTo(CenterOf(b));
  EXPECT_FALSE(Has(a, UISTATE_HOT));
  EXPECT_TRUE(Has(b, UISTATE_HOT));
  EXPECT_TRUE(Has(row, UISTATE_HOT));
  EXPECT_EQ(b, pm_.GetHover());
  Send(WM_MOUSELEAVE);
  EXPECT_FALSE(Has(b, UISTATE_HOT));
  EXPECT_FALSE(Has(row, UISTATE_HOT));
  EXPECT_EQ(nullptr, pm_.GetHover());
}

// A press pushes and captures. Dragging out keeps the capture but drops the pushed state, and
// coming back restores it. A click is sent only when the release lands on the pressed control.
TEST_F(InputTest, PressCapturesAndClicksOnlyOnReleaseInside) {
  Build(L"<HorizontalLayout height='40'><TestButton name='a' width='50'/>"
        L"<TestButton name='b' width='50'/></HorizontalLayout>");
  CControlUI* a = Find(L"a");
  CControlUI* b = Find(L"b");
  MoveTo(CenterOf(a));
  Press(CenterOf(a));
  EXPECT_TRUE(Has(a, UISTATE_PUSHED | UISTATE_CAPTURED));
  EXPECT_TRUE(pm_.IsCaptured());
  MoveTo(CenterOf(b));  // dragged out: still captured, no longer pushed
  EXPECT_FALSE(Has(a, UISTATE_PUSHED));
  EXPECT_TRUE(Has(a, UISTATE_CAPTURED));
  EXPECT_FALSE(Has(b, UISTATE_PUSHED));
  MoveTo(CenterOf(a));
  EXPECT_TRUE(Has(a, UISTATE_PUSHED));
  Release(CenterOf(a));
  EXPECT_FALSE(Has(a, UISTATE_PUSHED | UISTATE_CAPTURED));
  EXPECT_FALSE(pm_.IsCaptured());
  EXPECT_EQ(1u, Clicks(a));

  // The press on a is released over b, so neither control gets a click.
  Press(CenterOf(a));
  Release(CenterOf(b));
  EXPECT_EQ(1u, Clicks(a)) << "released elsewhere: no click";
  EXPECT_EQ(0u, Clicks(b));
}

// A press on a plain child also pushes its ClickBox parent. Releasing over a different child that
// is still inside the box counts as one click on the box.
TEST_F(InputTest, APressOnAPlainChildActsOnTheClickableParent) {
  Build(L"<ClickBox name='box' height='40'><Control name='icon' width='20'/>"
        L"<Control name='caption'/></ClickBox>");
  CControlUI* icon = Find(L"icon");
  MoveTo(CenterOf(icon));
  Press(CenterOf(icon));
  EXPECT_TRUE(Has(icon, UISTATE_PUSHED));
  EXPECT_TRUE(Has(Find(L"box"), UISTATE_PUSHED));
  Release(CenterOf(Find(L"caption")));
  EXPECT_EQ(1u, Clicks(Find(L"box"))) << "released inside the box";
}

TEST_F(InputTest, DisabledContainerSwallowsInputForEverythingInside) {
  Build(L"<VerticalLayout><VerticalLayout name='box' height='80'>"
        L"<TestButton name='inner' height='30'/><TestButton name='off' height='30' enabled='false'/>"
        L"</VerticalLayout><TestButton name='outside' height='30'/></VerticalLayout>");
  auto* box = Find<CContainerUI>(L"box");
  CControlUI* inner = Find(L"inner");
  MoveTo(CenterOf(inner));
  ASSERT_TRUE(Has(inner, UISTATE_HOT));

  // Disabling the container reaches the children: IsEnabled turns false, they get the disabled
  // bit, and they lose the hot state they had.
  box->SetEnabled(false);
  EXPECT_FALSE(inner->IsEnabled());
  EXPECT_TRUE(Has(inner, UISTATE_DISABLED));
  EXPECT_FALSE(Has(inner, UISTATE_HOT)) << "nothing inside stays hot";
  Click(inner);
  EXPECT_EQ(0u, Clicks(inner));
  EXPECT_EQ(0u, Clicks(box));
  EXPECT_FALSE(Has(inner, UISTATE_HOT | UISTATE_PUSHED));
  // The pointer sits over a disabled container, so there is no hover at all, not even on the
  // container.
  EXPECT_EQ(nullptr, pm_.GetHover()) << "swallowed, not passed to the container";
  Click(Find(L"outside"));
  EXPECT_EQ(1u, Clicks(Find(L"outside")));

  box->SetEnabled(true);
  Click(inner);
  EXPECT_EQ(1u, Clicks(inner));
  // Enabling the container again must not enable a child that was disabled by its own attribute.
  EXPECT_FALSE(Find(L"off")->IsEnabled()) << "a child's own state survives the container's";
  Click(Find(L"off"));
  EXPECT_EQ(0u, Clicks(Find(L"off")));
}

// Tab from a skips the plain control, the hidden one, the one with keyboard='false' and the
// disabled one, so it lands on b. A second Tab wraps back to a.
TEST_F(InputTest, FocusMovesByClickAndTabAndSkipsWhatCannotTakeIt) {
  Build(L"<VerticalLayout><TestButton name='a' height='20'/><Control name='plain' height='20'/>"
        L"<TestButton name='hidden' height='20' visible='false'/>"
        L"<TestButton name='nokeys' height='20' keyboard='false'/>"
        L"<TestButton name='off' height='20' enabled='false'/><TestButton name='b' height='20'/>"
        L"</VerticalLayout>");
  CControlUI* a = Find(L"a");
  CControlUI* b = Find(L"b");
  Click(a);
  EXPECT_EQ(a, pm_.GetFocus());
  EXPECT_TRUE(a->IsFocused());
  EXPECT_TRUE(Has(a, UISTATE_FOCUSED));
  ASSERT_EQ(1u, recorder_.Of(DUI_MSGTYPE_SETFOCUS).size());

  Key(VK_TAB);
  EXPECT_EQ(b, pm_.GetFocus());
  EXPECT_FALSE(a->IsFocused());
  ASSERT_EQ(1u, recorder_.Of(DUI_MSGTYPE_KILLFOCUS).size());
  EXPECT_EQ(a, recorder_.Of(DUI_MSGTYPE_KILLFOCUS)[0].sender);
  EXPECT_EQ(b, recorder_.Of(DUI_MSGTYPE_SETFOCUS).back().sender);
  Key(VK_TAB);
  EXPECT_EQ(a, pm_.GetFocus()) << "wraps around";

  // Keys go to the focused control: Space acts on it.
  Key(VK_SPACE);
  // Two clicks: one from the earlier Click(a) and one from the Space key on the focused a.
  EXPECT_EQ(1u + 1u, Clicks(a));

  // A press where nothing takes the focus clears it.
  Click(Find(L"plain"));
  // The plain control takes no focus, so pressing it leaves nothing focused.
  EXPECT_EQ(nullptr, pm_.GetFocus());
  EXPECT_FALSE(a->IsFocused());
}

TEST_F(InputTest, WheelGoesToTheControlUnderThePointerAndOnToItsParents) {
  Build(L"<RecorderBox name='list'><Recorder name='item' height='30'/></RecorderBox>");
  auto* list = Find<RecorderBoxUI>(L"list");
  auto* item = Find<RecorderUI>(L"item");
  const POINT pt = CenterOf(item);
  // The cast and shift put -WHEEL_DELTA in the high word of wParam, which is one notch down, and
  // the point goes in lParam.
  Send(WM_MOUSEWHEEL, static_cast<WPARAM>(-WHEEL_DELTA) << 16, MAKELPARAM(pt.x, pt.y));
  EXPECT_EQ(1, item->CountEvents(UIEVENT_SCROLLWHEEL));
  // The one wheel message reaches both the item and its RecorderBox parent, one event each.
  EXPECT_EQ(1, list->CountEvents(UIEVENT_SCROLLWHEEL));
}

TEST_F(InputTest, CursorShapeFollowsTheHoveredControl) {
  Build(L"<VerticalLayout><TestButton name='link' height='30' cursor='hand'/>"
        L"<Control name='plain' height='30'/></VerticalLayout>");
  MoveTo(CenterOf(Find(L"link")));
  // The hovered control's cursor attribute decides the shape; a control without one gets "arrow".
  EXPECT_EQ(L"hand", pm_.GetCursorShape());
  MoveTo(CenterOf(Find(L"plain")));
  EXPECT_EQ(L"arrow", pm_.GetCursorShape());
}

TEST_F(InputTest, TimersTickWithTheirIdUntilKilled) {
  Build(L"<VerticalLayout><Recorder name='r' height='30'/><Recorder name='gone' height='30'/>"
        L"</VerticalLayout>");
  auto* r = Find<RecorderUI>(L"r");
  auto* gone = Find<RecorderUI>(L"gone");
  ASSERT_TRUE(pm_.SetTimer(r, 7, 10));
  ASSERT_TRUE(pm_.SetTimer(gone, 8, 10));
  // The removed control's timer id 8 goes with it, so every tick after this must carry id 7.
  static_cast<CContainerUI*>(pm_.GetRoot())->Remove(gone);  // its timer goes with it
  RunFor(80);
  const int ticks = r->CountEvents(UIEVENT_TIMER);
  // At a 10 ms interval, 80 ms would allow about 8 ticks; asking for only 2 leaves room for a slow
  // loop.
  EXPECT_GE(ticks, 2);
  for (const auto& [type, wparam] : r->events) {
    if (type == UIEVENT_TIMER) {
      EXPECT_EQ(7u, wparam);
    }
  }
  const auto notes = recorder_.Of(DUI_MSGTYPE_TIMER);
  // Each tick gives both a UIEVENT_TIMER to the control and a timer notification, so the two
  // counts match.
  ASSERT_EQ(static_cast<size_t>(ticks), notes.size());
  EXPECT_EQ(7u, notes[0].wparam);

  // A kill succeeds once; the second kill of the same id reports false, and no more ticks come.
  EXPECT_TRUE(pm_.KillTimer(r, 7));
  EXPECT_FALSE(pm_.KillTimer(r, 7));
  RunFor(40);
  EXPECT_EQ(ticks, r->CountEvents(UIEVENT_TIMER));
}

TEST_F(InputTest, NotificationsReachTheSenderFirstThenTheNotifiers) {
  Build(L"<VerticalLayout><TestButton name='a' height='30'/></VerticalLayout>");
  CControlUI* a = Find(L"a");
  std::vector<std::wstring> order;
  class Hook : public CDelegateBase {
   public:
    explicit Hook(std::vector<std::wstring>* order) : CDelegateBase(order, nullptr) {}
    // Copy returns a heap copy, so the OnNotify event can keep the hook after the temporary passed
    // to += is gone.
    CDelegateBase* Copy() const override { return new Hook(*this); }

   protected:
    bool Invoke(void* param) override {
      static_cast<std::vector<std::wstring>*>(GetObject())
          ->push_back(L"sender:" + static_cast<TNotifyUI*>(param)->sType);
      return true;
    }
  };
  a->OnNotify += Hook(&order);
  // Clears earlier notifications so the order and click counts below see only this click.
  recorder_.notifications.clear();
  Click(a);
  ASSERT_FALSE(order.empty());
  // The sender's own OnNotify sees the focus change caused by the press before the click that
  // follows the release.
  EXPECT_EQ(L"sender:setfocus", order.front());
  EXPECT_EQ(L"sender:click", order.back());
  EXPECT_EQ(1u, Clicks(a));

  // An asynchronous one waits for the loop, and is dropped with its sender.
  pm_.SendNotify(a, L"later", 0, 0, true);
  EXPECT_TRUE(recorder_.Of(L"later").empty());
  loop_.RunUntilIdle();
  EXPECT_EQ(1u, recorder_.Of(L"later").size());
  pm_.SendNotify(a, L"later", 0, 0, true);
  // Removing the sender before the loop runs drops its queued notification, so the count stays at
  // 1.
  static_cast<CContainerUI*>(pm_.GetRoot())->Remove(a);
  loop_.RunUntilIdle();
  EXPECT_EQ(1u, recorder_.Of(L"later").size());
}

// A notifier removes the clicked button in the middle of its own click. Afterwards the button is
// not found, focus is cleared, and hover moves to the box that is now under the pointer.
TEST_F(InputTest, AControlMayRemoveItselfFromItsOwnClick) {
  Build(L"<VerticalLayout name='box'><TestButton name='a' height='30'/></VerticalLayout>");
  class RemoveOnClick : public INotifyUI {
   public:
    explicit RemoveOnClick(CContainerUI* box) : box_(box) {}
    void Notify(TNotifyUI& msg) override {
      if (msg.sType == DUI_MSGTYPE_CLICK)
        box_->Remove(msg.pSender);
    }
    CContainerUI* box_;
  } remover(Find<CContainerUI>(L"box"));
  pm_.AddNotifier(&remover);
  Click(Find(L"a"));
  EXPECT_EQ(nullptr, pm_.FindControl(L"a"));
  EXPECT_EQ(nullptr, pm_.GetFocus());
  EXPECT_EQ(Find(L"box"), pm_.GetHover()) << "what is under the pointer now";
  pm_.RemoveNotifier(&remover);
  MoveTo(POINT{5, 5});  // nothing stale is touched (the sanitizer build checks)
}

TEST_F(InputTest, FindControlByNamePointAndClass) {
  Build(L"<VerticalLayout name='root'><Control name='under' height='50'/>"
        L"<Control name='overlay' float='true' pos='0,0,100,20'/>"
        L"<Control name='glass' float='true' pos='0,25,100,45' mouse='false'/>"
        L"<Control name='ghost' float='true' pos='0,0,100,50' visible='false'/></VerticalLayout>");
  // The floating overlay is checked before the control beneath it. Glass has mouse='false', so the
  // point passes through to under. Ghost is invisible and never matches. A point outside the
  // window gives null.
  EXPECT_EQ(Find(L"overlay"), pm_.FindControl(POINT{10, 10})) << "the topmost one";
  EXPECT_EQ(Find(L"under"), pm_.FindControl(POINT{10, 30})) << "mouse='false' lets it through";
  EXPECT_EQ(Find(L"root"), pm_.FindControl(POINT{10, 100}));
  EXPECT_EQ(nullptr, pm_.FindControl(POINT{-1, 10}));
  EXPECT_EQ(nullptr, pm_.FindControl(L"nothing"));
  EXPECT_EQ(Find(L"overlay"),
            pm_.FindSubControlByClass(pm_.GetRoot(), L"ControlUI", 1));
}

TEST_F(InputTest, OptionGroupsKnowTheirMembersWhileTheyLive) {
  Build(L"<VerticalLayout name='box'><Option name='o1' group='g' height='20'/>"
        L"<Option name='o2' group='g' height='20'/></VerticalLayout>");
  EXPECT_EQ(nullptr, pm_.GetOptionGroup(L"none"));
  CStdPtrArray* group = pm_.GetOptionGroup(L"g");
  ASSERT_NE(nullptr, group);
  ASSERT_EQ(2, group->GetSize());
  EXPECT_EQ(Find(L"o1"), group->GetAt(0));
  auto* box = Find<CContainerUI>(L"box");
  // Delayed destroy is turned off before the removals, whose effect on the group is checked right
  // after each Remove without running the loop.
  box->SetDelayedDestroy(false);
  box->Remove(Find(L"o1"));
  ASSERT_EQ(1, pm_.GetOptionGroup(L"g")->GetSize());
  box->Remove(Find(L"o2"));
  // Once its last member is removed, the group can no longer be found at all.
  EXPECT_EQ(nullptr, pm_.GetOptionGroup(L"g")) << "an empty group is no group";
}

}  // namespace
