/*
 * Tests CDelegateCallback identity, copying and calling, both alone and inside a CEventSource.
 * IdentityProbe exposes the two pointers a delegate compares by. The tests show a delegate's
 * object pointer is the address of the delegate it was first built as, and copies carry it over.
 * As a result, copies equal their original while two separately built delegates of one function do
 * not. The source tests check removal by identity and that a false answer stops the calls.
 */
#include "custom_control/DelegateCallback.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ui/delegate.h"

namespace {

// Plain functions give a target with an address, which a lambda target does not supply.
bool AnswerTrue(void*) { return true; }
bool AnswerFalse(void*) { return false; }

// Shows the two pointers a delegate is identified by.
class IdentityProbe : public CDelegateCallback {
 public:
  // Copy-constructing keeps the original's identity, which is what the probe then reads back.
  explicit IdentityProbe(const CDelegateCallback& delegate) : CDelegateCallback(delegate) {}
  void* Object() const { return GetObject(); }
  void* Function() const { return GetFn(); }
};

TEST(DelegateCallbackTest, IdentityComesFromTheDelegateAndWhereItKeepsAPlainFunction) {
  CDelegateCallback plain(&AnswerTrue);
  IdentityProbe plain_identity(plain);
  EXPECT_EQ(static_cast<void*>(&plain), plain_identity.Object());
  EXPECT_NE(nullptr, plain_identity.Function()) << "a plain function target has an address";

  CDelegateCallback lambda([](void*) { return true; });
  IdentityProbe lambda_identity(lambda);
  EXPECT_EQ(static_cast<void*>(&lambda), lambda_identity.Object());
  EXPECT_EQ(nullptr, lambda_identity.Function()) << "only a plain function counts";

  CDelegateCallback empty;
  IdentityProbe empty_identity(empty);
  EXPECT_EQ(nullptr, empty_identity.Object());
  EXPECT_EQ(nullptr, empty_identity.Function());
}

// Which delegates are the same subscription to an event source.
TEST(DelegateCallbackTest, CopiesMatchTheirOriginalOthersDoNot) {
  CDelegateCallback first(&AnswerTrue);
  CDelegateCallback same_function(&AnswerTrue);
  // Each delegate built directly takes its own address as its object pointer, so sharing a
  // function is not enough to match.
  EXPECT_FALSE(first.Equals(same_function)) << "two delegates of one function differ";

  std::unique_ptr<CDelegateBase> copy(first.Copy());
  EXPECT_TRUE(copy->Equals(first));
  EXPECT_TRUE(CDelegateCallback(first).Equals(first));

  CDelegateCallback changed(first);
  // Replacing the function of a copy keeps its identity but changes what it answers, as the two
  // calls after it show.
  changed.SetFunction([](void*) { return false; });
  EXPECT_TRUE(changed.Equals(first)) << "SetFunction keeps the identity";
  EXPECT_TRUE((*copy)(nullptr));
  EXPECT_FALSE(changed(nullptr)) << "but not the behaviour";

  EXPECT_TRUE(CDelegateCallback().Equals(CDelegateCallback())) << "empties are alike";
}

// The copy a source stores goes again with the original, even after the
// original's function was replaced, and only with it.
TEST(DelegateCallbackTest, SourceRemovesTheStoredCopyThroughTheOriginal) {
  std::vector<int> calls;
  CDelegateCallback one([&calls](void*) { calls.push_back(1); return true; });
  CDelegateCallback two([&calls](void*) { calls.push_back(2); return true; });
  CEventSource source;
  source += one;
  source += two;

  // A freshly built delegate has its own address, so it matches neither stored entry.
  source -= CDelegateCallback([](void*) { return true; });
  source(nullptr);
  EXPECT_EQ((std::vector<int>{1, 2}), calls) << "a stranger removes nothing";

  // The function is cleared before removing to show the match uses identity, not the current
  // target.
  one.SetFunction(nullptr);
  source -= one;
  calls.clear();
  source(nullptr);
  EXPECT_EQ((std::vector<int>{2}), calls);
}

TEST(DelegateCallbackTest, InvokePassesTheParameterAndAnswers) {
  int seen = 0;
  CDelegateCallback store([&seen](void* param) {
    seen = *static_cast<int*>(param);
    return true;
  });
  int value = 42;
  EXPECT_TRUE(store(&value));
  EXPECT_EQ(42, seen);

  // A false answer stops the source; an empty delegate never does.
  CEventSource source;
  source += CDelegateCallback();
  source += CDelegateCallback(&AnswerFalse);
  source += store;
  value = 7;
  // The second entry answers false, so the source returns false and store never sees 7. seen keeps
  // 42 from the direct call above.
  EXPECT_FALSE(source(&value));
  EXPECT_EQ(42, seen) << "the delegate after the false answer did not run";
}

}  // namespace
