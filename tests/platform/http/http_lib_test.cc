/*
 * Tests the libcurl wrappers libcurlGet, libcurlPost and libcurlDelete against the fixture's test
 * server. The server records each request, and the Token header selects the reply it sends back.
 * The tests cover status and body pass-through, negative curl codes with an emptied response on
 * failure, header-text parsing and refusal, and byte-exact bodies. They also cover the redirect
 * policy, stall and total time limits, aborting, and proxying. SilentServer is a separate
 * raw-socket server that reads requests and never replies, used for the stall limit with shipped
 * settings. The abort and proxy tests restore their process-wide settings before they end.
 */
#include "platform/http/http_lib.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "standin_test.h"

namespace {

const char kVerifyPath[] = "api/zr_supplier/v1/token/verify";
const char kRebootPath[] = "api/zr_supplier/v1/server/reboot";
const char kDeletePath[] = "/api/zr_supplier/v1/server/delete/onfile";

// A loopback server that reads each request whole, body included, and then
// never answers, holding the connection until it is destroyed.
class SilentServer {
 public:
  SilentServer() {
    // SOCK_CLOEXEC keeps the listener from leaking into processes that are started later.
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port stays 0 from the zeroed address, so the kernel picks a free port and getsockname
    // reads it back.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    if (listener_ < 0 ||
        bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(listener_, 8) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      // On failure no thread is started and port_ stays 0.
      ADD_FAILURE() << "no loopback listener";
      return;
    }
    port_ = ntohs(address.sin_port);
    // The thread is started last, once the listener and port are ready.
    thread_ = std::thread([this] { Serve(); });
  }
  ~SilentServer() {
    // Serve checks stop_ every pass, and the 50 ms poll timeout bounds how long join waits.
    stop_ = true;
    if (thread_.joinable())
      thread_.join();
    if (listener_ >= 0)
      close(listener_);
  }

  std::string Url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/silent";
  }
  // Requests read to the end of their body.
  int whole_requests() const { return whole_requests_; }

 private:
  struct Connection {
    int fd;
    std::string bytes;
    bool whole = false;
  };

  void Serve() {
    std::vector<Connection> connections;
    while (!stop_) {
      // The listener is fds[0] and connection k is fds[k+1], so the entries in fds line up with
      // connections[i-1].
      std::vector<pollfd> fds{{listener_, POLLIN, 0}};
      for (const Connection& c : connections)
        fds.push_back({c.fd, POLLIN, 0});
      // A timeout or error just loops back to check stop_ again.
      if (poll(fds.data(), fds.size(), 50) <= 0)
        continue;
      if (fds[0].revents & POLLIN) {
        const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0)
          connections.push_back({fd, {}});
      }
      for (size_t i = 1; i < fds.size(); ++i) {
        if (fds[i].revents == 0)
          continue;
        Connection& c = connections[i - 1];
        char buffer[16384];
        const ssize_t got = read(c.fd, buffer, sizeof(buffer));
        // A closed connection is only marked with -1 here; it is erased after the loop so the
        // indices stay aligned while the loop runs.
        if (got <= 0) {  // the client gave up
          close(c.fd);
          c.fd = -1;
          continue;
        }
        c.bytes.append(buffer, static_cast<size_t>(got));
        // The whole flag counts each connection at most once, even if more bytes arrive later.
        if (!c.whole && IsWhole(c.bytes)) {
          c.whole = true;
          ++whole_requests_;
        }
      }
      std::erase_if(connections, [](const Connection& c) { return c.fd < 0; });
    }
    for (const Connection& c : connections)
      close(c.fd);
  }

  // The header block has ended and the body promised by Content-Length came.
  static bool IsWhole(const std::string& bytes) {
    // The scan starts at each CRLF before the blank line, so the request line itself is never
    // matched. The field name is compared case-insensitively, and stoul skips the space after the
    // colon. For example, with headers ending at offset 100 and Content-Length 10, the request is
    // whole once 114 bytes have arrived.
    const size_t end = bytes.find("\r\n\r\n");
    if (end == std::string::npos)
      return false;
    size_t length = 0;
    const char kField[] = "\r\ncontent-length:";
    for (size_t at = bytes.find("\r\n"); at < end; at = bytes.find("\r\n", at + 2)) {
      if (strncasecmp(bytes.c_str() + at, kField, sizeof(kField) - 1) == 0)
        length = std::stoul(bytes.substr(at + sizeof(kField) - 1));
    }
    // Without Content-Length the length stays 0, so the request is whole as soon as the headers
    // end.
    return bytes.size() >= end + 4 + length;
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  // Atomic because the test thread reads it while Serve increments it.
  std::atomic<int> whole_requests_{0};
  std::thread thread_;
};

