/*
 * Drives EasyHttpRequest against the local recording server that ServiceTest provides. Each test
 * builds a request with Create, sets headers, params and base addresses, runs it with the
 * fixture's Run, and then checks two things: the Outcome (whether the callback was called,
 * success, body) and what the server recorded (path, body, decoded params, headers). Parameterized
 * cases pin down how params become a query string or a form body. The other tests cover header
 * validation, falling back through base addresses, what gets logged on failure, lifetime after the
 * callback, timeouts while the loop runs, a stopped thread pool, and the default endpoint chosen
 * from the command line.
 */
#include "service/EasyHttpRequest.h"

#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "PublicModel/threads/BelvoThread.h"
#include "platform/base/command_line.h"
#include "log_collector.h"
#include "service/ServiceConfig.h"
#include "service_test_fixture.h"

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// Params in the order they are set, the path and body the server should receive, and the pairs its
// form decoder should read back.
struct EncodingCase {
  const char* name;
  int method;
  Params params;
  std::string path;  // as it reaches the server
  std::string body;
  Params decoded;    // as the server's form decoder reads the pairs
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const EncodingCase& c, std::ostream* os) {
  *os << c.name;
}

class EasyHttpRequestEncodingTest
    : public ServiceTest,
      public testing::WithParamInterface<EncodingCase> {};

TEST_P(EasyHttpRequestEncodingTest, SendsTheParameterText) {
  const EncodingCase& c = GetParam();
  auto request = EasyHttpRequest::Create("probe", c.method);
  // Params are set in case order; "GetInKeyOrder" shows they are sent sorted by key, so b then a
  // becomes a=1&b=2.
  for (const auto& [key, value] : c.params)
    request->SetParam(key, value);
  request->SetBaseAddresses({server_->BaseAddress()});
  Run(request);

  const nlohmann::json records = server_->Requests();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["path"], c.path);
  EXPECT_EQ(RecordBody(records[0]), c.body);
  EXPECT_EQ(RecordParams(records[0]), c.decoded);
}

// Params with empty values are dropped, and a GET with none left has no '?'. POST and DELETE put
// params in the body with spaces unescaped. The characters & ; % + # become %26 %3B %25 %2B %23,
// while = " and , stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, EasyHttpRequestEncodingTest,
    testing::Values(
        EncodingCase{"GetInKeyOrder", EasyHttpRequest::kGet,
                     {{"b", "2"}, {"a", "1"}}, "/probe?a=1&b=2", "",
                     {{"a", "1"}, {"b", "2"}}},
        EncodingCase{"EmptyValueLeftOut", EasyHttpRequest::kGet,
                     {{"a", ""}, {"b", "2"}}, "/probe?b=2", "", {{"b", "2"}}},
        EncodingCase{"GetWithoutParamsHasNoQuestionMark", EasyHttpRequest::kGet,
                     {{"a", ""}}, "/probe", "", {}},
        EncodingCase{"PostBody", EasyHttpRequest::kPost,
                     {{"b", "2"}, {"a", "1"}}, "/probe", "a=1&b=2",
                     {{"a", "1"}, {"b", "2"}}},
        EncodingCase{"DeleteBody", EasyHttpRequest::kDelete, {{"x", "y z"}},
                     "/probe", "x=y z", {{"x", "y z"}}},
        EncodingCase{"FormSpecialCharactersEscaped", EasyHttpRequest::kPost,
                     {{"k&;", "%+#=\"a,b\""}}, "/probe",
                     "k%26%3B=%25%2B%23=\"a,b\"", {{"k&;", "%+#=\"a,b\""}}},
        EncodingCase{"QueryEscapedToo", EasyHttpRequest::kGet,
                     {{"q", "1+1&2#3"}}, "/probe?q=1%2B1%262%233", "",
                     {{"q", "1+1&2#3"}}}),
    [](const testing::TestParamInfo<EncodingCase>& info) {
      // The case name becomes the test's name suffix.
      return std::string(info.param.name);
    });

using EasyHttpRequestTest = ServiceTest;

const char kVerifyPath[] = "api/zr_supplier/v1/token/verify";

// "Token" is set twice and the later value "ok" wins; headers go out sorted by name, and an
// empty-valued header is still sent, unlike an empty param.
TEST_F(EasyHttpRequestTest, HeadersGoOutInKeyOrderWithOverwrites) {
  auto request = EasyHttpRequest::Create(kVerifyPath, EasyHttpRequest::kGet);
  request->SetHeader("Token", "x");
  request->SetHeader("B-Empty", "");
  request->SetHeader("A-First", "1");
  request->SetHeader("Token", "ok");
  request->SetBaseAddresses({server_->BaseAddress()});
  EXPECT_TRUE(Run(request).success);

  const nlohmann::json records = server_->Requests();
  ASSERT_EQ(records.size(), 1u);
  std::vector<std::string> ours;
  for (const auto& pair : records[0]["headers"]) {
    const std::string name = pair[0];
    // Only these three names are kept, because the client adds headers of its own.
    if (name == "A-First" || name == "B-Empty" || name == "Token")
      ours.push_back(name + ":" + pair[1].get<std::string>());
  }
  EXPECT_EQ(ours, (std::vector<std::string>{"A-First:1", "B-Empty:", "Token:ok"}));
}

