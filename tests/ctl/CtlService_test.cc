// Each server command of oxbrookctl against the stand-in: the exact request
// that arrives, and the exit status and message for every kind of outcome.

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "ctl_test_fixture.h"

namespace {

const char kFallback[] = "服务器连接失败，请稍后再试\n";

std::string SkinFile(const std::string& name) {
  std::string contents;
  EXPECT_TRUE(file_util::ReadFileToString(
      cr_base::FilePath(OXBROOK_SKIN_SOURCE_DIR).Append(name), &contents));
  return contents;
}

struct CommandCase {
  const char* what;
  std::vector<std::string> arguments;
  const char* method;
  const char* path;
  std::string body;  // for the presets: "config=" and the preset's bytes
  const char* success_message;
};

void PrintTo(const CommandCase& c, std::ostream* os) {
  *os << c.what;
}

std::string PrintCommandCase(const testing::TestParamInfo<CommandCase>& info) {
  return info.param.what;
}

std::vector<CommandCase> Commands() {
  return {
      {"Verify", {"verify"}, "GET", "/api/zr_supplier/v1/token/verify", "", "令牌有效"},
      {"Reboot", {"reboot"}, "POST", "/api/zr_supplier/v1/server/reboot", "",
       "服务重启成功，请5~10分钟后再尝试连接"},
      {"Wipe", {"wipe", "--yes"}, "DELETE", "//api/zr_supplier/v1/server/delete/onfile", "",
       "删除存档成功"},
      {"ApplyStandard", {"apply", "--preset", "standard"}, "POST",
       "/api/zr_supplier/v1/server/config/update", "config=" + SkinFile("PalWorldSettings1.ini"),
       "更新配置成功，请5~10分钟后再尝试连接"},
      {"ApplyHighDrop", {"apply", "--preset=high-drop"}, "POST",
       "/api/zr_supplier/v1/server/config/update", "config=" + SkinFile("PalWorldSettings2.ini"),
       "更新配置成功，请5~10分钟后再尝试连接"},
      {"ApplyHardcore", {"apply", "--preset", "hardcore"}, "POST",
       "/api/zr_supplier/v1/server/config/update", "config=" + SkinFile("PalWorldSettings3.ini"),
       "更新配置成功，请5~10分钟后再尝试连接"},
  };
}

class CtlCommandTest : public CtlTest, public testing::WithParamInterface<CommandCase> {
 protected:
  std::vector<std::string> WithToken(const std::string& scenario) {
    std::vector<std::string> arguments = GetParam().arguments;
    arguments.insert(arguments.begin(), {"--token-file", TokenFile(scenario)});
    return arguments;
  }
};

// One request per run, exactly as the panel sends it; the outcome decides
// the exit status and where the message goes.
TEST_P(CtlCommandTest, SendsOneRequestAndReportsTheOutcome) {
  const CommandCase& c = GetParam();
  struct Outcome {
    const char* scenario;
    int exit_code;
    std::string out;
    std::string err;
  };
  const Outcome outcomes[] = {
      {"ok", 0, std::string(c.success_message) + "\n", ""},
      {"ok_envelope", 0, std::string(c.success_message) + "\n", ""},
      {"err403", 1, "", "该订单已过期，请续费后再试\n"},
      {"emptymsg", 1, "", kFallback},
      {"garbage", 1, "", kFallback},
  };
  for (const Outcome& outcome : outcomes) {
    SCOPED_TRACE(outcome.scenario);
    ASSERT_TRUE(server_->Reset());
    const CtlProcess::Result result = Run(WithToken(outcome.scenario));
    EXPECT_EQ(outcome.exit_code, result.exit_code);
    EXPECT_EQ(outcome.out, result.out);
    EXPECT_EQ(outcome.err, result.err);

    const nlohmann::json records = server_->Requests();
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(c.method, records[0]["method"]);
    EXPECT_EQ(c.path, records[0]["path"]);
    EXPECT_EQ(outcome.scenario, RecordHeader(records[0], "Token"));
    EXPECT_EQ(c.body, RecordBody(records[0]));
  }
}

// --json: one object on stdout whatever the outcome; a failure's message is
// on stderr as well.
TEST_P(CtlCommandTest, JsonOutput) {
  CtlProcess::Result result = Run([&] {
    std::vector<std::string> arguments = WithToken("ok");
    arguments.push_back("--json");
    return arguments;
  }());
  EXPECT_EQ(0, result.exit_code);
  nlohmann::json object = nlohmann::json::parse(result.out);
  EXPECT_EQ(GetParam().arguments[0], object["command"]);
  EXPECT_EQ(true, object["ok"]);
  EXPECT_EQ(GetParam().success_message, object["message"]);
  EXPECT_EQ("", result.err);

  std::vector<std::string> arguments = WithToken("err403");
  arguments.push_back("--json");
  result = Run(arguments);
  EXPECT_EQ(1, result.exit_code);
  object = nlohmann::json::parse(result.out);
  EXPECT_EQ(false, object["ok"]);
  EXPECT_EQ("该订单已过期，请续费后再试", object["message"]);
  EXPECT_EQ("该订单已过期，请续费后再试\n", result.err);
}

INSTANTIATE_TEST_SUITE_P(Commands, CtlCommandTest, testing::ValuesIn(Commands()),
                         PrintCommandCase);

using CtlServiceTest = CtlTest;

// A service that never answers: every command gives up within the
// transport's limits and reports the fallback. All six wait at once.
TEST_F(CtlServiceTest, HungServiceFailsEveryCommand) {
  std::vector<std::unique_ptr<CtlProcess>> processes;
  const std::string token_file = TokenFile("hang");
  for (const CommandCase& c : Commands()) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.begin(), {"--token-file", token_file});
    processes.push_back(std::make_unique<CtlProcess>(arguments, Environment(), NextOutputStem()));
  }
  for (auto& process : processes) {
    const CtlProcess::Result result = process->Wait();
    EXPECT_EQ(1, result.exit_code);
    EXPECT_EQ(kFallback, result.err);
    EXPECT_EQ("", result.out);
  }
  EXPECT_EQ(Commands().size(), server_->Requests().size());
}

