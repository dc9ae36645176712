#include "platform/os/single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stddef.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>

#include "platform/base/scoped_temp_dir.h"
#include "process_test_util.h"

namespace {

using os::SignalResult;
using os::SingleInstanceGuard;

constexpr uint32_t kRestoreMessage = 0x470;
const char kHelper[] = OXBROOK_INSTANCE_HELPER;

std::string UniqueName() {
  static std::atomic<int> counter{0};
  return "Test\\OxbrookInstance-" + std::to_string(getpid()) + "-" +
         std::to_string(counter++);
}

// Sends `message` to `name` from a second process.
SignalResult SignalFromAnotherProcess(const std::string& name, uint32_t message,
                                      int timeout_ms) {
  int code = os_test::Run({kHelper, "signal", name, std::to_string(message),
                           std::to_string(timeout_ms)});
  EXPECT_GE(code, 10);
  return static_cast<SignalResult>(code - 10);
}

// What the listener thread saw, for the test thread to wait on.
struct Received {
  void Set(uint32_t value, std::function<void()> reply_function) {
    std::lock_guard<std::mutex> hold(lock);
    message = value;
    reply = std::move(reply_function);
    changed.notify_all();
  }
  bool Wait() {
    std::unique_lock<std::mutex> hold(lock);
    return changed.wait_for(hold, std::chrono::seconds(10),
                            [this] { return message.has_value(); });
  }
  std::mutex lock;
  std::condition_variable changed;
  std::optional<uint32_t> message;
  std::function<void()> reply;
};

TEST(SingleInstanceGuardTest, OneHolderPerNameUntilReleased) {
  const std::string name = UniqueName();
  auto first = SingleInstanceGuard::TryAcquire(name);
  ASSERT_TRUE(first);
  EXPECT_FALSE(SingleInstanceGuard::TryAcquire(name));
  EXPECT_TRUE(SingleInstanceGuard::TryAcquire(UniqueName())) << "names are independent";
  first.reset();
  EXPECT_TRUE(SingleInstanceGuard::TryAcquire(name));
}

TEST(SingleInstanceGuardTest, LongNamesStayDistinct) {
  const std::string stem(200, 'x');
  auto a = SingleInstanceGuard::TryAcquire(stem + "a" + UniqueName());
  auto b = SingleInstanceGuard::TryAcquire(stem + "b" + UniqueName());
  EXPECT_TRUE(a);
  EXPECT_TRUE(b);
}

TEST(SingleInstanceGuardTest, KernelReleasesTheNameWhenTheHolderDies) {
  const std::string name = UniqueName();
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t holder = os_test::Start({kHelper, "hold", name}, out[1]);
  close(out[1]);
  ASSERT_GT(holder, 0);
  char line[8] = {};
  ASSERT_GT(read(out[0], line, sizeof(line) - 1), 0);
  close(out[0]);
  EXPECT_STREQ(line, "held\n");

  EXPECT_FALSE(SingleInstanceGuard::TryAcquire(name));
  kill(holder, SIGKILL);
  EXPECT_EQ(os_test::WaitForExit(holder), -SIGKILL);
  EXPECT_TRUE(SingleInstanceGuard::TryAcquire(name));
}

TEST(SingleInstanceGuardTest, AnsweredWhenTheHandlerReplies) {
  const std::string name = UniqueName();
  auto guard = SingleInstanceGuard::TryAcquire(name);
  ASSERT_TRUE(guard);
  Received received;
  std::thread replier;
  // The panel answers from its UI thread, not the listener's: reply from
  // another thread.
  guard->StartListening([&](uint32_t message, std::function<void()> reply) {
    replier = std::thread(std::move(reply));
    received.Set(message, nullptr);
  });
  EXPECT_EQ(SignalFromAnotherProcess(name, kRestoreMessage, 10000),
            SignalResult::kAnswered);
  ASSERT_TRUE(received.Wait());
  EXPECT_EQ(*received.message, kRestoreMessage);
  replier.join();
}

TEST(SingleInstanceGuardTest, NoAnswerWhenTheHandlerNeverReplies) {
  const std::string name = UniqueName();
  auto guard = SingleInstanceGuard::TryAcquire(name);
  ASSERT_TRUE(guard);
  Received received;
  guard->StartListening([&](uint32_t message, std::function<void()> reply) {
    received.Set(message, std::move(reply));
  });
  EXPECT_EQ(SignalFromAnotherProcess(name, 7, 300), SignalResult::kNoAnswer);
  ASSERT_TRUE(received.Wait());
  EXPECT_EQ(*received.message, 7u);

  // A reply kept past the guard's life does nothing.
  guard.reset();
  received.reply();
  received.reply();
}

TEST(SingleInstanceGuardTest, NoAnswerWhileHeldButNotListening) {
  const std::string name = UniqueName();
  auto guard = SingleInstanceGuard::TryAcquire(name);
  ASSERT_TRUE(guard);
  EXPECT_EQ(os::SignalRunningInstance(name, kRestoreMessage,
                                      std::chrono::milliseconds(200)),
            SignalResult::kNoAnswer);
}

TEST(SingleInstanceGuardTest, NobodyListeningForAFreeName) {
  EXPECT_EQ(SignalFromAnotherProcess(UniqueName(), kRestoreMessage, 1000),
            SignalResult::kNobodyListening);
}

// Connects to `name` the way a sender does (the socket address is the name
// and the user id in the abstract namespace) without going through the
// library, so the test can misbehave.
int ConnectRaw(const std::string& name) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  const std::string key = name + "." + std::to_string(getuid());
  memcpy(address.sun_path + 1, key.data(), key.size());
  if (connect(fd, reinterpret_cast<sockaddr*>(&address),
              offsetof(sockaddr_un, sun_path) + 1 + key.size()) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

TEST(SingleInstanceGuardTest, ListenerSurvivesSendersThatMisbehave) {
  const std::string name = UniqueName();
  auto guard = SingleInstanceGuard::TryAcquire(name);
  ASSERT_TRUE(guard);
  Received received;
  guard->StartListening([&](uint32_t message, std::function<void()> reply) {
    received.Set(message, nullptr);
    reply();
  });
  // One hangs up after half a message, one connects and stays silent.
  int partial = ConnectRaw(name);
  ASSERT_GE(partial, 0);
  ASSERT_EQ(send(partial, "ab", 2, 0), 2);
  close(partial);
  int silent = ConnectRaw(name);
  ASSERT_GE(silent, 0);

  EXPECT_EQ(SignalFromAnotherProcess(name, kRestoreMessage, 10000),
            SignalResult::kAnswered);
  ASSERT_TRUE(received.Wait());
  EXPECT_EQ(*received.message, kRestoreMessage);
  close(silent);
}

// Makes an executable copy of `source` named `name` in `folder`.
std::string CopyProgram(const std::string& source, const std::string& folder,
                        const std::string& name) {
  std::filesystem::path target = std::filesystem::path(folder) / name;
  std::filesystem::copy_file(source, target);
  std::filesystem::permissions(target, std::filesystem::perms::owner_all);
  return target.string();
}

class TerminateFirstProcessNamedTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.CreateUniqueTempDir());
    name_ = "OxbrookTest-" + std::to_string(getpid());
    sleeper_ = CopyProgram("/bin/sleep", temp_.path().value(), name_);
  }

  cr_base::ScopedTempDir temp_;
  std::string name_;
  std::string sleeper_;
};

