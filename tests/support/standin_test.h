#ifndef TESTS_SUPPORT_STANDIN_TEST_H_
#define TESTS_SUPPORT_STANDIN_TEST_H_

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/http/http_lib.h"
#include "standin_server.h"

// A fixture with one stand-in per test suite, its records cleared before each
// test, and libcurl's test settings (time limits, abort, proxy) restored after.
class StandinTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    libcurlGlobalInit();
    server_ = new StandinServer;
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(server_->Reset()); }
  void TearDown() override {
    libcurlSetTimeoutsForTesting(std::chrono::seconds(0),
                                 std::chrono::milliseconds(0));
    libcurlResumeTransfersForTesting();
    libcurlEnableProxy("");
  }

  static inline StandinServer* server_ = nullptr;
};

#endif  // TESTS_SUPPORT_STANDIN_TEST_H_
