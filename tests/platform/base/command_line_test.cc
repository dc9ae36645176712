/*
 * Checks how CommandLine splits an argv into the program, its switches and plain arguments. A
 * table of argv cases each builds a fresh CommandLine and checks the two switches, the leftover
 * arguments and the program path. Single tests cover the native, non-ASCII switch value and an
 * empty argv. The last test drives the process-wide instance through Reset, Init and
 * ForCurrentProcess, and ends with Reset so that no later test inherits it.
 */
#include "platform/base/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cr_base {
namespace {

constexpr char kProxySwitch[] = "enable-http-proxy";
constexpr char kTestEnvironmentSwitch[] = "enable-test-environment";

// One argv and what should be read from it; proxy is the expected ASCII value, empty when the
// switch is absent or has no value, and args are the items left once switches are taken out.
struct CommandLineCase {
  const char* name;
  std::vector<std::string> argv;
  bool has_proxy;
  std::string proxy;
  bool has_test_environment;
  std::vector<std::string> args;
};

class CommandLineTableTest : public testing::TestWithParam<CommandLineCase> {};

// The program is checked in every case, so each argv in the table must start with the same program
// path.
TEST_P(CommandLineTableTest, ReadsTheSwitches) {
  const CommandLineCase& c = GetParam();
  CommandLine command_line(c.argv);
  EXPECT_EQ(command_line.HasSwitch(kProxySwitch), c.has_proxy);
  EXPECT_EQ(command_line.GetSwitchValueASCII(kProxySwitch), c.proxy);
  EXPECT_EQ(command_line.HasSwitch(kTestEnvironmentSwitch), c.has_test_environment);
  EXPECT_EQ(command_line.GetArgs(), c.args);
  EXPECT_EQ(command_line.GetProgram().value(), "/opt/oxbrook/panel");
}

// Switch names match in any case and with one or two dashes, and the value is everything after the
// first '=', so later '=' signs stay in it. A repeated switch takes the last value, and the ASCII
// getter gives empty for a non-ASCII value. An item with no name before '=', such as "--=x" or
// "-", stays an argument. After a bare "--" every item is an argument, even another "--".
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTableTest,
    testing::Values(
        CommandLineCase{"Both",
                        {"/opt/oxbrook/panel", "--enable-http-proxy=http://127.0.0.1:8888",
                         "--enable-test-environment"},
                        true, "http://127.0.0.1:8888", true, {}},
        CommandLineCase{"Absent", {"/opt/oxbrook/panel"}, false, "", false, {}},
        CommandLineCase{"EmptyValue", {"/opt/oxbrook/panel", "--enable-http-proxy="}, true, "", false, {}},
        CommandLineCase{"NoValue", {"/opt/oxbrook/panel", "--enable-http-proxy"}, true, "", false, {}},
        CommandLineCase{"ValueKeepsLaterEquals",
                        {"/opt/oxbrook/panel", "--enable-http-proxy=http://u:p@h:1/?a=b"},
                        true, "http://u:p@h:1/?a=b", false, {}},
        CommandLineCase{"UnknownSwitchIgnored",
                        {"/opt/oxbrook/panel", "--unknown=1", "--enable-test-environment", "file"},
                        false, "", true, {"file"}},
        CommandLineCase{"NameCaseAndSingleDash",
                        {"/opt/oxbrook/panel", "-ENABLE-HTTP-PROXY=p:1", "--Enable-Test-Environment"},
                        true, "p:1", true, {}},
        CommandLineCase{"LaterDuplicateWins",
                        {"/opt/oxbrook/panel", "--enable-http-proxy=a:1", "--enable-http-proxy=b:2"},
                        true, "b:2", false, {}},
        CommandLineCase{"NonAsciiValueReadsEmpty",
                        {"/opt/oxbrook/panel", "--enable-http-proxy=h\xC3\xBCst:1"},
                        true, "", false, {}},
        CommandLineCase{"MalformedItemsAreArguments",
                        {"/opt/oxbrook/panel", "--=x", "=", "", "-", "-=1"},
                        false, "", false, {"--=x", "=", "", "-", "-=1"}},
        CommandLineCase{"DoubleDashEndsSwitches",
                        {"/opt/oxbrook/panel", "--enable-http-proxy=a:1", "--",
                         "--enable-test-environment", "--"},
                        true, "a:1", false, {"--enable-test-environment", "--"}}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

// The same UTF-8 value that the ASCII getter returns as empty is decoded into one wide character
// here.
TEST(CommandLineTest, NativeValueKeepsNonAsciiText) {
  CommandLine command_line({"/opt/oxbrook/panel", "--enable-http-proxy=h\xC3\xBCst:1"});
  EXPECT_EQ(command_line.GetSwitchValueNative(kProxySwitch), L"h\u00FCst:1");
}

// An empty argv gives an empty program and no switches rather than failing.
TEST(CommandLineTest, EmptyArgvHasNothing) {
  CommandLine command_line(std::vector<std::string>{});
  EXPECT_TRUE(command_line.GetProgram().empty());
  EXPECT_FALSE(command_line.HasSwitch(kProxySwitch));
}

// Init succeeds only on the first call after Reset. With argc 0 and a null argv it reads the
// running process's own command line, so the program is the test binary and the switch set in the
// first half is gone.
TEST(CommandLineTest, InitOnceFromArgvOrFromTheProcess) {
  CommandLine::Reset();
  const char* argv[] = {"/opt/oxbrook/panel", "--enable-test-environment", nullptr};
  EXPECT_TRUE(CommandLine::Init(2, argv));
  EXPECT_FALSE(CommandLine::Init(2, argv));
  EXPECT_TRUE(CommandLine::ForCurrentProcess()->HasSwitch(kTestEnvironmentSwitch));

  CommandLine::Reset();
  EXPECT_TRUE(CommandLine::Init(0, nullptr));
  EXPECT_EQ(CommandLine::ForCurrentProcess()->GetProgram().BaseName().value(), "base_tests");
  EXPECT_FALSE(CommandLine::ForCurrentProcess()->HasSwitch(kTestEnvironmentSwitch));
  CommandLine::Reset();
}

}  // namespace
}  // namespace cr_base
