#include "platform/http/http_lib.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "standin_test.h"

namespace {

const char kVerifyPath[] = "api/zr_supplier/v1/token/verify";
const char kRebootPath[] = "api/zr_supplier/v1/server/reboot";
const char kDeletePath[] = "/api/zr_supplier/v1/server/delete/onfile";

class HttpLibTest : public StandinTest {
 protected:
  static std::string Url(const std::string& path) {
    return server_->BaseAddress() + path;
  }
};

struct StatusCase {
  const char* method;
  const char* path;
  const char* token;
  int status;
  const char* body;  // null: not checked
};

void PrintTo(const StatusCase& c, std::ostream* os) {
  *os << c.method << " " << c.token;
}

class HttpLibStatusTest : public HttpLibTest,
                          public testing::WithParamInterface<StatusCase> {};

TEST_P(HttpLibStatusTest, ReturnsTheReplyStatusAndBody) {
  const StatusCase& c = GetParam();
  const std::string header = std::string("Token:") + c.token;
  std::string response = "left over from before";
  int status = 0;
  if (std::string(c.method) == "GET")
    status = libcurlGet(Url(c.path), header, &response, "");
  else if (std::string(c.method) == "POST")
    status = libcurlPost(Url(c.path), header, "", &response, "");
  else
    status = libcurlDelete(Url(c.path), header, "", &response, "");
  EXPECT_EQ(status, c.status);
  if (c.body) {
    EXPECT_EQ(response, c.body);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, HttpLibStatusTest,
    testing::Values(
        StatusCase{"GET", kVerifyPath, "ok", 200, "{\"result\":\"ok\"}"},
        StatusCase{"POST", kRebootPath, "err403", 403,
                   "{\"error_code\": \"E_FORBIDDEN\", \"error_msg\": "
                   "\"该订单已过期，请续费后再试\"}"},
        StatusCase{"DELETE", kDeletePath, "empty500", 500, ""},
        StatusCase{"GET", kVerifyPath, "garbage", 502,
                   "<html><body>Bad Gateway</body></html>"},
        StatusCase{"GET", kVerifyPath, "no such token", 401, nullptr},
        StatusCase{"POST", "api/unknown", "ok", 404, ""}),
    [](const testing::TestParamInfo<StatusCase>& info) {
      std::string name = std::string(info.param.method) + "_" + info.param.token;
      for (char& c : name) {
        if (!isalnum(static_cast<unsigned char>(c)))
          c = '_';
      }
      return name + "_" + std::to_string(info.index);
    });

TEST_F(HttpLibTest, TransportFailureIsNegativeAndLeavesNoBody) {
  // A port a stand-in listened on until it ended: nothing listens there.
  int closed_port = 0;
  {
    StandinServer gone;
    std::string error;
    ASSERT_TRUE(gone.Start(&error)) << error;
    closed_port = gone.port();
  }
  std::string response = "stale";
  const int status = libcurlGet(
      "http://127.0.0.1:" + std::to_string(closed_port) + "/", "", &response,
      "");
  EXPECT_EQ(status, -CURLE_COULDNT_CONNECT);
  EXPECT_EQ(response, "");

  response = "stale";
  EXPECT_EQ(libcurlGet("ftp://127.0.0.1/", "", &response, ""),
            -CURLE_UNSUPPORTED_PROTOCOL);
  EXPECT_EQ(response, "");
}

TEST_F(HttpLibTest, HeaderTextBecomesHeaderLines) {
  std::string response;
  ASSERT_EQ(libcurlGet(Url(kVerifyPath),
                       "Token:ok\r\nX-One:1\r\nX-Empty:\r\nX-Spaced: two words"
                       "\r\nX-Bad:a\nInjected:1\r\nno colon",
                       &response, ""),
            200);
  const nlohmann::json records = server_->Requests();
  ASSERT_EQ(records.size(), 1u);
  const nlohmann::json& r = records[0];
  bool found = false;
  EXPECT_EQ(RecordHeader(r, "Token"), "ok");
  EXPECT_EQ(RecordHeader(r, "X-One"), "1");
  EXPECT_EQ(RecordHeader(r, "X-Empty", &found), "");
  EXPECT_TRUE(found) << "a header with an empty value is still sent";
  EXPECT_EQ(RecordHeader(r, "X-Spaced"), "two words");
  RecordHeader(r, "X-Bad", &found);
  EXPECT_FALSE(found);
  RecordHeader(r, "Injected", &found);
  EXPECT_FALSE(found) << "a lone LF must not start a header of its own";
  RecordHeader(r, "Expect", &found);
  EXPECT_FALSE(found);
}

TEST_F(HttpLibTest, PostAndDeleteSendTheBodyByteForByte) {
  static const char kBody[] = "config=[a]\r\nx=\"1,2\"&y=%26+;#\xE4\xB8\xAD\0end";
  const std::string body(kBody, sizeof(kBody) - 1);
  std::string response;
  ASSERT_EQ(libcurlPost(Url(kRebootPath), "Token:ok", body, &response, ""),
            200);
  ASSERT_EQ(libcurlDelete(Url(kDeletePath), "Token:ok", body, &response, ""),
            200);
  ASSERT_EQ(libcurlDelete(Url(kDeletePath), "Token:ok", "", &response, ""),
            200);
  const nlohmann::json records = server_->Requests();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]["method"], "POST");
  EXPECT_EQ(RecordBody(records[0]), body);
  EXPECT_EQ(records[1]["method"], "DELETE");
  EXPECT_EQ(records[1]["path"], "/" + std::string(kDeletePath));
  EXPECT_EQ(RecordBody(records[1]), body);
  EXPECT_EQ(RecordHeader(records[1], "Content-Type"),
            "application/x-www-form-urlencoded");
  EXPECT_EQ(records[2]["method"], "DELETE");
  EXPECT_EQ(RecordBody(records[2]), "");
}

