#include "platform/os/single_instance.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <optional>

#include "platform/base/scoped_temp_dir.h"
#include "platform/base/scoped_fd.h"
#include "platform/os/user_runtime_folder.h"
#include "process_test_util.h"

namespace {

namespace fs = std::filesystem;
using os::SignalResult;
using os::SingleInstanceGuard;

constexpr uint32_t kRestoreMessage = 0x470;
constexpr int kNobody = 65534;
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

// A helper process running "hold NAME ...", talked to through its stdin and
// stdout; killed when the test ends.
class Holder {
 public:
  explicit Holder(std::vector<std::string> args, int uid = -1) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
      return;
    args.insert(args.begin(), {kHelper, "hold"});
    pid_ = os_test::Start(args, {.stdin_fd = in[0], .stdout_fd = out[1], .uid = uid});
    close(in[0]);
    close(out[1]);
    to_child_ = fdopen(in[1], "w");
    from_child_ = fdopen(out[0], "r");
  }
  ~Holder() {
    if (pid_ > 0 && os_test::StillRunning(pid_)) {
      kill(pid_, SIGKILL);
      os_test::WaitForExit(pid_);
    }
    if (to_child_)
      fclose(to_child_);
    if (from_child_)
      fclose(from_child_);
  }
  pid_t pid() const { return pid_; }

  // The next line the helper writes, without its newline.
  std::string ReadLine() {
    char line[64] = {};
    if (!from_child_ || !fgets(line, sizeof(line), from_child_))
      return "(nothing)";
    line[strcspn(line, "\n")] = 0;
    return line;
  }
  void WriteLine() {
    fputs("go\n", to_child_);
    fflush(to_child_);
  }

 private:
  pid_t pid_ = -1;
  FILE* to_child_ = nullptr;
  FILE* from_child_ = nullptr;
};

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

TEST(SingleInstanceGuardTest, LongAndOddNamesStayDistinct) {
  const std::string stem(200, 'x');
  auto a = SingleInstanceGuard::TryAcquire(stem + "a" + UniqueName());
  auto b = SingleInstanceGuard::TryAcquire(stem + "b" + UniqueName());
  auto c = SingleInstanceGuard::TryAcquire("../" + UniqueName());
  EXPECT_TRUE(a);
  EXPECT_TRUE(b);
  EXPECT_TRUE(c);
}

TEST(SingleInstanceGuardTest, KernelReleasesTheNameWhenTheHolderDies) {
  const std::string name = UniqueName();
  Holder holder({name});
  ASSERT_EQ(holder.ReadLine(), "held");

  EXPECT_FALSE(SingleInstanceGuard::TryAcquire(name));
  kill(holder.pid(), SIGKILL);
  EXPECT_EQ(os_test::WaitForExit(holder.pid()), -SIGKILL);
  // Its socket file is left behind; the next holder replaces it.
  auto next = SingleInstanceGuard::TryAcquire(name);
  ASSERT_TRUE(next);
  next->StartListening([](uint32_t, std::function<void()> reply) { reply(); });
  EXPECT_EQ(SignalFromAnotherProcess(name, kRestoreMessage, 10000), SignalResult::kAnswered);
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
  const os::RunningInstance instance =
      os::SignalRunningInstance(name, kRestoreMessage, std::chrono::milliseconds(200));
  EXPECT_EQ(instance.result, SignalResult::kNoAnswer);
  EXPECT_EQ(instance.pid, getpid()) << "the holder, from the peer credentials";
}

TEST(SingleInstanceGuardTest, NobodyListeningForAFreeName) {
  EXPECT_EQ(SignalFromAnotherProcess(UniqueName(), kRestoreMessage, 1000),
            SignalResult::kNobodyListening);
}