// Nothing listens at the address: the fallback, exit status 1.
TEST_F(CtlServiceTest, UnreachableServiceFailsEveryCommand) {
  server_->Stop();
  const std::string token_file = TokenFile("ok");
  for (const CommandCase& c : Commands()) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.begin(), {"--token-file", token_file});
    const CtlProcess::Result result = Run(arguments);
    EXPECT_EQ(1, result.exit_code);
    EXPECT_EQ(kFallback, result.err);
  }
  std::string error;
  ASSERT_TRUE(server_->Start(&error, port_)) << error;
}

// The token comes from the file when one is named, else from the
// environment; the line break and blanks around it are not part of it.
TEST_F(CtlServiceTest, TokenSources) {
  struct Case {
    const char* what;
    const char* file_contents;  // null: no --token-file
    const char* variable;       // null: no OXBROOK_TOKEN
  };
  const Case cases[] = {
      {"Variable", nullptr, "ok"},
      {"File", "ok\n", nullptr},
      {"FileWinsOverVariable", "ok", "err403"},
      {"FileWithBlanksAndCrLf", "  ok \r\nsecond line\r\n", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(server_->Reset());
    std::vector<std::string> arguments = {"verify"};
    if (c.file_contents)
      arguments.insert(arguments.end(), {"--token-file", WriteFile("token", c.file_contents)});
    std::map<std::string, std::string> environment;
    if (c.variable)
      environment["OXBROOK_TOKEN"] = c.variable;
    const CtlProcess::Result result = Run(arguments, environment);
    EXPECT_EQ(0, result.exit_code) << result.err;
    const nlohmann::json records = server_->Requests();
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("ok", RecordHeader(records[0], "Token"));
  }
}

}  // namespace