// A header that cannot stay one line fails the request on this side: the
// callback hears of it and nothing reaches the server.
TEST_F(EasyHttpRequestTest, HeaderThatIsNotOneLineSendsNothing) {
  // Each case has CR or LF, a NUL, an escape byte, a space in the name, or an empty name; every
  // one must call back with failure and an empty body, and the server must record none of the
  // eight.
  const std::pair<std::string, std::string> cases[] = {
      {"Token", "abc\r\nX-Injected: yes"},
      {"Token", "abc\nX-Injected: yes"},
      {"Token", "abc\r"},
      {"Token", std::string("ab\0c", 4)},
      {"Token", "ab\x1B[0m"},
      {"To ken", "ok"},
      {"Token\r\nX-Injected", "yes"},
      {"", "ok"},
  };
  for (const auto& [name, value] : cases) {
    SCOPED_TRACE(testing::PrintToString(name + ":" + value));
    auto request = EasyHttpRequest::Create(kVerifyPath, EasyHttpRequest::kPost);
    // A valid header and a param sent alongside the bad one show that a single bad header stops
    // the whole request.
    request->SetHeader("A-Fine", "1");
    request->SetHeader(name, value);
    request->SetParam("config", "x");
    request->SetBaseAddresses({server_->BaseAddress()});
    const Outcome outcome = Run(request);
    EXPECT_TRUE(outcome.called);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.body, "");
  }
  EXPECT_EQ(server_->Requests().size(), 0u);
}

TEST_F(EasyHttpRequestTest, FallsBackToTheNextBaseAddress) {
  auto request = EasyHttpRequest::Create(kVerifyPath, EasyHttpRequest::kGet);
  request->SetHeader("Token", "ok");
  // The first address gets 404 at /missing/...; the request moves on to the second and succeeds
  // there, and both attempts are recorded in order.
  request->SetBaseAddresses(
      {server_->BaseAddress() + "missing/", server_->BaseAddress()});
  const Outcome outcome = Run(request);
  EXPECT_TRUE(outcome.called);
  EXPECT_TRUE(outcome.success);
  EXPECT_EQ(outcome.body, "{\"result\":\"ok\"}");

  const nlohmann::json records = server_->Requests();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["path"], "/missing/" + std::string(kVerifyPath));
  EXPECT_EQ(records[1]["path"], "/" + std::string(kVerifyPath));
}

TEST_F(EasyHttpRequestTest, FailuresReachTheCallbackWithTheBody) {
  auto request = EasyHttpRequest::Create(kVerifyPath, EasyHttpRequest::kGet);
  // Token "err403" makes the server refuse; the failed callback still gets the reply body, which
  // holds E_FORBIDDEN.
  request->SetHeader("Token", "err403");
  request->SetBaseAddresses({server_->BaseAddress()});
  Outcome outcome = Run(request);
  EXPECT_TRUE(outcome.called);
  EXPECT_FALSE(outcome.success);
  EXPECT_NE(outcome.body.find("E_FORBIDDEN"), std::string::npos);

  // An unknown method kind sends nothing and fails.
  request = EasyHttpRequest::Create(kVerifyPath, 2);
  request->SetBaseAddresses({server_->BaseAddress()});
  outcome = Run(request);
  EXPECT_TRUE(outcome.called);
  EXPECT_FALSE(outcome.success);
  // The count is still 1, from the err403 request, so nothing was sent for kind 2.
  EXPECT_EQ(server_->Requests().size(), 1u);
}