TEST_F(HttpLibTest, PostAndDeleteNeverFollowRedirects) {
  std::string response;
  ASSERT_TRUE(server_->QueueScenario("redirect"));
  EXPECT_EQ(libcurlPost(Url(kRebootPath), "Token:ok", "a=1", &response, ""),
            302);
  ASSERT_TRUE(server_->QueueScenario("redirect"));
  EXPECT_EQ(libcurlDelete(Url(kDeletePath), "Token:ok", "", &response, ""),
            302);
  EXPECT_EQ(server_->Requests().size(), 2u) << "no request to the target";
}

TEST_F(HttpLibTest, GetFollowsRedirectsOnlyWithinTheOrigin) {
  std::string response;
  ASSERT_TRUE(server_->QueueScenario("redirect"));
  EXPECT_EQ(libcurlGet(Url(kVerifyPath), "Token:ok", &response, ""), 200);
  EXPECT_EQ(response, "landed");
  nlohmann::json records = server_->Requests();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1]["path"], "/__landing");

  // Another host name for the same server: the token must not go there.
  ASSERT_TRUE(server_->Reset());
  ASSERT_TRUE(server_->QueueScenario(
      "redirect",
      "http://localhost:" + std::to_string(server_->port()) + "/__landing"));
  EXPECT_EQ(libcurlGet(Url(kVerifyPath), "Token:ok", &response, ""), 302);
  EXPECT_EQ(response, "");
  EXPECT_EQ(server_->Requests().size(), 1u);
}

TEST_F(HttpLibTest, StalledTransferIsAbandoned) {
  libcurlSetTimeoutsForTesting(std::chrono::seconds(1),
                               std::chrono::milliseconds(20000));
  std::string response = "stale";
  EXPECT_EQ(libcurlGet(Url(kVerifyPath), "Token:hang", &response, ""),
            -CURLE_OPERATION_TIMEDOUT);
  EXPECT_EQ(response, "");
}

TEST_F(HttpLibTest, TransferThatKeepsTricklingEndsAtTheTotalLimit) {
  libcurlSetTimeoutsForTesting(std::chrono::seconds(2),
                               std::chrono::milliseconds(1500));
  std::string response;
  EXPECT_EQ(libcurlGet(Url(kVerifyPath), "Token:trickle", &response, ""),
            -CURLE_OPERATION_TIMEDOUT);
  EXPECT_EQ(response, "") << "a cut-off body is not handed out";
}

TEST_F(HttpLibTest, AbortTransfersStopsRunningAndLaterTransfers) {
  // With the default limits a hung transfer would run for 15 s; the abort
  // must end it with its own result instead.
  auto hung = std::async(std::launch::async, [] {
    std::string response;
    return libcurlGet(Url(kVerifyPath), "Token:hang", &response, "");
  });
  while (server_->Requests().empty())
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  libcurlAbortTransfers();
  EXPECT_EQ(hung.get(), kHttpAborted);

  std::string response;
  EXPECT_EQ(libcurlPost(Url(kRebootPath), "Token:ok", "", &response, ""),
            kHttpAborted);
  libcurlResumeTransfersForTesting();
  EXPECT_EQ(server_->Requests().size(), 1u) << "the later POST never left";
}

TEST_F(HttpLibTest, ProxyCarriesLaterTransfers) {
  // The stand-in as an HTTP proxy: it sees the absolute address.
  libcurlEnableProxy(server_->BaseAddress());
  std::string response;
  EXPECT_EQ(libcurlGet("http://service.example.invalid/status", "Token:ok",
                       &response, ""),
            404);
  libcurlEnableProxy("");
  const nlohmann::json records = server_->Requests();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["path"], "http://service.example.invalid/status");
}

}  // namespace
