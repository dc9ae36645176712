/*
 * Tests the wrappers that GetObservable attaches to controls, reached through dynamic_cast as
 * ObservableButton or ObservableRichEdit. Handlers are registered per notification type with
 * OnClick, OnTextChanged or AddNotifyHandler, per event type with AddEventHandler, and for
 * destruction with AddDestroyHandler. The fixture opens a window with two buttons, a rich edit and
 * an edit and drives them with Click and Type. The tests check that a later handler for the same
 * type replaces the earlier one, that notifications still reach other OnNotify subscribers, that
 * an event handler's answer decides whether the control sees the event, and that handlers may
 * remove themselves, their control or their window while running.
 */
#include "custom_control/ObservableControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "custom_control/observable_util.h"
#include "observable_test_util.h"
#include "platform/ui/container_ui.h"

namespace observable_util {
namespace {

constexpr wchar_t kLayout[] = LR"(
  <VerticalLayout inset='10,10,10,10' childpadding='6'>
    <Button name='ok' height='30' text='OK' />
    <Button name='other' height='30' text='Other' />
    <RichEdit name='token' height='24' />
    <Edit name='value' height='24' />
  </VerticalLayout>)";

class ObservableControlTest : public observable_test::ObservableWindowTest {
 protected:
  void SetUp() override {
    ObservableWindowTest::SetUp();
    Open(kLayout);
    ok_ = Find<CButtonUI>(L"ok");
    ASSERT_NE(nullptr, ok_);
    // The cast must succeed: the wrapper of a Button is an ObservableButton.
    observable_ok_ = dynamic_cast<ObservableButton*>(GetObservable(ok_));
    ASSERT_NE(nullptr, observable_ok_);
  }

