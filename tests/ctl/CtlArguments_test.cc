// What oxbrookctl refuses before it sends anything: bad arguments, a token
// on the command line, a token file others may read; and how it shows a
// message from the service.

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <regex>
#include <string>
#include <vector>

#include "ctl/CtlReport.h"
#include "ctl_test_fixture.h"

namespace {

using CtlArgumentsTest = CtlTest;

// --help must exit 0 and name every command, option and the token variable, while --version must
// print the program name and a dotted version number.
TEST_F(CtlArgumentsTest, HelpAndVersion) {
  CtlProcess::Result result = Run({"--help"});
  EXPECT_EQ(0, result.exit_code);
  // Each word is searched as a plain substring of stdout, and the streamed word names the one that
  // is missing.
  for (const char* word : {"verify", "reboot", "wipe --yes", "apply --preset", "apply --file",
                           "show", "diff --file", "--token-file", "OXBROOK_TOKEN", "--json"})
    EXPECT_NE(std::string::npos, result.out.find(word)) << word;

  result = Run({"--version"});
  EXPECT_EQ(0, result.exit_code);
  // regex_match must cover the whole output, and '.' does not match a line break, so the version
  // text must be exactly one line, such as "oxbrookctl 1.2.0\n".
  EXPECT_TRUE(std::regex_match(result.out, std::regex("oxbrookctl [0-9]+\\.[0-9]+.*\n")))
      << result.out;
}

// Each is refused with exit status 2, a line on stderr that says why, and no
// request at all.
TEST_F(CtlArgumentsTest, UsageErrorsSendNothing) {
  const std::string good_token = TokenFile("ok");
  // Modes 0640 and 0604 each add a single read bit, for the group or for others, and either one
  // must be refused with the chmod 600 hint.
  const std::string group_readable = WriteFile("token-group", "ok\n", 0640);
  const std::string other_readable = WriteFile("token-other", "ok\n", 0604);
  // Holds only a blank and a line break, so nothing is left once these are trimmed and the
  // empty-token refusal is expected.
  const std::string empty_token = WriteFile("token-empty", " \n", 0600);
  const std::string fifo = temp_.path().Append("token-fifo").value();
  // The pipe exists but is not a regular file; appending "-missing" to its path gives a file that
  // does not exist.
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  // A valid settings file, so ApplyWithBothSources and ApplyFileWithoutToken fail on their
  // arguments or token rather than on the file.
  const std::string settings = WriteFile("settings.ini", SettingsFileText("(ExpRate=2.000000)"));

  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    const char* expected_in_stderr;
  };
  // PresetWithoutName puts --preset last, so the option has no value to take.
  const Case cases[] = {
      {"NoCommand", {"--token-file", good_token}, "缺少命令"},
      {"UnknownCommand", {"restart", "--token-file", good_token}, "未知的命令"},
      {"UnknownOption", {"verify", "--force", "--token-file", good_token}, "未知的选项"},
      {"ExtraArgument", {"verify", "now", "--token-file", good_token}, "多余的参数"},
      {"WipeWithoutYes", {"wipe", "--token-file", good_token}, "--yes"},
      {"YesElsewhere", {"reboot", "--yes", "--token-file", good_token}, "--yes"},
      {"TokenOnCommandLine", {"verify", "--token", "ok"}, "令牌不能写在命令行上"},
      {"TokenOnCommandLineAttached", {"verify", "--token=ok"}, "令牌不能写在命令行上"},
      {"ApplyWithoutSource", {"apply", "--token-file", good_token}, "--preset"},
      {"ApplyWithBothSources",
       {"apply", "--preset", "standard", "--file", settings, "--token-file", good_token},
       "--preset"},
      {"UnknownPreset", {"apply", "--preset", "easy", "--token-file", good_token}, "easy"},
      {"PresetWithoutName", {"apply", "--token-file", good_token, "--preset"}, "缺少取值"},
      {"DiffWithoutFile", {"diff"}, "--file"},
      {"NoToken", {"reboot"}, "OXBROOK_TOKEN"},
      {"GroupReadableTokenFile", {"reboot", "--token-file", group_readable}, "chmod 600"},
      {"OtherReadableTokenFile", {"reboot", "--token-file", other_readable}, "chmod 600"},
      {"EmptyTokenFile", {"reboot", "--token-file", empty_token}, "令牌为空"},
      {"MissingTokenFile", {"reboot", "--token-file", fifo + "-missing"}, "无法打开"},
      {"FifoTokenFile", {"reboot", "--token-file", fifo}, "不是普通文件"},
      {"FolderTokenFile", {"reboot", "--token-file", temp_.path().value()}, "不是普通文件"},
      {"ApplyFileWithoutToken", {"apply", "--file", settings}, "OXBROOK_TOKEN"},
  };
  // Every case must exit with status 2, put its phrase on stderr and print nothing on stdout.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CtlProcess::Result result = Run(c.arguments);
    EXPECT_EQ(2, result.exit_code);
    EXPECT_NE(std::string::npos, result.err.find(c.expected_in_stderr)) << result.err;
    EXPECT_EQ("", result.out);
  }
  // Asked for JSON, a usage error is an object too.
  const CtlProcess::Result result = Run({"verify", "--force", "--json"});
  EXPECT_EQ(2, result.exit_code);
  // parse throws if stdout is not exactly one JSON document, which fails the test.
  const nlohmann::json object = nlohmann::json::parse(result.out);
  EXPECT_EQ(false, object["ok"]);
  EXPECT_NE(std::string::npos, object["message"].get<std::string>().find("--force"));

  // Checked once after all runs: not a single refused invocation reached the server.
  EXPECT_EQ(0u, server_->Requests().size());
  // A refused apply remembers nothing either.
  EXPECT_FALSE(file_util::PathExists(RememberedFile()));
}

// Printable text, including CJK, is kept. The escape character, C1 controls such as U+009B and
// bidi override or isolate marks are dropped, and each line break, carriage return or tab becomes
// one space.
TEST(ShowableTextTest, KeepsTextDropsWhatDrivesTheTerminal) {
  struct Case {
    std::wstring text;
    std::wstring shown;
  };
  const Case cases[] = {
      {L"该订单已过期，请续费后再试", L"该订单已过期，请续费后再试"},
      {L"red \x1b[31mtext\x1b[0m", L"red [31mtext[0m"},
      {L"two\nlines\r\tend", L"two lines  end"},
      {L"abc\x202e" L"fed", L"abcfed"},
      {L"isolate\x2066x\x2069", L"isolatex"},
      {L"c1 \x9b" L"control", L"c1 control"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.shown, ShowableText(c.text));
  // 5000 characters become the first 1000 plus an ellipsis, while exactly 1000 are kept whole, so
  // the cut applies only above 1000.
  EXPECT_EQ(std::wstring(1000, L'x') + L"…", ShowableText(std::wstring(5000, L'x')));
  EXPECT_EQ(std::wstring(1000, L'x'), ShowableText(std::wstring(1000, L'x')));
}

}  // namespace