class HttpLibTest : public StandinTest {
 protected:
  static std::string Url(const std::string& path) {
    // Paths are appended directly to the base address.
    return server_->BaseAddress() + path;
  }
};

struct StatusCase {
  const char* method;
  const char* path;
  const char* token;
  int status;
  // A null body means the test does not check the reply body.
  const char* body;  // null: not checked
};

// gtest prints a case in failure messages by its method and token only.
void PrintTo(const StatusCase& c, std::ostream* os) {
  *os << c.method << " " << c.token;
}

class HttpLibStatusTest : public HttpLibTest,
                          public testing::WithParamInterface<StatusCase> {};

TEST_P(HttpLibStatusTest, ReturnsTheReplyStatusAndBody) {
  const StatusCase& c = GetParam();
  // The token value selects the reply the server sends, as each case's expected status shows.
  const std::string header = std::string("Token:") + c.token;
  // The response is preset, so the cases that expect an empty body prove it gets overwritten.
  std::string response = "left over from before";
  int status = 0;
  // Any method other than GET or POST is sent with libcurlDelete.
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
      // Characters that are not alphanumeric become underscores, and the index keeps names unique;
      // for example, "no such token" at index 4 becomes GET_no_such_token_4.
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
    // The server ends with this scope, so by the request below its port has no listener.
    StandinServer gone;
    std::string error;
    ASSERT_TRUE(gone.Start(&error)) << error;
    closed_port = gone.port();
  }
  std::string response = "stale";
  const int status = libcurlGet(
      "http://127.0.0.1:" + std::to_string(closed_port) + "/", "", &response,
      "");
  // A transport failure returns the negated curl code and clears the response.
  EXPECT_EQ(status, -CURLE_COULDNT_CONNECT);
  EXPECT_EQ(response, "");

  response = "stale";
  // The ftp scheme is refused as an unsupported protocol, and the response is still cleared.
  EXPECT_EQ(libcurlGet("ftp://127.0.0.1/", "", &response, ""),
            -CURLE_UNSUPPORTED_PROTOCOL);
  EXPECT_EQ(response, "");
}