  CButtonUI* ok_ = nullptr;
  ObservableButton* observable_ok_ = nullptr;
};

TEST_F(ObservableControlTest, ASecondClickHandlerReplacesTheFirst) {
  std::vector<std::string> calls;
  observable_ok_->OnClick([&](TNotifyUI&) { calls.push_back("first"); });
  observable_ok_->OnClick([&](TNotifyUI& msg) {
    EXPECT_EQ(ok_, msg.pSender);
    calls.push_back("second");
  });
  Click(ok_);
  // Only the second handler ran.
  EXPECT_EQ(std::vector<std::string>{"second"}, calls);
  Click(Find(L"other"));
  EXPECT_EQ(std::vector<std::string>{"second"}, calls) << "only its own control's clicks";
}

// The wrapper never stops a notification: subscribers after it see every
// one, handled by the wrapper or not.
TEST_F(ObservableControlTest, NotificationsGoOnToLaterSubscribers) {
  std::vector<std::wstring> later;
  // A second subscriber added straight to the control's OnNotify, apart from the wrapper; it
  // records every notification type it sees.
  ok_->OnNotify += CDelegateCallback([&later](void* param) {
    later.push_back(static_cast<TNotifyUI*>(param)->sType);
    return true;
  });
  int clicks = 0;
  // A handler for another type only, so the first click passes through the wrapper unhandled.
  observable_ok_->AddNotifyHandler(L"selectchanged", [](TNotifyUI&) {});
  Click(ok_);
  observable_ok_->OnClick([&clicks](TNotifyUI&) { ++clicks; });
  Click(ok_);
  EXPECT_EQ(1, clicks);
  // The later subscriber sees both clicks, the unhandled one and the handled one.
  EXPECT_EQ(2, std::count(later.begin(), later.end(), std::wstring(L"click")));
}

// An event handler answering false keeps the event from the control: a
// swallowed press makes no click.
TEST_F(ObservableControlTest, EventHandlerDecidesWhetherTheControlSeesTheEvent) {
  int clicks = 0;
  observable_ok_->OnClick([&clicks](TNotifyUI&) { ++clicks; });
  int presses = 0;
  // Answering false keeps the press from the button, so no click notification follows.
  observable_ok_->AddEventHandler(UIEVENT_BUTTONDOWN, [&presses](TEventUI& event) {
    EXPECT_EQ(UIEVENT_BUTTONDOWN, event.Type);
    ++presses;
    return false;
  });
  Click(ok_);
  EXPECT_EQ(1, presses);
  EXPECT_EQ(0, clicks);

  // A second handler for the same event replaces the swallowing one; answering true lets the press
  // through, so this click counts.
  observable_ok_->AddEventHandler(UIEVENT_BUTTONDOWN, [&presses](TEventUI&) {
    ++presses;
    return true;
  });
  Click(ok_);
  EXPECT_EQ(2, presses);
  EXPECT_EQ(1, clicks);
}

// A handler may drop or replace itself while it runs and still use what it
// holds afterwards.
enum class SelfChange { kRemove, kReplace };

class ObservableSelfChangeTest : public ObservableControlTest,
                                 public testing::WithParamInterface<SelfChange> {};

TEST_P(ObservableSelfChangeTest, HandlerChangingItselfWhileItRuns) {
  std::vector<std::string> calls;
  ObservableButton* observable = observable_ok_;
  const std::string name(64, 'h');  // on the heap: a freed copy would show
  // name is captured by value, so it lives inside the handler that removes or replaces itself
  // during the call.
  observable->OnClick([&calls, observable, name](TNotifyUI&) {
    if (GetParam() == SelfChange::kRemove)
      observable->RemoveNotifyHandler(DUI_MSGTYPE_CLICK);
    else
      observable->OnClick([&calls](TNotifyUI&) { calls.push_back("replacement"); });
    // Reading the captured string after the change; a correct "h" shows the running handler was
    // still alive.
    calls.push_back(name.substr(0, 1));
  });
  Click(ok_);
  Click(ok_);
  // Removed: the second click calls nothing. Replaced: the second click calls only the
  // replacement.
  if (GetParam() == SelfChange::kRemove)
    EXPECT_EQ(std::vector<std::string>{"h"}, calls);
  else
    EXPECT_EQ((std::vector<std::string>{"h", "replacement"}), calls);
}

INSTANTIATE_TEST_SUITE_P(Changes, ObservableSelfChangeTest,
                         testing::Values(SelfChange::kRemove, SelfChange::kReplace),
                         [](const testing::TestParamInfo<SelfChange>& info) {
                           return info.param == SelfChange::kRemove ? "Remove" : "Replace";
                         });

// A click handler that takes its own button out of the tree: the button
// goes once the click is handled, and its wrapper and handlers with it.
TEST_F(ObservableControlTest, HandlerRemovingItsOwnControl) {
  bool destroyed = false;
  const std::string held(64, 'x');
  observable_ok_->AddDestroyHandler([&destroyed] { destroyed = true; });
  // The button is taken out of the root during its own click; held is read afterwards to show the
  // handler's captures are still alive.
  observable_ok_->OnClick([this, held](TNotifyUI&) {
    static_cast<CContainerUI*>(pm().GetRoot())->Remove(ok_);
    EXPECT_EQ(64u, held.size());
  });
  CButtonUI* gone = ok_;
  Click(ok_);
  // The button goes once pending messages are processed, after its click has been handled.
  ui::ProcessPendingMessages();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(nullptr, pm().FindControl(L"ok"));
  // The wrapper is gone from the registry; gone is used only as a key.
  EXPECT_EQ(nullptr, ObservableRegistry::GetInstance()->Find(gone));
}

// Typing into a rich edit or an edit reaches its "textchanged" handler.
TEST_F(ObservableControlTest, TypingCallsTheTextChangedHandler) {
  auto* token = Find<CRichEditUI>(L"token");
  auto* value = Find<CEditUI>(L"value");
  ASSERT_TRUE(token && value);
  std::vector<std::wstring> texts;
  auto* rich = dynamic_cast<ObservableRichEdit*>(GetObservable(token));
  ASSERT_NE(nullptr, rich);
  rich->OnTextChanged([&](TNotifyUI&) { texts.push_back(L"token:" + token->GetText()); });
  GetObservable(value)->AddNotifyHandler(DUI_MSGTYPE_TEXTCHANGED, [&](TNotifyUI&) {
    texts.push_back(L"value:" + value->GetText());
  });

  Click(token);
  Type("ab");
  Click(value);
  Type("7");
  // Setting the text in code also reaches the handler, with the empty text.
  token->SetText(L"");
  EXPECT_EQ((std::vector<std::wstring>{L"token:ab", L"value:7", L"token:"}), texts);
}

// The window's close button closes it from its click handler; the window
// goes away on its own later. Nothing bound may run or be touched after.
class SelfDeletingWindow : public observable_test::LayoutWindow {
 public:
  // deleted points to a flag owned by the test, which outlives the self-deleting window.
  SelfDeletingWindow(std::wstring layout, bool* deleted)
      : LayoutWindow(std::move(layout)), deleted_(deleted) {}
  void OnFinalMessage(HWND hwnd) override {
    LayoutWindow::OnFinalMessage(hwnd);
    *deleted_ = true;
    // After this the window no longer exists; the test may only read the flag.
    delete this;
  }