// Connects to the socket of `name`, without going through the library, so
// the test can misbehave. Invalid once the queue is full.
cr_base::ScopedFD ConnectRaw(const std::string& name) {
  cr_base::ScopedFD fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  const std::string path = std::string(getenv("XDG_RUNTIME_DIR")) + "/" + name + ".sock";
  strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  if (connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    return cr_base::ScopedFD();
  return fd;
}

TEST(SingleInstanceGuardTest, ListenerSurvivesSendersThatMisbehave) {
  const std::string name = "misbehave-" + std::to_string(getpid());
  auto guard = SingleInstanceGuard::TryAcquire(name);
  ASSERT_TRUE(guard);
  Received received;
  guard->StartListening([&](uint32_t message, std::function<void()> reply) {
    received.Set(message, nullptr);
    reply();
  });
  // One hangs up after half a message, one connects and stays silent.
  cr_base::ScopedFD partial = ConnectRaw(name);
  ASSERT_TRUE(partial);
  ASSERT_EQ(send(partial.get(), "ab", 2, 0), 2);
  partial.reset();
  cr_base::ScopedFD silent = ConnectRaw(name);
  ASSERT_TRUE(silent);

  EXPECT_EQ(SignalFromAnotherProcess(name, kRestoreMessage, 10000),
            SignalResult::kAnswered);
  ASSERT_TRUE(received.Wait());
  EXPECT_EQ(*received.message, kRestoreMessage);
}

// A holder whose accept queue is full is busy, not hung: the sender keeps
// trying until its time-out instead of giving up at once.
TEST(SingleInstanceGuardTest, FullAcceptQueueIsRetried) {
  const std::string name = "busy-" + std::to_string(getpid());
  auto guard = SingleInstanceGuard::TryAcquire(name);
  ASSERT_TRUE(guard);
  std::vector<cr_base::ScopedFD> queued;
  while (cr_base::ScopedFD fd = ConnectRaw(name))
    queued.push_back(std::move(fd));
  ASSERT_GT(queued.size(), 0u);
  ASSERT_EQ(errno, EAGAIN);
  queued.clear();  // hung up, but still queued until accepted

  auto sent = std::async(std::launch::async, [&] {
    return os::SignalRunningInstance(name, kRestoreMessage, std::chrono::seconds(20)).result;
  });
  // Let the sender meet the full queue before it drains.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  guard->StartListening([](uint32_t, std::function<void()> reply) { reply(); });
  EXPECT_EQ(sent.get(), SignalResult::kAnswered);
}

// CPU time (user + system, in clock ticks) `pid` has used so far.
long CpuTicks(pid_t pid) {
  std::ifstream stat_file("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat_file)), {});
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string skip;
  for (int field = 3; field < 14; ++field)
    fields >> skip;
  long user = 0, system = 0;
  fields >> user >> system;
  return user + system;
}

// Out of descriptors, accept fails while the connection stays queued: the
// listener must pause rather than spin on it, and serve the connection once a
// descriptor is free.
TEST(SingleInstanceGuardTest, ListenerWaitsOutAShortageOfDescriptors) {
  const std::string name = UniqueName();
  Holder holder({name, "answer", "limit-fds"});
  ASSERT_EQ(holder.ReadLine(), "held");
  ASSERT_EQ(holder.ReadLine(), "limited");

  auto sent = std::async(std::launch::async, [&] {
    return os::SignalRunningInstance(name, kRestoreMessage, std::chrono::seconds(30)).result;
  });
  // A spinning listener takes a whole core; a waiting one next to nothing.
  // (A loaded machine can only make a spinning one look better, never a
  // waiting one worse.)
  const long ticks_before = CpuTicks(holder.pid());
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu_seconds =
      static_cast<double>(CpuTicks(holder.pid()) - ticks_before) / sysconf(_SC_CLK_TCK);
  EXPECT_LT(cpu_seconds, seconds / 4) << "the listener spins while out of descriptors";

  holder.WriteLine();
  ASSERT_EQ(holder.ReadLine(), "freed");
  EXPECT_EQ(sent.get(), SignalResult::kAnswered);
}

// Environment variables of one test, restored when it ends.
class ScopedEnvironment {
 public:
  void Set(const char* name, const std::optional<std::string>& value) {
    if (const char* old = getenv(name))
      saved_.emplace_back(name, std::string(old));
    else
      saved_.emplace_back(name, std::nullopt);
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Where the lock lives decides who can take or answer it. A shared temporary
// folder ($TMPDIR, open to every user like /tmp) and a runtime folder, and
// another local user ("nobody") who prepares them before our user starts.
struct FolderCase {
  const char* what;
  // Prepares the folders; `temp` is the shared temporary folder, `name` the
  // instance name; may leave a squatter running in `squatter`.
  std::function<void(ScopedEnvironment&, const fs::path& temp, const std::string& name,
                     std::optional<Holder>& squatter)>
      prepare;
  bool usable;  // our user can hold the name (else: the start is refused)
};

void Chown(const fs::path& path, int uid) {
  ASSERT_EQ(lchown(path.c_str(), uid, uid), 0) << path;
}

const FolderCase kFolderCases[] = {
    {"no runtime folder: a fallback folder is made, for this user only",
     [](ScopedEnvironment& env, const fs::path&, const std::string&, auto&) {
       env.Set("XDG_RUNTIME_DIR", std::nullopt);
     },
     true},
    {"a runtime folder open to others is not used: the fallback is",
     [](ScopedEnvironment& env, const fs::path& temp, const std::string&, auto&) {
       fs::create_directory(temp / "open-runtime");
       fs::permissions(temp / "open-runtime", fs::perms::all);
       env.Set("XDG_RUNTIME_DIR", (temp / "open-runtime").string());
     },
     true},
    {"another user's runtime folder, where that user holds the name, is not used",
     [](ScopedEnvironment& env, const fs::path& temp, const std::string& name,
        std::optional<Holder>& squatter) {
       fs::create_directory(temp / "their-runtime");
       fs::permissions(temp / "their-runtime", fs::perms::owner_all);
       Chown(temp / "their-runtime", kNobody);
       env.Set("XDG_RUNTIME_DIR", (temp / "their-runtime").string());
       squatter.emplace(std::vector<std::string>{name, "answer"}, kNobody);
       ASSERT_EQ(squatter->ReadLine(), "held");
     },
     true},
    {"a fallback folder made by another user, holding and answering the name, is refused",
     [](ScopedEnvironment& env, const fs::path& temp, const std::string& name,
        std::optional<Holder>& squatter) {
       env.Set("XDG_RUNTIME_DIR", std::nullopt);
       // The squatter takes the name in its own fallback folder, which is
       // then put where ours would be.
       squatter.emplace(std::vector<std::string>{name, "answer"}, kNobody);
       ASSERT_EQ(squatter->ReadLine(), "held");
       fs::rename(temp / ("runtime-" + std::to_string(kNobody)), os::FallbackRuntimeFolder());
     },
     false},
    {"a fallback folder of ours open to others is refused",
     [](ScopedEnvironment& env, const fs::path&, const std::string&, auto&) {
       env.Set("XDG_RUNTIME_DIR", std::nullopt);
       fs::create_directory(os::FallbackRuntimeFolder());
       fs::permissions(os::FallbackRuntimeFolder(), fs::perms::owner_all | fs::perms::others_exec);
     },
     false},
    {"a link in place of the fallback folder is refused",
     [](ScopedEnvironment& env, const fs::path& temp, const std::string&, auto&) {
       env.Set("XDG_RUNTIME_DIR", std::nullopt);
       fs::create_directory(temp / "elsewhere");
       fs::permissions(temp / "elsewhere", fs::perms::owner_all);
       fs::create_directory_symlink(temp / "elsewhere", os::FallbackRuntimeFolder());
     },
     false},
};

class RuntimeFolderTest : public testing::TestWithParam<FolderCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.CreateUniqueTempDir());
    // Like /tmp: every user may make entries, and only remove their own.
    fs::permissions(temp_.path().value(), fs::perms::all | fs::perms::sticky_bit);
    env_.Set("TMPDIR", temp_.path().value());
  }

  cr_base::ScopedTempDir temp_;
  ScopedEnvironment env_;
};

TEST_P(RuntimeFolderTest, OnlyThisUserCanTakeOrAnswerTheName) {
  const std::string name = UniqueName();
  std::optional<Holder> squatter;
  GetParam().prepare(env_, fs::path(temp_.path().value()), name, squatter);
  ASSERT_FALSE(HasFatalFailure());

  // Whatever another user prepared, it never answers us.
  const os::RunningInstance before =
      os::SignalRunningInstance(name, kRestoreMessage, std::chrono::seconds(2));
  EXPECT_EQ(before.result, SignalResult::kNobodyListening);

  auto guard = SingleInstanceGuard::TryAcquire(name);
  EXPECT_EQ(static_cast<bool>(guard), GetParam().usable);
  if (!guard)
    return;
  guard->StartListening([](uint32_t, std::function<void()> reply) { reply(); });
  const os::RunningInstance after =
      os::SignalRunningInstance(name, kRestoreMessage, std::chrono::seconds(10));
  EXPECT_EQ(after.result, SignalResult::kAnswered);
  EXPECT_EQ(after.pid, getpid());

  // Every usable case ends up in the fallback folder, made for this user only.
  struct stat folder;
  ASSERT_EQ(lstat(os::FallbackRuntimeFolder().c_str(), &folder), 0);
  EXPECT_TRUE(S_ISDIR(folder.st_mode));
  EXPECT_EQ(folder.st_uid, geteuid());
  EXPECT_EQ(folder.st_mode & 07777, 0700u);
}

INSTANTIATE_TEST_SUITE_P(Folders, RuntimeFolderTest, testing::ValuesIn(kFolderCases));

// Makes an executable copy of `source` named `name` in `folder`.
std::string CopyProgram(const std::string& source, const fs::path& folder,
                        const std::string& name) {
  fs::create_directories(folder);
  const fs::path target = folder / name;
  fs::copy_file(source, target);
  fs::permissions(target, fs::perms::owner_all);
  return target.string();
}

class TerminateRunningInstanceTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(temp_.CreateUniqueTempDir()); }
  fs::path Temp() const { return temp_.path().value(); }
  cr_base::ScopedTempDir temp_;
};

