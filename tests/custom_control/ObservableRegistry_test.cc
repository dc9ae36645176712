#include "custom_control/ObservableRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <new>
#include <string>
#include <vector>

#include "custom_control/observable_util.h"
#include "observable_test_util.h"

namespace observable_util {
namespace {

// Room for a button or a label at one address, so a control can be
// destroyed and another made where it was.
struct ControlSlot {
  template <class T>
  T* Make() {
    static_assert(sizeof(T) <= sizeof(bytes));
    return new (bytes) T;
  }
  alignas(std::max_align_t) unsigned char bytes[std::max(sizeof(CButtonUI), sizeof(CLabelUI))];
};

void Notify(CControlUI* control, const wchar_t* type) {
  TNotifyUI msg;
  msg.sType = type;
  msg.pSender = control;
  control->OnNotify(&msg);
}

TEST(ObservableRegistryTest, OneWrapperPerLiveControlAFreshOneAfterIt) {
  ObservableRegistry* registry = ObservableRegistry::GetInstance();
  ControlSlot slot;
  auto* button = slot.Make<CButtonUI>();
  ObservableControl* first = GetObservable(button);
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(first, GetObservable(button));
  EXPECT_EQ(first, registry->Find(button));
  int old_calls = 0;
  first->AddNotifyHandler(L"ping", [&old_calls](TNotifyUI&) { ++old_calls; });
  Notify(button, L"ping");
  EXPECT_EQ(1, old_calls);

  button->~CButtonUI();
  EXPECT_EQ(nullptr, registry->Find(button)) << "forgotten with its control";

  // Another control where the button was: its own wrapper, of its own
  // class, without the old handlers.
  auto* label = slot.Make<CLabelUI>();
  ASSERT_EQ(static_cast<void*>(button), static_cast<void*>(label));
  EXPECT_EQ(nullptr, registry->Find(label));
  ObservableControl* second = GetObservable(label);
  EXPECT_NE(nullptr, dynamic_cast<ObservableLabel*>(second));
  EXPECT_EQ(nullptr, dynamic_cast<ObservableButton*>(second));
  Notify(label, L"ping");
  EXPECT_EQ(1, old_calls);
  label->~CLabelUI();
  EXPECT_EQ(nullptr, registry->Find(label));
}

// The registry's own destroy entry comes first, so destroy handlers see the
// wrapper gone; they run once each, in the order they were added, when the
// window's control tree goes.
class ObservableDestroyTest : public observable_test::ObservableWindowTest {};

TEST_F(ObservableDestroyTest, HandlersRunInOrderWhenTheTreeIsDestroyed) {
  Open(L"<HorizontalLayout><Button name='ok' /><Label name='caption' /></HorizontalLayout>");
  CControlUI* ok = Find(L"ok");
  CControlUI* caption = Find(L"caption");
  std::vector<std::string> ran;
  ObservableControl* observable = GetObservable(ok);
  observable->AddDestroyHandler([&] {
    ran.push_back(ObservableRegistry::GetInstance()->Find(ok) ? "first, wrapper alive"
                                                              : "first");
  });
  observable->AddDestroyHandler([&] { ran.push_back("second"); });
  GetObservable(caption)->AddDestroyHandler([&] { ran.push_back("caption"); });

  window_->Close();
  ui::ProcessPendingMessages();
  EXPECT_TRUE(ran.empty()) << "a closed window keeps its tree until it is destroyed";
  window_.reset();
  EXPECT_EQ((std::vector<std::string>{"first", "second", "caption"}), ran);
  EXPECT_EQ(nullptr, ObservableRegistry::GetInstance()->Find(ok));
  EXPECT_EQ(nullptr, ObservableRegistry::GetInstance()->Find(caption));
}

// A destroy handler asking for the dying control's wrapper gets one, but it
// must not outlive the control: a new control in the same place gets its
// own.
TEST(ObservableRegistryTest, WrapperMadeWhileTheControlDiesGoesWithIt) {
  ObservableRegistry* registry = ObservableRegistry::GetInstance();
  ControlSlot slot;
  auto* button = slot.Make<CButtonUI>();
  bool got_one = false;
  GetObservable(button)->AddDestroyHandler([&] {
    ObservableControl* late = GetObservable(button);
    got_one = late != nullptr;
    if (late)
      late->AddNotifyHandler(L"ping", [](TNotifyUI&) { ADD_FAILURE() << "stale handler"; });
  });
  button->~CButtonUI();
  EXPECT_TRUE(got_one);
  EXPECT_EQ(nullptr, registry->Find(button));

  auto* again = slot.Make<CButtonUI>();
  ObservableControl* fresh = GetObservable(again);
  EXPECT_NE(nullptr, dynamic_cast<ObservableButton*>(fresh));
  Notify(again, L"ping");
  again->~CButtonUI();
}

}  // namespace
}  // namespace observable_util
