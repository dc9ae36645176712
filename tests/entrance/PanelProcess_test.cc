// The real panel executable, started as real processes: one panel per user,
// the second start's answer, a clean end on SIGINT/SIGTERM, and a start
// without a display. The panels run on SDL's offscreen driver unless a test
// takes the display away.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;
using std::chrono::steady_clock;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

size_t CountOf(const std::string& text, const std::string& needle) {
  size_t count = 0;
  for (size_t at = text.find(needle); at != std::string::npos;
       at = text.find(needle, at + needle.size())) {
    ++count;
  }
  return count;
}

// A copy of the panel under its own name in a folder of its own, with its own
// data, config and state homes and its own single-instance name.
class PanelProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/oxbrook-panel-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    root_ = pattern;
    fs::create_directories(root_ / "bin");
    const std::string unique = std::to_string(getpid()) + "-" +
                               ::testing::UnitTest::GetInstance()
                                   ->current_test_info()
                                   ->name();
    executable_ = root_ / "bin" / ("OxbrookT" + std::to_string(getpid()));
    fs::copy_file(OXBROOK_PANEL_EXECUTABLE, executable_);
    fs::permissions(executable_, fs::perms::owner_all);
    fs::create_directories(root_ / "runtime");
    fs::permissions(root_ / "runtime", fs::perms::owner_all);
    environment_ = {"XDG_DATA_HOME=" + (root_ / "data").string(),
                    "XDG_RUNTIME_DIR=" + (root_ / "runtime").string(),
                    "XDG_CONFIG_HOME=" + (root_ / "config").string(),
                    "XDG_STATE_HOME=" + (root_ / "state").string(),
                    "OXBROOK_INSTANCE_NAME=oxbrook-test-" + unique,
                    "SDL_VIDEODRIVER=offscreen",
                    "LSAN_OPTIONS=suppressions=" + (root_ / "lsan.supp").string()};
    // In a sanitizer build the leak checker runs at the panel's exit; the
    // font stack's process-lifetime caches (fontconfig) are not leaks.
    std::ofstream(root_ / "lsan.supp") << "leak:libfontconfig.so\n";
  }

  void TearDown() override {
    for (pid_t pid : started_) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // The panels started from now on find no display: no X or Wayland server
  // named and no SDL driver chosen (XDG_RUNTIME_DIR, where a Wayland socket
  // would be found by default, is a folder of the test's own).
  void TakeDisplayAway() {
    std::erase(environment_, "SDL_VIDEODRIVER=offscreen");
    dropped_ = {"DISPLAY=", "WAYLAND_DISPLAY=", "WAYLAND_SOCKET="};
  }

  // `stderr_file`, when given, receives the panel's standard error.
  pid_t Start(std::vector<std::string> args = {}, const fs::path& stderr_file = {}) {
    return StartProgram(executable_, std::move(args), stderr_file);
  }

  // Starts `program` with the panels' environment; its standard error goes
  // to `stderr_file` when given, else to `stderr_fd` when that is not -1.
  pid_t StartProgram(const fs::path& program_path, std::vector<std::string> args,
                     const fs::path& stderr_file = {}, int stderr_fd = -1) {
    std::vector<std::string> env_strings = environment_;
    for (char** entry = environ; *entry; ++entry) {
      const std::string item = *entry;
      bool keep = item.rfind("XDG_", 0) != 0 && item.rfind("OXBROOK_", 0) != 0 &&
                  item.rfind("SDL_", 0) != 0 && item.rfind("LSAN_OPTIONS=", 0) != 0;
      for (const std::string& prefix : dropped_)
        keep = keep && item.rfind(prefix, 0) != 0;
      if (keep)
        env_strings.push_back(item);
    }
    std::vector<char*> env;
    for (auto& item : env_strings)
      env.push_back(item.data());
    env.push_back(nullptr);
    std::string program = program_path.string();
    std::vector<char*> argv = {program.data()};
    for (auto& arg : args)
      argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!stderr_file.empty()) {
      posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderr_file.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
    } else if (stderr_fd >= 0) {
      posix_spawn_file_actions_adddup2(&actions, stderr_fd, STDERR_FILENO);
    }
    pid_t pid = -1;
    EXPECT_EQ(0, posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(),
                             env.data()));
    posix_spawn_file_actions_destroy(&actions);
    started_.push_back(pid);
    return pid;
  }

  // The wait status of `pid`, or -1 when it has not ended in time.
  int WaitForExit(pid_t pid, seconds limit = seconds(30)) {
    const auto give_up = steady_clock::now() + limit;
    while (steady_clock::now() < give_up) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        std::erase(started_, pid);
        return status;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }

  // The single-instance name the panels of this test use.
  std::string InstanceName() const {
    for (const std::string& item : environment_) {
      if (item.rfind("OXBROOK_INSTANCE_NAME=", 0) == 0)
        return item.substr(item.find('=') + 1);
    }
    return std::string();
  }

  // A program of the same file name as the panel that is not the panel.
  pid_t StartDecoy() {
    const fs::path decoy = root_ / "decoy" / executable_.filename();
    fs::create_directories(decoy.parent_path());
    fs::copy_file("/bin/sleep", decoy);
    fs::permissions(decoy, fs::perms::owner_all);
    return StartProgram(decoy, {"60"});
  }

  bool StillRunning(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

  fs::path LogPath() const { return root_ / "bin" / "uitool.log"; }
  fs::path FallbackLogPath() const {
    return root_ / "state" / "oxbrook" / "uitool.log";
  }

  bool WaitForLog(const std::string& needle, size_t count = 1) {
    return WaitForLogAt(LogPath(), needle, count);
  }

  bool WaitForLogAt(const fs::path& log, const std::string& needle,
                    size_t count = 1) {
    const auto give_up = steady_clock::now() + seconds(30);
    while (steady_clock::now() < give_up) {
      if (CountOf(ReadFile(log), needle) >= count)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  fs::path root_;
  fs::path executable_;
  std::vector<std::string> environment_;
  // Prefixes ("NAME=") of inherited variables the panels do not get.
  std::vector<std::string> dropped_;
  std::vector<pid_t> started_;
};

constexpr char kRunning[] = "Panel running";
constexpr char kActivated[] = "come to the front (0x470)";
constexpr char kStopped[] = "Panel stopped.";
constexpr char kNoDisplay[] = "no display to show the panel's window on";

TEST_F(PanelProcessTest, SecondStartAsksTheRunningPanelAndExits) {
  const pid_t first = Start();
  ASSERT_TRUE(WaitForLog(kRunning));

  const pid_t second = Start();
  const int second_status = WaitForExit(second);
  ASSERT_TRUE(WIFEXITED(second_status)) << second_status;
  EXPECT_EQ(0, WEXITSTATUS(second_status));
  ASSERT_TRUE(WaitForLog(kActivated));

  const std::string log = ReadFile(LogPath());
  EXPECT_EQ(1u, CountOf(log, kRunning)) << "the second start ran a panel";
  // Each line names its source, line and severity.
  EXPECT_NE(std::string::npos, log.find(" INFO entrance/ProcessStarter("));
  EXPECT_TRUE(fs::is_directory(root_ / "data" / "TARNWICK"));

  ASSERT_EQ(0, kill(first, SIGTERM));
  const int first_status = WaitForExit(first);
  ASSERT_TRUE(WIFEXITED(first_status)) << first_status;
  EXPECT_EQ(0, WEXITSTATUS(first_status));
  EXPECT_NE(std::string::npos, ReadFile(LogPath()).find(kStopped));
}

// Only the hung panel that holds the lock is ended: a program of the same
// file name, started before it, lives on.
TEST_F(PanelProcessTest, HungPanelIsEndedBySecondStart) {
  const pid_t decoy = StartDecoy();
  const pid_t first = Start();
  ASSERT_TRUE(WaitForLog(kRunning));
  ASSERT_EQ(0, kill(first, SIGSTOP));  // holds the lock, answers nothing

  const pid_t second = Start();
  const int second_status = WaitForExit(second);
  ASSERT_TRUE(WIFEXITED(second_status)) << second_status;
  EXPECT_EQ(0, WEXITSTATUS(second_status));

  const int first_status = WaitForExit(first, seconds(10));
  ASSERT_NE(-1, first_status) << "the hung panel is still there";
  EXPECT_TRUE(WIFSIGNALED(first_status));
  EXPECT_EQ(SIGKILL, WTERMSIG(first_status));
  EXPECT_EQ(1u, CountOf(ReadFile(LogPath()), kRunning));
  EXPECT_TRUE(StillRunning(decoy)) << "a process that only shares the name was ended";
}

// A lock held by a program that is not the panel (and does not answer) is
// left alone, as is a program named like the panel: the second start ends
// nothing and shows nothing.
TEST_F(PanelProcessTest, SecondStartEndsNothingWhenTheHolderIsNotThePanel) {
  const pid_t decoy = StartDecoy();
  const pid_t holder = StartProgram(OXBROOK_INSTANCE_HELPER, {"hold", InstanceName()});
  // It makes its socket once it holds the lock.
  const auto give_up = steady_clock::now() + seconds(30);
  auto has_socket = [&] {
    for (const auto& entry : fs::directory_iterator(root_ / "runtime")) {
      if (entry.is_socket())
        return true;
    }
    return false;
  };
  while (!has_socket() && steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(has_socket());

  const pid_t second = Start();
  const int second_status = WaitForExit(second);
  ASSERT_TRUE(WIFEXITED(second_status)) << second_status;
  EXPECT_EQ(0, WEXITSTATUS(second_status));
  EXPECT_TRUE(StillRunning(holder));
  EXPECT_TRUE(StillRunning(decoy));
}

// A write to a closed pipe is an error the panel survives, not a signal that
// ends it: with its stderr a pipe nobody reads, a start without a display
// still says why and exits with its own failure status.
TEST_F(PanelProcessTest, ClosedStderrPipeDoesNotKillThePanel) {
  TakeDisplayAway();
  int pipe_fds[2];
  ASSERT_EQ(0, pipe(pipe_fds));
  close(pipe_fds[0]);
  const pid_t panel = StartProgram(executable_, {}, {}, pipe_fds[1]);
  close(pipe_fds[1]);
  const int status = WaitForExit(panel);
  ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_NE(0, WEXITSTATUS(status));
  EXPECT_NE(std::string::npos, ReadFile(LogPath()).find(kNoDisplay));
}

TEST_F(PanelProcessTest, InterruptEndsTheRunCleanly) {
  const pid_t panel = Start();
  ASSERT_TRUE(WaitForLog(kRunning));
  ASSERT_EQ(0, kill(panel, SIGINT));
  const int status = WaitForExit(panel);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(0, WEXITSTATUS(status));
  EXPECT_NE(std::string::npos, ReadFile(LogPath()).find(kStopped));

  // The lock went with the process: the next start runs a panel again.
  const pid_t next = Start();
  ASSERT_TRUE(WaitForLog(kRunning, 2));
  kill(next, SIGTERM);
  EXPECT_EQ(0, WaitForExit(next));
}

// Malformed switches, a log file that cannot be opened next to the program
// and a data home that is not a folder: the panel still starts and ends
// cleanly, and says what went wrong in the log it could open.
TEST_F(PanelProcessTest, BadStartConditionsDoNotStopThePanel) {
  fs::create_directories(LogPath());  // "uitool.log" is a folder here
  std::ofstream(root_ / "data") << "not a folder";
  const pid_t panel = Start({"--enable-http-proxy", "--=x", "=", "-", "--",
                             "--no-such-switch=1", "\xff\xfe"});
  ASSERT_TRUE(WaitForLogAt(FallbackLogPath(), kRunning));
  ASSERT_EQ(0, kill(panel, SIGTERM));
  const int status = WaitForExit(panel);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(0, WEXITSTATUS(status));
  EXPECT_NE(std::string::npos, ReadFile(FallbackLogPath()).find(kStopped));
}

// Without a display the panel would run unseen until killed: it stops at
// once, says why on stderr and in the log, and exits with a failure status,
// having started nothing (no threads, no data-folder keeper).
TEST_F(PanelProcessTest, StartWithoutDisplayFailsWithMessage) {
  TakeDisplayAway();
  const fs::path stderr_file = root_ / "stderr.txt";
  const pid_t panel = Start({}, stderr_file);
  const int status = WaitForExit(panel);
  ASSERT_NE(-1, status) << "the panel kept running without a display";
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_NE(0, WEXITSTATUS(status));

  const std::string errors = ReadFile(stderr_file);
  EXPECT_NE(std::string::npos, errors.find(kNoDisplay)) << errors;
  EXPECT_NE(std::string::npos, errors.find("xvfb-run")) << errors;
  const std::string log = ReadFile(LogPath());
  EXPECT_NE(std::string::npos, log.find(kNoDisplay)) << log;
  EXPECT_NE(std::string::npos, log.find(" ERROR ")) << log;
  EXPECT_EQ(std::string::npos, log.find(kRunning));
  EXPECT_FALSE(fs::exists(root_ / "data" / "TARNWICK"));
}

// The display check comes after the single-instance check: a start without
// a display still brings the running panel to the front, and succeeds.
TEST_F(PanelProcessTest, SecondStartWithoutDisplayStillReachesRunningPanel) {
  const pid_t first = Start();
  ASSERT_TRUE(WaitForLog(kRunning));

  TakeDisplayAway();
  const pid_t second = Start();
  const int second_status = WaitForExit(second);
  ASSERT_TRUE(WIFEXITED(second_status)) << second_status;
  EXPECT_EQ(0, WEXITSTATUS(second_status));
  ASSERT_TRUE(WaitForLog(kActivated));
  EXPECT_EQ(std::string::npos, ReadFile(LogPath()).find(kNoDisplay));

  ASSERT_EQ(0, kill(first, SIGTERM));
  EXPECT_EQ(0, WaitForExit(first));
}

}  // namespace