TEST_F(HttpLibTest, HeaderTextBecomesHeaderLines) {
  std::string response;
  // The text is split at CRLF into header lines, a trailing CRLF is accepted, and the space after
  // a colon is not kept in the value.
  ASSERT_EQ(libcurlGet(Url(kVerifyPath),
                       "Token:ok\r\nX-One:1\r\nX-Empty:\r\nX-Spaced: two words"
                       "\r\n",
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
  // No Expect header is sent.
  RecordHeader(r, "Expect", &found);
  EXPECT_FALSE(found);
}

// A header text with any line that is not exactly one header is refused
// whole: nothing leaves, so no header is smuggled in and none goes missing.
TEST_F(HttpLibTest, MalformedHeaderTextSendsNothing) {
  // Each entry breaks one rule: a lone LF, a lone CR, an embedded NUL, a tab, DEL, a line without
  // a colon, an empty name, a space in a name, or a control character in a name.
  const std::string cases[] = {
      "Token:a\nInjected:1",   // lone LF
      "Token:a\rInjected:1",   // lone CR
      std::string("Token:a\0b", 9),
      "Token:a\tb",
      "Token:a\x7F",
      "X-One:1\r\nno colon",
      ":value",
      "Two words:1",
      "X\x01Y:1",
  };
  for (const std::string& header_text : cases) {
    SCOPED_TRACE(testing::PrintToString(header_text));
    std::string response = "stale";
    EXPECT_EQ(libcurlPost(Url(kRebootPath), header_text, "a=1", &response, ""),
              -CURLE_BAD_FUNCTION_ARGUMENT);
    EXPECT_EQ(response, "");
  }
  // Across all nine refusals the server recorded nothing.
  EXPECT_EQ(server_->Requests().size(), 0u);
}

TEST_F(HttpLibTest, PostAndDeleteSendTheBodyByteForByte) {
  // The body holds CRLF, quotes, percent escapes, non-ASCII bytes and an embedded NUL; sizeof - 1
  // drops only the literal's final NUL and keeps the embedded one.
  static const char kBody[] = "config=[a]\r\nx=\"1,2\"&y=%26+;#\xE4\xB8\xAD\0end";
  const std::string body(kBody, sizeof(kBody) - 1);
  std::string response;
  ASSERT_EQ(libcurlPost(Url(kRebootPath), "Token:ok", body, &response, ""),
            200);
  ASSERT_EQ(libcurlDelete(Url(kDeletePath), "Token:ok", body, &response, ""),
            200);
  // A DELETE with an empty body is sent and recorded with an empty body.
  ASSERT_EQ(libcurlDelete(Url(kDeletePath), "Token:ok", "", &response, ""),
            200);
  const nlohmann::json records = server_->Requests();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]["method"], "POST");
  EXPECT_EQ(RecordBody(records[0]), body);
  EXPECT_EQ(records[1]["method"], "DELETE");
  // The base address ends with a slash, so kDeletePath's leading slash doubles it in the recorded
  // path.
  EXPECT_EQ(records[1]["path"], "/" + std::string(kDeletePath));
  EXPECT_EQ(RecordBody(records[1]), body);
  // A DELETE that carries a body is sent as form-urlencoded.
  EXPECT_EQ(RecordHeader(records[1], "Content-Type"),
            "application/x-www-form-urlencoded");
  EXPECT_EQ(records[2]["method"], "DELETE");
  EXPECT_EQ(RecordBody(records[2]), "");
}

TEST_F(HttpLibTest, PostAndDeleteNeverFollowRedirects) {
  std::string response;
  // The queued scenario makes the next reply a 302. Exactly 2 records show that neither the POST
  // nor the DELETE went on to the target.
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
  // Within the same origin, GET follows the redirect to /__landing and returns that page's body.
  EXPECT_EQ(libcurlGet(Url(kVerifyPath), "Token:ok", &response, ""), 200);
  EXPECT_EQ(response, "landed");
  nlohmann::json records = server_->Requests();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1]["path"], "/__landing");

  // Another host name for the same server: the token must not go there.
  ASSERT_TRUE(server_->Reset());
  // Reset clears the records. localhost reaches the same server but counts as another origin, so
  // GET stops at the 302 with an empty response and only one request is recorded.
  ASSERT_TRUE(server_->QueueScenario(
      "redirect",
      "http://localhost:" + std::to_string(server_->port()) + "/__landing"));
  EXPECT_EQ(libcurlGet(Url(kVerifyPath), "Token:ok", &response, ""), 302);
  EXPECT_EQ(response, "");
  EXPECT_EQ(server_->Requests().size(), 1u);
}

TEST_F(HttpLibTest, StalledTransferIsAbandoned) {
  // Short limits end the hung reply within seconds instead of after the default limit.
  libcurlSetTimeoutsForTesting(std::chrono::seconds(1),
                               std::chrono::milliseconds(20000));
  std::string response = "stale";
  EXPECT_EQ(libcurlGet(Url(kVerifyPath), "Token:hang", &response, ""),
            -CURLE_OPERATION_TIMEDOUT);
  EXPECT_EQ(response, "");
}

