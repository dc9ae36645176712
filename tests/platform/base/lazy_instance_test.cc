/*
 * Tests LazyInstance, its Leaky form, Singleton and AtExitManager together, since non-leaky
 * instances are deleted by the newest at-exit manager. Tracked counts constructions and
 * destructions in globals that SetUp zeroes, and its slow constructor makes racing threads
 * overlap. Leaving a ShadowingAtExitManager scope runs what was registered under it, so each scope
 * shows one full create-and-destroy cycle.
 */
#include "platform/base/lazy_instance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/at_exit.h"
#include "platform/base/platform_thread.h"

namespace cr_base {
namespace {

// Atomic because several threads may construct at once.
std::atomic<int> g_constructed{0};
std::atomic<int> g_destroyed{0};

class Tracked {
 public:
  Tracked() {
    // Widens the window in which other threads find it being created.
    PlatformThread::Sleep(TimeDelta::FromMilliseconds(20));
    ++g_constructed;
  }
  ~Tracked() { ++g_destroyed; }
  int value = 7;
};

// constinit requires constant initialization, so both holders exist before any dynamic initializer
// and before the first test.
constinit LazyInstance<Tracked> g_tracked;
constinit LazyInstance<Tracked>::Leaky g_leaky;

class LazyInstanceTest : public testing::Test {
 protected:
  void SetUp() override {
    g_constructed = 0;
    g_destroyed = 0;
  }
};

// Eight threads race, yet only one Tracked is built and every thread sees the same pointer.
// Leaving the scope destroys it once and clears IsCreated, and a later Get builds a second one
// that the next scope destroys.
TEST_F(LazyInstanceTest, CreatedOnceAcrossThreadsAndDeletedAtExitThenFreshAgain) {
  {
    ShadowingAtExitManager at_exit;
    std::vector<std::thread> threads;
    std::vector<Tracked*> seen(8);
    for (size_t i = 0; i < seen.size(); ++i)
      threads.emplace_back([&seen, i] { seen[i] = g_tracked.Pointer(); });
    for (std::thread& thread : threads)
      thread.join();
    EXPECT_EQ(g_constructed, 1);
    for (Tracked* pointer : seen)
      EXPECT_EQ(pointer, seen[0]);
    EXPECT_EQ(g_tracked.Get().value, 7);
    EXPECT_TRUE(g_tracked.IsCreated());
  }
  EXPECT_EQ(g_destroyed, 1);
  EXPECT_FALSE(g_tracked.IsCreated());
  {
    ShadowingAtExitManager at_exit;
    g_tracked.Get();
    EXPECT_EQ(g_constructed, 2);
  }
  EXPECT_EQ(g_destroyed, 2);
}

// The leaky instance is never destroyed by the manager and stays created for the rest of the
// process.
TEST_F(LazyInstanceTest, LeakyInstanceOutlivesTheManager) {
  {
    ShadowingAtExitManager at_exit;
    g_leaky.Get();
  }
  EXPECT_TRUE(g_leaky.IsCreated());
  EXPECT_EQ(g_destroyed, 0);
}

// The private constructor and destructor are reachable only through the befriended traits, so
// Singleton alone builds and deletes it.
class OnlyOne {
 public:
  static OnlyOne* GetInstance() { return Singleton<OnlyOne>::get(); }
  std::string name = "one";

 private:
  friend struct DefaultSingletonTraits<OnlyOne>;
  OnlyOne() { ++g_constructed; }
  ~OnlyOne() { ++g_destroyed; }
};

TEST_F(LazyInstanceTest, SingletonFollowsTheSameRules) {
  {
    ShadowingAtExitManager at_exit;
    OnlyOne* first = OnlyOne::GetInstance();
    EXPECT_EQ(OnlyOne::GetInstance(), first);
    EXPECT_EQ(first->name, "one");
    EXPECT_EQ(g_constructed, 1);
  }
  EXPECT_EQ(g_destroyed, 1);
}

// Global because the callbacks receive only a void pointer, which carries the name to record.
std::vector<std::string>* g_calls = nullptr;

void RecordCall(void* name) {
  g_calls->push_back(static_cast<const char*>(name));
}

// Callbacks go to the newest manager and run newest first, so inner runs "second" first. "second"
// registers "from a callback" while running, and it still runs before "first". ProcessCallbacksNow
// on outer then runs "now" and "outer", and the final check shows that leaving outer adds nothing
// more.
TEST(AtExitManagerTest, CallbacksRunNewestFirstOnTheNewestManager) {
  std::vector<std::string> calls;
  g_calls = &calls;
  {
    ShadowingAtExitManager outer;
    AtExitManager::RegisterCallback(&RecordCall, const_cast<char*>("outer"));
    {
      ShadowingAtExitManager inner;
      AtExitManager::RegisterCallback(&RecordCall, const_cast<char*>("first"));
      AtExitManager::RegisterTask([&calls] {
        calls.push_back("second");
        // Registered while running: still runs before the manager ends.
        AtExitManager::RegisterCallback(&RecordCall, const_cast<char*>("from a callback"));
      });
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "from a callback", "first"}));
    AtExitManager::RegisterCallback(&RecordCall, const_cast<char*>("now"));
    AtExitManager::ProcessCallbacksNow();
    EXPECT_EQ(calls.back(), "outer");
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"second", "from a callback", "first", "now", "outer"}));
  g_calls = nullptr;
}

}  // namespace
}  // namespace cr_base
