#include "service/ServerApi.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/base/strings/sys_string_conversions.h"
#include "service_test_fixture.h"

namespace {

// What FailureMessage returns when a body gives no usable message; several expected values below
// use it.
const std::wstring kFallback = L"服务器连接失败，请稍后再试";

// Concatenates `piece` `times` times; zero or a negative count gives an empty string.
std::wstring Repeated(const std::wstring& piece, int times) {
  std::wstring text;
  for (int i = 0; i < times; ++i)
    text += piece;
  return text;
}

using ServerApiTest = ServiceTest;

// One request builder plus the method, path and body the server should record; `name` becomes the
// test's suffix.
struct OperationCase {
  const char* name;
  std::function<std::shared_ptr<EasyHttpRequest>(const std::string& base)> make;
  const char* method;
  const char* path;
  std::string body;
};

// Lets gtest print a case by its name; the std::function member has no printable form.
void PrintTo(const OperationCase& c, std::ostream* os) {
  *os << c.name;
}

class ServerApiOperationTest
    : public ServiceTest,
      public testing::WithParamInterface<OperationCase> {};

// Exactly one recorded request is required, so a retried or duplicated send fails the test.
TEST_P(ServerApiOperationTest, SendsMethodPathTokenAndBody) {
  const OperationCase& c = GetParam();
  EXPECT_TRUE(Run(c.make(server_->BaseAddress())).success);

  const nlohmann::json records = server_->Requests();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["method"], c.method);
  EXPECT_EQ(records[0]["path"], c.path);
  EXPECT_EQ(RecordHeader(records[0], "Token"), "ok");
  EXPECT_EQ(RecordBody(records[0]), c.body);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ServerApiOperationTest,
    testing::Values(
        OperationCase{"VerifyToken",
                      [](const std::string& base) {
                        return ServerApi::VerifyToken(L"ok", base);
                      },
                      "GET", "/api/zr_supplier/v1/token/verify", ""},
        OperationCase{"UpdateConfig",
                      [](const std::string& base) {
                        return ServerApi::UpdateConfig(L"ok", L"[S]\r\nA=(B=1)",
                                                       base);
                      },
                      "POST", "/api/zr_supplier/v1/server/config/update",
                      "config=[S]\r\nA=(B=1)"},
        OperationCase{"UpdateConfigEmptyText",
                      [](const std::string& base) {
                        // Empty settings text gives an empty body, not "config=" with nothing
                        // after it.
                        return ServerApi::UpdateConfig(L"ok", L"", base);
                      },
                      "POST", "/api/zr_supplier/v1/server/config/update", ""},
        OperationCase{"RebootServer",
                      [](const std::string& base) {
                        return ServerApi::RebootServer(L"ok", base);
                      },
                      "POST", "/api/zr_supplier/v1/server/reboot", ""},
        OperationCase{"CleanRemoteFiles",
                      [](const std::string& base) {
                        return ServerApi::CleanRemoteFiles(L"ok", base);
                      },
                      // The base's "/" and the path's own make two.
                      "DELETE", "//api/zr_supplier/v1/server/delete/onfile",
                      ""}),
    [](const testing::TestParamInfo<OperationCase>& info) {
      // The suffix must be unique and use only characters gtest accepts in test names.
      return std::string(info.param.name);
    });

TEST_F(ServerApiTest, TokenGoesOutAsTypedInUtf8) {
  Run(ServerApi::RebootServer(L"令牌-x", server_->BaseAddress()));
  const nlohmann::json records = server_->Requests();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(RecordHeader(records[0], "Token"), "令牌-x");
}

// The text holds &, +, ;, %, #, quotes, CRLF and non-ASCII. Each would break a form field if sent
// unescaped.
TEST_F(ServerApiTest, SettingsTextArrivesExactlyThroughAFormDecoder) {
  const std::wstring text =
      L"[/Script/Pal.PalGameWorldSettings]\r\n"
      L"OptionSettings=(ServerName=\"A&B + C; 100% #1\",ServerDescription="
      L"\"a=b, 'c'\",AdminPassword=\"p%26q+r\",Tag=\"帕鲁 服务器\")";
  EXPECT_TRUE(Run(ServerApi::UpdateConfig(L"ok", text, server_->BaseAddress()))
                  .success);
  const nlohmann::json records = server_->Requests();
  ASSERT_EQ(records.size(), 1u);
  using Params = std::vector<std::pair<std::string, std::string>>;
  // A single pair equal to the UTF-8 text shows that no & or = in the text split it into more
  // fields.
  EXPECT_EQ(RecordParams(records[0]),
            (Params{{"config", cr_base::SysWideToUTF8(text)}}));
}

