#ifndef TESTS_SERVICE_SERVICE_TEST_FIXTURE_H_
#define TESTS_SERVICE_SERVICE_TEST_FIXTURE_H_

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/location.h"
#include "platform/base/message_loop.h"
#include "platform/base/time.h"
#include "service/EasyHttpRequest.h"
#include "standin_test.h"

// A message loop on the test thread, as on the UI thread, next to the
// stand-in of the hosting service.
class ServiceTest : public StandinTest {
 protected:
  struct Outcome {
    bool called = false;
    bool success = false;
    std::string body;
  };

  // Starts `request`, lets go of it as a window does, and runs the loop until
  // the callback came (or a minute passed).
  Outcome Run(std::shared_ptr<EasyHttpRequest> request) {
    // Shared, so a callback later than the minute has something to write to.
    auto outcome = std::make_shared<Outcome>();
    request->DoRequestAsync([this, outcome](bool success, std::string* body) {
      *outcome = {true, success, *body};
      loop_.Quit();
    });
    request.reset();
    loop_.PostDelayedTask(FROM_HERE, [this] { loop_.Quit(); },
                          cr_base::TimeDelta::FromSeconds(60));
    loop_.Run();
    return *outcome;
  }

  cr_base::MessageLoop loop_;
};

#endif  // TESTS_SERVICE_SERVICE_TEST_FIXTURE_H_