 private:
  bool* deleted_;
};

TEST_F(ObservableControlTest, WindowClosedFromAHandlerDeletesItselfWithBindingsInPlace) {
  bool deleted = false;
  // Allocated with new because OnFinalMessage frees the window itself.
  auto* window = new SelfDeletingWindow(
      L"<Window size='200,100'><HorizontalLayout><Button name='closebtn' />"
      L"<Edit name='text' /></HorizontalLayout></Window>",
      &deleted);
  ASSERT_NE(nullptr, window->Create(nullptr, L"Closing", 0, 0));
  window->ShowWindow();
  ui::ProcessPendingMessages();
  // One paint gives the controls their positions, which the synthetic click below needs.
  window->GetPaintManager().PaintDirty();

  CControlUI* close = window->GetPaintManager().FindControl(L"closebtn");
  CControlUI* text = window->GetPaintManager().FindControl(L"text");
  int destroyed = 0;
  for (CControlUI* control : {close, text})
    GetObservable(control)->AddDestroyHandler([&destroyed] { ++destroyed; });
  // Must never run: no text change may reach the edit's handler during or after the close.
  GetObservable(text)->AddNotifyHandler(DUI_MSGTYPE_TEXTCHANGED,
                                        [](TNotifyUI&) { ADD_FAILURE() << "after close"; });
  // The click handler closes the window; deletion follows later, outside the handler.
  ASSERT_TRUE(BindClick(&window->GetPaintManager(), L"closebtn", [window] { window->Close(); }));

  const RECT rc = close->GetPos();
  const Uint32 id = SDL_GetWindowID(window->GetSDLWindow());
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.windowID = id;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.state = SDL_PRESSED;
  press.button.clicks = 1;
  // The press lands at the centre of the close button, e.g. a button at 0..100 by 0..30 gets
  // 50,15.
  press.button.x = (rc.left + rc.right) / 2;
  press.button.y = (rc.top + rc.bottom) / 2;
  SDL_Event release = press;
  release.type = SDL_MOUSEBUTTONUP;
  release.button.state = SDL_RELEASED;
  Push(press);
  Push(release);
  // Processed twice so the close requested in the handler also runs through to the final message.
  ui::ProcessPendingMessages();
  ui::ProcessPendingMessages();
  ASSERT_TRUE(deleted);
  // One destroy call each for the close button and the edit.
  EXPECT_EQ(2, destroyed);
  EXPECT_EQ(nullptr, ObservableRegistry::GetInstance()->Find(close));
  EXPECT_EQ(nullptr, ObservableRegistry::GetInstance()->Find(text));
}

}  // namespace
}  // namespace observable_util