// Binary mode keeps the CRLF line ends that the byte-for-byte comparison below relies on.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST_F(ServerApiTest, PresetsGoOutByteForByte) {
  for (const char* name : {"PalWorldSettings1.ini", "PalWorldSettings2.ini",
                           "PalWorldSettings3.ini"}) {
    const auto preset =
        std::filesystem::path(OXBROOK_SOURCE_DIR) / "src/skin" / name;
    SCOPED_TRACE(preset);
    const std::string file = ReadFile(preset);
    // rfind at position 0 is a prefix test. It makes sure each preset starts with the
    // CRLF-terminated section header, so line ends are really exercised.
    ASSERT_EQ(file.rfind("[/Script/Pal.PalGameWorldSettings]\r\n", 0), 0u);
    // Clears the previous preset's record so the size check below applies to this preset alone.
    ASSERT_TRUE(server_->Reset());
    EXPECT_TRUE(Run(ServerApi::UpdateConfig(L"ok", cr_base::SysUTF8ToWide(file),
                                            server_->BaseAddress()))
                    .success);
    const nlohmann::json records = server_->Requests();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(RecordBody(records[0]), "config=" + file);
  }
}

struct ReplyCase {
  const char* token;
  bool success;
  std::wstring message;  // FailureMessage of the body, for failures
};

void PrintTo(const ReplyCase& c, std::ostream* os) {
  *os << c.token;
}

class ServerApiReplyTest : public ServiceTest,
                           public testing::WithParamInterface<ReplyCase> {};

TEST_P(ServerApiReplyTest, OutcomeAndMessage) {
  const ReplyCase& c = GetParam();
  const Outcome outcome =
      Run(ServerApi::RebootServer(cr_base::SysUTF8ToWide(c.token),
                                  server_->BaseAddress()));
  // `called` is false only if the minute ran out before the callback came.
  EXPECT_TRUE(outcome.called);
  EXPECT_EQ(outcome.success, c.success);
  if (!c.success) {
    EXPECT_EQ(ServerApi::FailureMessage(outcome.body), c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, ServerApiReplyTest,
    testing::Values(
        // A 200 whose body looks like an error is still a success.
        ReplyCase{"ok_envelope", true, L""},
        ReplyCase{"err403", false, L"该订单已过期，请续费后再试"},
        ReplyCase{"empty500", false, kFallback},
        ReplyCase{"garbage", false, kFallback},
        ReplyCase{"emptymsg", false, kFallback},
        // A numeric error_code does not hide the message.
        ReplyCase{"num", false, L"参数错误"},
        // A long message comes whole (the toast cuts it, not the reader).
        ReplyCase{"longmsg", false, Repeated(L"服务器正在维护中，", 1000)},
        // A 5 MB reply is not read at all.
        ReplyCase{"hugemsg", false, kFallback},
        // Control characters and reordering marks do not reach the screen.
        ReplyCase{"unsafemsg", false, L"订单已过期  请续费后再试[2J"}),
    [](const testing::TestParamInfo<ReplyCase>& info) {
      return std::string(info.param.token);
    });

TEST(ServerApiFailureMessageTest, ServiceMessageOrFallback) {
  // An envelope of exactly `size` bytes.
  auto envelope_of_size = [](size_t size) {
    const std::string head = R"({"error_msg":")";
    const std::string tail = R"("})";
    // The head is 14 bytes and the tail 2, so the body holds size - 16 x's. That is why the
    // at-limit case expects kMaxErrorBodyBytes - 16 characters. Sizes under 16 would wrap the
    // unsigned count.
    return head + std::string(size - head.size() - tail.size(), 'x') + tail;
  };
  // A body of exactly kMaxErrorBodyBytes is still read, and one byte more gives the fallback, so
  // the limit is inclusive.
  const std::string at_limit = envelope_of_size(ServerApi::kMaxErrorBodyBytes);
  const std::string over_limit = envelope_of_size(ServerApi::kMaxErrorBodyBytes + 1);
  // A tab becomes a space, while line separators, NUL, bidi marks and the BOM are dropped. A
  // message left with only spaces falls back, as do empty, non-JSON, non-object, message-less and
  // truncated bodies.
  const struct {
    std::string body;
    std::wstring message;
  } cases[] = {
      {at_limit, std::wstring(ServerApi::kMaxErrorBodyBytes - 16, L'x')},
      {over_limit, kFallback},
      {R"({"error_msg":"a\tb\u2028c\u0000d\u202ae\u202cf\u061cg\ufeff"})", L"a b cdefg"},
      {R"({"error_msg":"\u200e\u202e\u0085 \u0007"})", kFallback},
      {R"({"error_code":"E1","error_msg":"订单不存在"})", L"订单不存在"},
      {R"({"error_msg":"只有消息"})", L"只有消息"},
      {R"({"error_code":1001,"error_msg":"参数错误"})", L"参数错误"},
      {"", kFallback},
      {"<html><body>Bad Gateway</body></html>", kFallback},
      {R"({"error_code":"E1","error_msg":""})", kFallback},
      {"{}", kFallback},
      {"[1,2]", kFallback},
      {R"({"error_code":"E1","error_msg":"截断)", kFallback},
  };
  for (const auto& c : cases) {
    // Only the first 80 bytes are traced, so the limit-sized bodies do not flood the output.
    SCOPED_TRACE(c.body.substr(0, 80));
    EXPECT_EQ(ServerApi::FailureMessage(c.body), c.message);
  }
}

}  // namespace
