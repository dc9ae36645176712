/*
 * Tests the shell utilities: ProgramFolder against /proc/self/exe, UserDataRoot against
 * XDG_DATA_HOME and the folder's creation, and how ShellExeHelper chooses an opener.
 * ShellExeHelperTest puts a private bin folder alone on PATH, clears BROWSER, and installs shell
 * scripts that write their arguments to "<name>.args". ArgsOf polls for that file, because an
 * opener may still be running after ShellExeHelper returns. Results above 32 count as success; 32
 * or less counts as failure.
 */
#include "shell/util.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "log_capture.h"
#include "platform/base/scoped_temp_dir.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "zip_test_util.h"

namespace {

namespace fs = std::filesystem;

TEST(UtilTest, ProgramFolderIsTheExecutablesFolderWithoutTrailingSlash) {
  const std::string folder = cr_base::SysWideToUTF8(ProgramFolder());
  EXPECT_EQ(fs::path(folder), fs::read_symlink("/proc/self/exe").parent_path());
  EXPECT_NE(folder.back(), '/');
  // Repeated calls give the same value.
  EXPECT_EQ(ProgramFolder(), ProgramFolder());
}

TEST(UtilTest, UserDataRootIsTheDataHomeAndExists) {
  // shell_tests points XDG_DATA_HOME at a folder that does not exist yet.
  const std::string root = cr_base::SysWideToUTF8(UserDataRoot());
  EXPECT_EQ(root, getenv("XDG_DATA_HOME"));
  EXPECT_TRUE(fs::is_directory(root));
}

// Fake openers on a PATH of their own: each records its arguments, one per
// line, in "<name>.args".
class ShellExeHelperTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.CreateUniqueTempDir());
    bin_ = fs::path(temp_.path().value()) / "bin";
    fs::create_directories(bin_);
    old_path_ = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", bin_.c_str(), 1);
    unsetenv("BROWSER");
  }
  void TearDown() override {
    setenv("PATH", old_path_.c_str(), 1);
    unsetenv("BROWSER");
  }

  void AddOpener(const std::string& name) {
    const fs::path script = bin_ / name;
    // Writes a .tmp file and then moves it into place, so ArgsOf never reads a half-written .args
    // file. printf puts each argument on its own line, so an address split into words would show
    // as several lines.
    zip_test::WriteBytes(script,
                         "#!/bin/sh\n"
                         "printf '%s\\n' \"$@\" > \"$0.tmp\"\n"
                         "/bin/mv \"$0.tmp\" \"$0.args\"\n");
    fs::permissions(script, fs::perms::owner_all);
  }
  // What opener `name` was given; empty when it never ran.
  std::string ArgsOf(const std::string& name) {
    const fs::path args = bin_ / (name + ".args");
    // Waits at most ten seconds, in 10 ms steps.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(args) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fs::exists(args) ? zip_test::ReadBytes(args) : std::string();
  }

  cr_base::ScopedTempDir temp_;
  fs::path bin_;
  std::string old_path_;
};

// The ampersand, $(...) and quotes would be acted on by a shell; the single expected line shows
// the address reached the opener as one unexpanded argument.
const std::wstring kShop = L"https://shop.example.invalid/buy?a=1&b=$(touch x) 'q'";
const std::string kShopUtf8 = cr_base::SysWideToUTF8(kShop);

TEST_F(ShellExeHelperTest, XdgOpenGetsTheAddressAsOneArgument) {
  AddOpener("xdg-open");
  AddOpener("x-www-browser");
  LogCapture log;
  EXPECT_GT(ShellExeHelper(kShop), 32u);
  EXPECT_EQ(ArgsOf("xdg-open"), kShopUtf8 + "\n");
  EXPECT_TRUE(log.Matching("ShellExeHelper").empty());
  // x-www-browser is also on PATH, but it must not run once xdg-open has succeeded.
  EXPECT_FALSE(fs::exists(bin_ / "x-www-browser.args"));
}

TEST_F(ShellExeHelperTest, FallsBackToBrowserVariableThenXWwwBrowser) {
  AddOpener("fake-browser");
  // BROWSER lists commands separated by ':'. The first is absent, so the second runs with %s
  // replaced by the address.
  setenv("BROWSER", "missing-browser:fake-browser --new-window %s", 1);
  EXPECT_GT(ShellExeHelper(kShop), 32u);
  EXPECT_EQ(ArgsOf("fake-browser"), "--new-window\n" + kShopUtf8 + "\n");

  unsetenv("BROWSER");
  AddOpener("x-www-browser");
  EXPECT_GT(ShellExeHelper(kShop), 32u);
  EXPECT_EQ(ArgsOf("x-www-browser"), kShopUtf8 + "\n");
}

TEST_F(ShellExeHelperTest, LogsTheFailureWhenNothingOpens) {
  LogCapture log;
  const uintptr_t result = ShellExeHelper(kShop);
  EXPECT_LE(result, 32u);
  auto lines = log.Matching("ShellExeHelper url failed ");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "ShellExeHelper url failed " + std::to_string(result));
  EXPECT_EQ(lines[0].source, "util");
  EXPECT_EQ(lines[0].line, 344);
  EXPECT_EQ(lines[0].severity, 1);
}

TEST_F(ShellExeHelperTest, RefusesAnAddressThatWouldReadAsAnOption) {
  AddOpener("xdg-open");
  LogCapture log;
  // An address starting with '-' or an empty one is refused before any opener runs, and each
  // refusal logs one failure line.
  EXPECT_LE(ShellExeHelper(L"--version"), 32u);
  EXPECT_LE(ShellExeHelper(L""), 32u);
  EXPECT_EQ(log.Matching("ShellExeHelper url failed ").size(), 2u);
  EXPECT_FALSE(fs::exists(bin_ / "xdg-open.args"));
}

}  // namespace