TEST_F(EasyHttpRequestTest, EachFailedReplyIsLoggedWithoutTokenOrBody) {
  test_support::LogCollector log;
  const std::string path = "api/zr_supplier/v1/server/config/update";
  auto request = EasyHttpRequest::Create(path, EasyHttpRequest::kPost);
  request->SetHeader("Token", "secret-token");
  request->SetParam("config", "secret-settings");
  // The first address answers 404, the second 403.
  request->SetBaseAddresses({server_->BaseAddress() + "missing/", server_->BaseAddress()});
  // This request carries no err403 token, so the scenario is queued on the server instead; the
  // test then expects the second address to answer 403.
  ASSERT_TRUE(server_->QueueScenario("err403"));
  EXPECT_FALSE(Run(request).success);

  // One log line per failed reply, 404 and then 403, each naming the method and path; no line may
  // contain the token, the param value or the reply body.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].find("POST " + path + ", status 404"), std::string::npos)
      << log.lines()[0];
  EXPECT_NE(log.lines()[1].find("POST " + path + ", status 403"), std::string::npos)
      << log.lines()[1];
  for (const std::string& line : log.lines()) {
    EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    EXPECT_EQ(line.find("E_FORBIDDEN"), std::string::npos) << line;
  }

  // Nothing is logged for a success.
  request = EasyHttpRequest::Create(kVerifyPath, EasyHttpRequest::kGet);
  request->SetHeader("Token", "ok");
  request->SetBaseAddresses({server_->BaseAddress()});
  EXPECT_TRUE(Run(request).success);
  // Still two lines after the successful request.
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(EasyHttpRequestTest, DroppedRequestCallsBackAndIsThenFreed) {
  auto request = EasyHttpRequest::Create(kVerifyPath, EasyHttpRequest::kGet);
  request->SetHeader("Token", "ok");
  request->SetBaseAddresses({server_->BaseAddress()});
  // Watches the request without keeping it alive; once Run drops the last reference held here, the
  // request must be freed after the pool thread lets go of it.
  std::weak_ptr<EasyHttpRequest> watch = request;
  EXPECT_TRUE(Run(std::move(request)).called);
  // The pool thread may still be letting go of its task.
  for (int i = 0; i < 500 && !watch.expired(); ++i) {
    loop_.RunUntilIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(watch.expired());
}

TEST_F(EasyHttpRequestTest, ReplyThatNeverComesFailsWhileTheLoopRuns) {
  // Short libcurl timeouts so the "hang" reply fails within a few seconds rather than waiting for
  // the defaults.
  libcurlSetTimeoutsForTesting(std::chrono::seconds(1),
                               std::chrono::milliseconds(3000));
  int ticks = 0;
  // Reposts itself every 20 ms; at least 10 ticks (about 200 ms) while the request is pending show
  // that Run keeps the loop running instead of blocking it.
  std::function<void()> tick = [&] {
    ++ticks;
    loop_.PostDelayedTask(FROM_HERE, tick,
                          cr_base::TimeDelta::FromMilliseconds(20));
  };
  loop_.PostTask(FROM_HERE, tick);

  auto request = EasyHttpRequest::Create(kVerifyPath, EasyHttpRequest::kGet);
  request->SetHeader("Token", "hang");
  request->SetBaseAddresses({server_->BaseAddress()});
  const Outcome outcome = Run(request);
  EXPECT_TRUE(outcome.called);
  EXPECT_FALSE(outcome.success);
  EXPECT_EQ(outcome.body, "");
  EXPECT_GE(ticks, 10) << "the test thread's loop went on while it waited";
}

TEST(EasyHttpRequestShutdownTest, RefusedByAStoppedPoolStillCallsBack) {
  // The threadsafe style re-runs the test binary for the child, so shutting down the pool there
  // leaves the parent's pool running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // In a child process: stopping the process-wide pool is for good.
  EXPECT_EXIT(
      {
        cr_base::MessageLoop loop;
        BelvoThread::ShutdownBlockingPool();
        int calls = 0;
        bool success = true;
        EasyHttpRequest::Create("probe", EasyHttpRequest::kGet)
            ->DoRequestAsync([&](bool ok, std::string*) {
              // Exits 0 only when the callback ran exactly once and reported failure.
              ++calls;
              success = ok;
            });
        loop.RunUntilIdle();
        exit(calls == 1 && !success ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// What a proxy sees of a request to `endpoint` + "probe": a GET of the whole
// address for http, a tunnel to the host for https.
std::pair<std::string, std::string> AsSeenByProxy(const std::string& endpoint) {
  // An http endpoint appears to the proxy as a GET of the full address plus "probe". For https,
  // only the host is kept and ":443" is added when it has no port, giving the CONNECT target.
  const std::string https = "https://";
  if (endpoint.rfind(https, 0) != 0)
    return {"GET", endpoint + "probe"};
  std::string host = endpoint.substr(https.size());
  host = host.substr(0, host.find('/'));
  if (host.find(':') == std::string::npos)
    host += ":443";
  return {"CONNECT", host};
}

// For each argv, the server is reset, the command line is rebuilt, and the server is set as proxy
// so its record shows where the request was meant to go; the request itself is expected to fail.
TEST_F(EasyHttpRequestTest, DefaultBaseAddressFollowsTheTestSwitch) {
  const struct {
    std::vector<std::string> argv;
    const char* endpoint;
  } cases[] = {{{"panel"}, kProductionEndpoint},
               {{"panel", "--enable-test-environment"}, kTestEndpoint}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.endpoint);
    ASSERT_TRUE(server_->Reset());
    cr_base::CommandLine::Reset();
    std::vector<const char*> argv;
    for (const std::string& item : c.argv)
      argv.push_back(item.c_str());
    cr_base::CommandLine::Init(static_cast<int>(argv.size()), argv.data());
    // The stand-in as the proxy shows where the request was meant to go.
    libcurlEnableProxy(server_->BaseAddress());
    EXPECT_FALSE(Run(EasyHttpRequest::Create("probe", EasyHttpRequest::kGet))
                     .success);
    // Turns the proxy off before the next case and before the records are read.
    libcurlEnableProxy("");
    const nlohmann::json records = server_->Requests();
    ASSERT_EQ(records.size(), 1u);
    const auto [method, path] = AsSeenByProxy(c.endpoint);
    EXPECT_EQ(records[0]["method"], method);
    EXPECT_EQ(records[0]["path"], path);
  }
  // Resets the command line so later tests do not see the last case's switch.
  cr_base::CommandLine::Reset();
}

}  // namespace