// With the shipped limits, a request whose server goes quiet fails about 15 s
// after the last byte moved, whether it sent a body or not: the body sent at
// the start does not keep an upload alive for longer.
TEST(HttpLibStallTest, QuietServerFailsEveryRequestAtTheStallLimit) {
  SilentServer server;
  // The 64 KiB body keeps the upload in progress for part of the transfer.
  const std::string body = "config=" + std::string(64 * 1024, 'x');
  const auto timed = [](auto transfer) {
    const auto start = std::chrono::steady_clock::now();
    const int status = transfer();
    return std::make_pair(status, std::chrono::steady_clock::now() - start);
  };
  // Both requests run at once, so the test waits out the limit once rather than twice.
  auto post = std::async(std::launch::async, [&] {
    return timed([&] {
      std::string response;
      return libcurlPost(server.Url(), "Token:ok", body, &response, "");
    });
  });
  auto get = std::async(std::launch::async, [&] {
    return timed([&] {
      std::string response;
      return libcurlGet(server.Url(), "Token:ok", &response, "");
    });
  });
  for (auto* outcome : {&post, &get}) {
    const auto [status, took] = outcome->get();
    EXPECT_EQ(status, -CURLE_OPERATION_TIMEDOUT);
    // Not before the limit, and well before the ~21 s of a window that still
    // counts the sent body.
    EXPECT_GT(took, std::chrono::seconds(14));
    EXPECT_LT(took, std::chrono::seconds(19));
  }
  // Both requests, the POST's whole body included, reached the server, so each failure comes from
  // the missing reply and not from an upload that never finished.
  EXPECT_EQ(server.whole_requests(), 2) << "both requests reached the server whole";
}

TEST_F(HttpLibTest, TransferThatKeepsTricklingEndsAtTheTotalLimit) {
  libcurlSetTimeoutsForTesting(std::chrono::seconds(2),
                               std::chrono::milliseconds(1500));
  std::string response;
  EXPECT_EQ(libcurlGet(Url(kVerifyPath), "Token:trickle", &response, ""),
            -CURLE_OPERATION_TIMEDOUT);
  // A partial body that arrived before the limit is discarded rather than returned.
  EXPECT_EQ(response, "") << "a cut-off body is not handed out";
}

TEST_F(HttpLibTest, AbortTransfersStopsRunningAndLaterTransfers) {
  // With the default limits a hung transfer would run for 15 s; the abort
  // must end it with its own result instead.
  auto hung = std::async(std::launch::async, [] {
    std::string response;
    return libcurlGet(Url(kVerifyPath), "Token:hang", &response, "");
  });
  // Waiting until the server has recorded the GET makes the abort hit a running transfer, not one
  // that has yet to start.
  while (server_->Requests().empty())
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  libcurlAbortTransfers();
  // The aborted transfer returns kHttpAborted, not a timeout code.
  EXPECT_EQ(hung.get(), kHttpAborted);

  std::string response;
  // After the abort, new transfers return kHttpAborted without sending anything until they are
  // resumed; the resume restores normal behavior for later tests.
  EXPECT_EQ(libcurlPost(Url(kRebootPath), "Token:ok", "", &response, ""),
            kHttpAborted);
  libcurlResumeTransfersForTesting();
  // Only the hung GET was recorded.
  EXPECT_EQ(server_->Requests().size(), 1u) << "the later POST never left";
}

TEST_F(HttpLibTest, ProxyCarriesLaterTransfers) {
  // The stand-in as an HTTP proxy: it sees the absolute address.
  libcurlEnableProxy(server_->BaseAddress());
  std::string response;
  EXPECT_EQ(libcurlGet("http://service.example.invalid/status", "Token:ok",
                       &response, ""),
            404);
  // The proxy is turned off before any assertion, so a failing check cannot leave it on for later
  // tests.
  libcurlEnableProxy("");
  const nlohmann::json records = server_->Requests();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["path"], "http://service.example.invalid/status");
}

}  // namespace
