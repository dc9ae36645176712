// Delegates and event sources: identity, order, stopping, and changes made
// by delegates while the source runs them.

#include "platform/ui/delegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Tests CEventSource with delegates built from free functions, from an object and a member
// function, and from a function object. Delegates run in the order they were added until one
// returns false, and removal matches a delegate by its object and function. The free functions
// below append their names to g_calls, which the fixture points at its calls_ for each test, so a
// test reads the order of calls back from calls_. The last two tests change or destroy the source
// from inside a running delegate.
std::vector<std::string>* g_calls = nullptr;

bool First(void*) {
  g_calls->push_back("first");
  return true;
}
bool Second(void*) {
  g_calls->push_back("second");
  return true;
}
bool Refuse(void*) {
  g_calls->push_back("refuse");
  return false;
}

// Target for member-function delegates: it counts its calls and keeps the last parameter, so a
// test can tell two objects' delegates apart.
class Counter {
 public:
  bool Count(void* param) {
    ++count;
    last_param = param;
    return true;
  }
  int count = 0;
  void* last_param = nullptr;
};

class EventSourceTest : public testing::Test {
 protected:
  void SetUp() override { g_calls = &calls_; }
  void TearDown() override { g_calls = nullptr; }
  std::vector<std::string> calls_;
};

TEST_F(EventSourceTest, RunsInOrderAndStopsAtTheFirstFalse) {
  CEventSource source;
  EXPECT_FALSE(source);
  source += First;
  source += Refuse;
  source += Second;
  EXPECT_TRUE(source);
  // Refuse returns false, so Second never runs and the call itself returns false.
  EXPECT_FALSE(source(nullptr));
  EXPECT_EQ((std::vector<std::string>{"first", "refuse"}), calls_);

  source -= Refuse;
  calls_.clear();
  EXPECT_TRUE(source(nullptr));
  EXPECT_EQ((std::vector<std::string>{"first", "second"}), calls_);
}

TEST_F(EventSourceTest, RemovalMatchesObjectAndFunctionAndTakesOneCopy) {
  Counter a, b;
  CEventSource source;
  source += MakeDelegate(&a, &Counter::Count);
  source += MakeDelegate(&a, &Counter::Count);
  source += MakeDelegate(&b, &Counter::Count);
  int param = 0;
  source(&param);
  // a was added twice, so one call of the source runs it twice, and b once.
  EXPECT_EQ(2, a.count);
  EXPECT_EQ(1, b.count);
  EXPECT_EQ(&param, a.last_param);

  source -= MakeDelegate(&a, &Counter::Count);  // one of the two copies
  source -= MakeDelegate(&b, &Counter::Count);
  source(nullptr);
  // Removal took one of a's two copies and b's only one, so a goes from 2 to 3 and b stays at 1.
  EXPECT_EQ(3, a.count);
  EXPECT_EQ(1, b.count);
}

// A delegate that runs a function object; its identity is its own address.
class LambdaDelegate : public CDelegateBase {
 public:
  explicit LambdaDelegate(std::function<bool(void*)> fn)
      : CDelegateBase(this, nullptr), fn_(std::move(fn)) {}
  LambdaDelegate(const LambdaDelegate&) = default;
  // Copy is what a source stores; the removal of *self below only matches if the stored copy
  // compares equal to the original.
  CDelegateBase* Copy() const override { return new LambdaDelegate(*this); }

 protected:
  bool Invoke(void* param) override { return fn_(param); }

 private:
  std::function<bool(void*)> fn_;
};

TEST_F(EventSourceTest, ADelegateMayRemoveItselfAndOthersWhileRunning) {
  CEventSource source;
  std::unique_ptr<LambdaDelegate> self;
  self = std::make_unique<LambdaDelegate>([&](void*) {
    calls_.push_back("self");
    source -= *self;
    // Second is removed before its turn in this same call, so it does not run; the First added
    // here runs only from the next call on.
    source -= Second;
    source += First;  // waits for the next call
    return true;
  });
  source += *self;
  source += Second;
  EXPECT_TRUE(source(nullptr));
  EXPECT_EQ((std::vector<std::string>{"self"}), calls_);
  calls_.clear();
  source(nullptr);
  EXPECT_EQ((std::vector<std::string>{"first"}), calls_);
}

TEST_F(EventSourceTest, ADelegateMayDestroyTheSourceWhileRunning) {
  auto source = std::make_unique<CEventSource>();
  *source += LambdaDelegate([&](void*) {
    // Destroys the source in the middle of its own call; raw keeps the address so the call can
    // still be made.
    source.reset();
    return true;
  });
  *source += First;
  CEventSource* raw = source.get();
  EXPECT_TRUE((*raw)(nullptr));
  EXPECT_TRUE(calls_.empty()) << "nothing of a destroyed source runs";
}

}  // namespace
