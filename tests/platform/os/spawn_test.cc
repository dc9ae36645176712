/*
 * Checks os::SpawnDetached. Arguments must reach the program untouched, with no shell. The child
 * must be reaped, lead its own session and start with no signals blocked, and a program that
 * cannot start must give false. Results are seen through files the child writes in a temporary
 * folder, polled with WaitUntil rather than waited on.
 */
#include "platform/os/spawn.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/base/scoped_temp_dir.h"
#include "process_test_util.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

// Children of this process, zombies included, found under /proc.
int CountChildren() {
  int count = 0;
  DIR* proc = opendir("/proc");
  while (dirent* entry = readdir(proc)) {
    FILE* stat = fopen((std::string("/proc/") + entry->d_name + "/stat").c_str(), "r");
    if (!stat)
      continue;
    int parent = 0;
    // The format skips the pid, the command in parentheses and the state, then reads the parent
    // pid.
    if (fscanf(stat, "%*d (%*[^)]) %*c %d", &parent) == 1 && parent == getpid())
      ++count;
    fclose(stat);
  }
  closedir(proc);
  return count;
}

class SpawnDetachedTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(temp_.CreateUniqueTempDir()); }
  std::string Path(const std::string& name) { return temp_.path().value() + "/" + name; }

  cr_base::ScopedTempDir temp_;
};

TEST_F(SpawnDetachedTest, PassesArgumentsAsTheyAreWithoutAShell) {
  // The name holds a space, a semicolon, $(...), quotes and a glob. Under a shell it would be
  // split, or "touch pwned" would run.
  const std::string odd_name = Path("a b;$(touch pwned)'\"*");
  ASSERT_TRUE(os::SpawnDetached({"touch", odd_name}));
  EXPECT_TRUE(os_test::WaitUntil([&] { return access(odd_name.c_str(), F_OK) == 0; }));
  EXPECT_NE(access(Path("pwned").c_str(), F_OK), 0);
  EXPECT_TRUE(os_test::WaitUntil([] { return CountChildren() == 0; }))
      << "the child was reaped, no zombie is left";
}

TEST_F(SpawnDetachedTest, ChildGetsItsOwnSessionAndNoBlockedSignals) {
  // os_tests blocks SIGINT and SIGTERM in every thread, as the panel does.
  const std::string out = Path("out");
  ASSERT_TRUE(os::SpawnDetached(
      {"sh", "-c",
       "{ grep SigBlk /proc/self/status; echo \"$$ $(cut -d' ' -f6 /proc/$$/stat)\"; } > \"$0.tmp\" && mv \"$0.tmp\" \"$0\"",
       out}));
  ASSERT_TRUE(os_test::WaitUntil([&] { return access(out.c_str(), F_OK) == 0; }));
  std::istringstream lines(ReadFile(out));
  std::string blocked, pid, session;
  std::getline(lines, blocked);
  lines >> pid >> session;
  // An all-zero SigBlk mask means the child blocks nothing, even though the test process blocks
  // SIGINT and SIGTERM.
  EXPECT_EQ(blocked, "SigBlk:\t0000000000000000");
  // Field 6 of /proc/<pid>/stat is the session id. It equals the pid only for a session leader.
  EXPECT_EQ(pid, session) << "the child leads a session of its own";
}

TEST_F(SpawnDetachedTest, FalseWhenNothingCanBeStarted) {
  // The cases are an empty argv, an empty program name, a program not on the path and a file
  // without execute permission. Each one must report false.
  EXPECT_FALSE(os::SpawnDetached({}));
  EXPECT_FALSE(os::SpawnDetached({""}));
  EXPECT_FALSE(os::SpawnDetached({"oxbrook-no-such-program-here", "x"}));
  const std::string not_executable = Path("plain");
  std::ofstream(not_executable) << "data";
  EXPECT_FALSE(os::SpawnDetached({not_executable}));
}

}  // namespace