// The holder does not answer: a caller running the same program file ends
// it, and only it; a process of the same file name that is another program
// lives on.
TEST_F(TerminateRunningInstanceTest, EndsOnlyTheHolderRunningTheSameProgram) {
  const std::string name = UniqueName();
  const std::string helper_name = fs::path(kHelper).filename();
  const pid_t decoy = os_test::Start({CopyProgram("/bin/sleep", Temp() / "decoy", helper_name), "60"});
  ASSERT_GT(decoy, 0);
  Holder holder({name});
  ASSERT_EQ(holder.ReadLine(), "held");

  EXPECT_EQ(os_test::Run({kHelper, "terminate", name}), 21);
  EXPECT_EQ(os_test::WaitForExit(holder.pid()), -SIGKILL);
  EXPECT_TRUE(os_test::StillRunning(decoy));
  kill(decoy, SIGKILL);
  os_test::WaitForExit(decoy);
}

// A holder that is another program (here the helper, seen from os_tests, or
// a copy of it, which is another file) is never ended, nor is the caller.
TEST_F(TerminateRunningInstanceTest, LeavesAHolderThatIsAnotherProgram) {
  const std::string name = UniqueName();
  Holder holder({name});
  ASSERT_EQ(holder.ReadLine(), "held");
  const os::RunningInstance instance =
      os::SignalRunningInstance(name, kRestoreMessage, std::chrono::milliseconds(200));
  ASSERT_EQ(instance.result, SignalResult::kNoAnswer);
  EXPECT_EQ(instance.pid, holder.pid());
  EXPECT_FALSE(os::TerminateRunningInstance(instance));

  const std::string copy = CopyProgram(kHelper, Temp() / "copy", fs::path(kHelper).filename());
  EXPECT_EQ(os_test::Run({copy, "terminate", name}), 20);
  EXPECT_TRUE(os_test::StillRunning(holder.pid()));

  // Nor the caller, when it holds the name itself.
  const std::string own_name = UniqueName();
  auto own = SingleInstanceGuard::TryAcquire(own_name);
  ASSERT_TRUE(own);
  const os::RunningInstance self =
      os::SignalRunningInstance(own_name, kRestoreMessage, std::chrono::milliseconds(200));
  ASSERT_EQ(self.pid, getpid());
  EXPECT_FALSE(os::TerminateRunningInstance(self));
}

TEST(ExecutablePathTest, IsTheRunningProgram) {
  const std::string path = os::ExecutablePath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path[0], '/');
  EXPECT_EQ(fs::path(path).filename(), "os_tests");
}

}  // namespace