TEST_F(TerminateFirstProcessNamedTest, EndsTheProcessWithThatFileNameInAnyCase) {
  pid_t sleeper = os_test::Start({sleeper_, "60"});
  ASSERT_GT(sleeper, 0);
  std::string lower = name_;
  for (char& c : lower)
    c = static_cast<char>(tolower(c));
  EXPECT_TRUE(os::TerminateFirstProcessNamed(lower));
  EXPECT_EQ(os_test::WaitForExit(sleeper), -SIGKILL);
  EXPECT_FALSE(os::TerminateFirstProcessNamed(name_)) << "nothing of that name is left";
}

TEST_F(TerminateFirstProcessNamedTest, NeverEndsTheCaller) {
  // The caller carries the name too (a copy of the helper in another folder):
  // the sleeper is ended, the caller lives on and reports it.
  std::filesystem::create_directory(temp_.path().value() + "/caller");
  const std::string caller = CopyProgram(kHelper, temp_.path().value() + "/caller", name_);
  pid_t sleeper = os_test::Start({sleeper_, "60"});
  ASSERT_GT(sleeper, 0);
  EXPECT_EQ(os_test::Run({caller, "terminate", name_}), 21);
  EXPECT_EQ(os_test::WaitForExit(sleeper), -SIGKILL);
  // Alone, the caller finds nobody.
  EXPECT_EQ(os_test::Run({caller, "terminate", name_}), 20);
}

TEST_F(TerminateFirstProcessNamedTest, SkipsZombies) {
  pid_t sleeper = os_test::Start({sleeper_, "60"});
  ASSERT_GT(sleeper, 0);
  kill(sleeper, SIGKILL);
  // Not reaped yet: a zombie that still carries the name.
  ASSERT_TRUE(os_test::WaitUntil([&] {
    FILE* stat = fopen(("/proc/" + std::to_string(sleeper) + "/stat").c_str(), "r");
    char state = 0;
    if (stat) {
      if (fscanf(stat, "%*d (%*[^)]) %c", &state) != 1)
        state = 0;
      fclose(stat);
    }
    return state == 'Z';
  }));
  EXPECT_FALSE(os::TerminateFirstProcessNamed(name_));
  EXPECT_EQ(os_test::WaitForExit(sleeper), -SIGKILL);
}

TEST(ExecutablePathTest, IsTheRunningProgram) {
  const std::string path = os::ExecutablePath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path[0], '/');
  EXPECT_EQ(std::filesystem::path(path).filename(), "os_tests");
}

}  // namespace
