/*
 * Checks the process-wide resource table, keyed by type and name. A lookup returns the memory that
 * was registered and its length, registering the same key again replaces the earlier entry, and
 * registering and finding can run from several threads at once.
 */
#include "platform/os/resource_table.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(ResourceTableTest, FindsWhatWasRegisteredByTypeAndName) {
  static const char kLayout[] = "<Window/>";
  static const char kOther[] = "other";
  // Subtracting one leaves out the terminating NUL, so the registered size counts only the visible
  // characters.
  os::RegisterResource("ZIPRES", "IDR_TEST_A", kLayout, sizeof(kLayout) - 1);
  os::RegisterResource("OTHER", "IDR_TEST_A", kOther, sizeof(kOther) - 1);

  auto found = os::FindResource("ZIPRES", "IDR_TEST_A");
  ASSERT_TRUE(found);
  // The pointers are compared, so the table must hand back the registered memory itself rather
  // than a copy of it.
  EXPECT_EQ(found->data(), reinterpret_cast<const uint8_t*>(kLayout));
  EXPECT_EQ(found->size(), sizeof(kLayout) - 1);
  EXPECT_EQ(os::FindResource("OTHER", "IDR_TEST_A")->size(), sizeof(kOther) - 1);

  EXPECT_FALSE(os::FindResource("ZIPRES", "IDR_TEST_MISSING"));
  // The type is matched with its case, so "zipres" does not find "ZIPRES".
  EXPECT_FALSE(os::FindResource("zipres", "IDR_TEST_A"));
}

TEST(ResourceTableTest, RegisteringAgainReplaces) {
  static const char kOld[] = "old";
  static const char kNew[] = "newer";
  os::RegisterResource("T", "IDR_TEST_REPLACE", kOld, 3);
  os::RegisterResource("T", "IDR_TEST_REPLACE", kNew, 5);
  auto found = os::FindResource("T", "IDR_TEST_REPLACE");
  ASSERT_TRUE(found);
  EXPECT_EQ(std::string(found->begin(), found->end()), "newer");
}

TEST(ResourceTableTest, ConcurrentRegistrationAndLookup) {
  static const char kData[] = "0123456789";
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 500; ++i) {
        // Each thread and iteration makes its own name, giving 2000 distinct keys. Sizes cycle
        // through 0 to 9, so every lookup can be checked against the size just registered.
        const std::string name = "IDR_" + std::to_string(t) + "_" + std::to_string(i);
        os::RegisterResource("CONCURRENT", name, kData, i % 10);
        auto found = os::FindResource("CONCURRENT", name);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->size(), static_cast<size_t>(i % 10));
      }
    });
  }
  for (auto& thread : threads)
    thread.join();
}

}  // namespace
