#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "main_window_test_fixture.h"
#include "platform/base/logging.h"
#include "platform/ui/rich_edit_ui.h"

namespace {

using MainWindowLoginTest = MainWindowTest;

TEST_F(MainWindowLoginTest, TheLoginButtonIsEnabledExactlyWhileATokenIsTyped) {
  Open();
  CControlUI* button = Find(L"confirm_button");
  EXPECT_FALSE(button->IsEnabled());
  TypeToken("a");
  EXPECT_TRUE(button->IsEnabled());
  TypeToken("b");
  Backspace();
  EXPECT_TRUE(button->IsEnabled());
  Backspace();
  EXPECT_EQ(L"", Find(L"token_edit")->GetText());
  EXPECT_FALSE(button->IsEnabled());
}

TEST_F(MainWindowLoginTest, TheTokenEditTakes200Characters) {
  Open();
  TypeToken(std::string(201, 'x'));
  EXPECT_EQ(std::wstring(200, L'x'), Find(L"token_edit")->GetText());
}

TEST_F(MainWindowLoginTest, AnAcceptedTokenOpensTheManagementViewAndStaysInTheEdit) {
  Open();
  TypeToken("ok");
  Click(L"confirm_button");
  // Checking: nothing can be pressed or typed until the reply.
  EXPECT_TRUE(Busy());
  EXPECT_FALSE(Find(L"token_edit")->IsEnabled());
  EXPECT_FALSE(Find(L"confirm_button")->IsEnabled());

  ASSERT_TRUE(RunUntil([&] { return !Busy(); }));
  EXPECT_EQ(1, Find<CTabLayoutUI>(L"content_tab")->GetCurSel());
  EXPECT_TRUE(Find(L"token_edit")->IsEnabled());
  EXPECT_EQ(L"ok", Find(L"token_edit")->GetText());
  EXPECT_FALSE(ToastShown());

  const nlohmann::json records = server_->Requests();
  ASSERT_EQ(1u, records.size());
  EXPECT_EQ("GET", records[0]["method"]);
  EXPECT_EQ("/api/zr_supplier/v1/token/verify", records[0]["path"]);
  EXPECT_EQ("ok", RecordHeader(records[0], "Token"));
}

TEST_F(MainWindowLoginTest, AnyHttp200IsAnAcceptance) {
  Open();
  // The body is the service's error envelope, yet the status says yes.
  LogIn("ok_envelope");
  EXPECT_FALSE(ToastShown());
}

TEST_F(MainWindowLoginTest, ATokenOfSpacesIsSentAsTyped) {
  Open();
  ASSERT_TRUE(server_->QueueScenario("ok"));
  TypeToken("   ");
  EXPECT_TRUE(Find(L"confirm_button")->IsEnabled());
  Click(L"confirm_button");
  ASSERT_TRUE(RunUntil([&] { return !Busy(); }));
  EXPECT_EQ(L"   ", Find(L"token_edit")->GetText());
  const nlohmann::json records = server_->Requests();
  ASSERT_EQ(1u, records.size());
  bool found = false;
  // HTTP takes the blanks around a header value as padding, so the service
  // reads an empty token; the header itself must still arrive.
  EXPECT_EQ("", RecordHeader(records[0], "Token", &found));
  EXPECT_TRUE(found);
}

struct FailureCase {
  const char* scenario;
  const wchar_t* toast;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.scenario;
}

class MainWindowLoginFailureTest : public MainWindowTest,
                                   public testing::WithParamInterface<FailureCase> {};

TEST_P(MainWindowLoginFailureTest, StaysOnTheLoginViewAndSaysWhy) {
  Open();
  TypeToken(GetParam().scenario);
  Click(L"confirm_button");
  ASSERT_TRUE(RunUntil([&] { return !Busy(); }));
  EXPECT_EQ(0, Find<CTabLayoutUI>(L"content_tab")->GetCurSel());
  EXPECT_TRUE(ToastShown());
  EXPECT_EQ(GetParam().toast, ToastText());
  // Another attempt can start at once, with the token in place.
  EXPECT_TRUE(Find(L"confirm_button")->IsEnabled());
  EXPECT_TRUE(Find(L"token_edit")->IsEnabled());
  EXPECT_EQ(cr_base::SysUTF8ToWide(GetParam().scenario), Find(L"token_edit")->GetText());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, MainWindowLoginFailureTest,
    testing::Values(FailureCase{"err403", L"该订单已过期，请续费后再试"},
                    FailureCase{"num", L"参数错误"},
                    // An envelope without a message says nothing: the fallback.
                    FailureCase{"emptymsg", L"服务器连接失败，请稍后再试"},
                    FailureCase{"empty500", L"服务器连接失败，请稍后再试"},
                    FailureCase{"garbage", L"服务器连接失败，请稍后再试"},
                    FailureCase{"notfound", L"服务器连接失败，请稍后再试"}),
    [](const testing::TestParamInfo<FailureCase>& info) {
      return std::string(info.param.scenario);
    });

TEST_F(MainWindowLoginTest, NoServiceAtAllIsAConnectionFailure) {
  MainWindow::Settings settings = TestSettings();
  // A port nothing listens on: the stand-in's, once it is stopped, is not
  // safe to reuse, so take port 9 (discard), which loopback refuses.
  settings.api_base_address = "http://127.0.0.1:9/";
  Open(settings);
  TypeToken("ok");
  Click(L"confirm_button");
  ASSERT_TRUE(RunUntil([&] { return !Busy(); }));
  EXPECT_EQ(L"服务器连接失败，请稍后再试", ToastText());
}

// Log lines seen while a test runs.
std::vector<std::string>* g_log_lines = nullptr;

bool CaptureLogLine(int, const char*, int, size_t, const std::string& line) {
  if (g_log_lines)
    g_log_lines->push_back(line);
  return false;
}

TEST_F(MainWindowLoginTest, TheTokenNeverReachesTheLog) {
  std::vector<std::string> lines;
  g_log_lines = &lines;
  logging::SetLogMessageHandler(&CaptureLogLine);
  const std::string token = "tok-5f2c9e-secret";
  Open();
  // One refusal and one acceptance, whatever the token says.
  ASSERT_TRUE(server_->QueueScenario("garbage"));
  ASSERT_TRUE(server_->QueueScenario("ok"));
  TypeToken(token);
  Click(L"confirm_button");
  ASSERT_TRUE(RunUntil([&] { return !Busy(); }));
  Click(L"confirm_button");
  ASSERT_TRUE(RunUntil([&] { return Find<CTabLayoutUI>(L"content_tab")->GetCurSel() == 1; }));
  logging::SetLogMessageHandler(nullptr);
  g_log_lines = nullptr;
  ASSERT_EQ(2u, server_->Requests().size());
  for (const std::string& line : lines)
    EXPECT_EQ(std::string::npos, line.find(token)) << line;
}

// A browser stand-in on PATH that writes down the address it was given.
class ShopPageTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ASSERT_TRUE(bin_.CreateUniqueTempDir());
    const std::string bin = bin_.path().value();
    opened_ = bin + "/opened.txt";
    const std::string script = bin + "/xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << opened_ << ".part\"\n"
                          << "mv \"" << opened_ << ".part\" \"" << opened_ << "\"\n";
    chmod(script.c_str(), 0755);
    const char* path = getenv("PATH");
    saved_path_ = path ? path : "";
    setenv("PATH", (bin + ":" + saved_path_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", saved_path_.c_str(), 1);
    MainWindowTest::TearDown();
  }

  std::string Opened() const {
    std::ifstream in(opened_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  cr_base::ScopedTempDir bin_;
  std::string opened_;
  std::string saved_path_;
};

TEST_F(ShopPageTest, TheBuyButtonOpensTheShopPageInTheBrowser) {
  Open();
  Click(L"charge_button");
  ASSERT_TRUE(RunUntil([&] { return !Opened().empty(); }));
  EXPECT_EQ("http://shop.test.invalid/topic/A00000006", Opened());
  // Nothing was asked of the service.
  EXPECT_EQ(0u, server_->Requests().size());
}

}  // namespace
