#include "shell/LogFile.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>

#include "platform/base/scoped_temp_dir.h"
#include "zip_test_util.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct LogLine {
  std::string severity;
  std::string source;
  int line;
  std::string text;
};

std::vector<LogLine> ParseLog(const fs::path& path) {
  static const std::regex kLayout(
      R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[\d+:\d+\] (\w+) (\S+)\((\d+)\): (.*)$)");
  std::vector<LogLine> lines;
  std::istringstream text(zip_test::ReadBytes(path));
  for (std::string line; std::getline(text, line);) {
    std::smatch match;
    EXPECT_TRUE(std::regex_match(line, match, kLayout)) << line;
    if (!match.empty())
      lines.push_back({match[1], match[2], std::stoi(match[3]), match[4]});
  }
  return lines;
}

// Runs a copy of the log helper from `folder` with XDG_STATE_HOME at
// `state_home`; its exit code.
int RunHelperFrom(const fs::path& folder, const fs::path& state_home) {
  const fs::path helper = folder / "panel";
  if (!fs::exists(helper))
    fs::copy_file(OXBROOK_LOG_HELPER, helper);
  std::vector<std::string> env_strings = {"XDG_STATE_HOME=" + state_home.string(),
                                          "HOME=" + state_home.string()};
  std::vector<char*> env;
  for (std::string& entry : env_strings)
    env.push_back(entry.data());
  env.push_back(nullptr);
  std::string program = helper.string();
  char* argv[] = {program.data(), nullptr};
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, env.data()) != 0)
    return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The lines the helper writes after opening the log; `skip` lines before them
// are the log set-up's own.
void ExpectHelperLines(std::vector<LogLine> lines, size_t skip = 0) {
  ASSERT_GE(lines.size(), skip);
  lines.erase(lines.begin(), lines.begin() + skip);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].severity, "INFO");
  EXPECT_EQ(lines[0].source, "log_file_helper");
  EXPECT_EQ(lines[0].text, "helper started");
  EXPECT_EQ(lines[1].severity, "WARNING");
  EXPECT_EQ(lines[1].source, "util");
  EXPECT_EQ(lines[1].line, 344);
  EXPECT_EQ(lines[1].text, "two\\nlines") << "one line per message";
}

class LogFileTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(temp_.CreateUniqueTempDir()); }
  fs::path Folder(const char* name) {
    fs::path folder = fs::path(temp_.path().value()) / name;
    fs::create_directories(folder);
    return folder;
  }
  cr_base::ScopedTempDir temp_;
};

TEST_F(LogFileTest, WritesNextToTheProgramAndAppends) {
  const fs::path program = Folder("program");
  const fs::path state = Folder("state");
  ASSERT_EQ(RunHelperFrom(program, state), 0);
  ExpectHelperLines(ParseLog(program / "uitool.log"));
  EXPECT_FALSE(fs::exists(state / "oxbrook" / "uitool.log"));

  ASSERT_EQ(RunHelperFrom(program, state), 0);
  EXPECT_EQ(ParseLog(program / "uitool.log").size(), 4u) << "a second start appends";
}

TEST_F(LogFileTest, FallsBackToTheStateFolderWhereTheProgramFolderCannotTakeIt) {
  // Tests run as any user, root included, for whom no folder is read-only: a
  // folder in the log file's place makes the program folder unusable for all.
  const fs::path program = Folder("program");
  fs::create_directory(program / "uitool.log");
  const fs::path state = Folder("state");
  ASSERT_EQ(RunHelperFrom(program, state), 0);
  const std::vector<LogLine> lines = ParseLog(state / "oxbrook" / "uitool.log");
  ASSERT_FALSE(lines.empty());
  // The fallback log says why it is not next to the program.
  EXPECT_EQ(lines[0].severity, "WARNING");
  EXPECT_NE(lines[0].text.find((program / "uitool.log").string()),
            std::string::npos);
  ExpectHelperLines(lines, 1);
}

// What may sit where the log file next to the program goes, put there by
// whoever can write that folder. None of it is written to or through: the log
// goes to the state folder instead, and the thing is left as it was.
struct PlantedLog {
  const char* what;
  // Plants it at `log`; `aside` is a folder for anything it points to.
  std::function<void(const fs::path& log, const fs::path& aside)> plant;
};

const PlantedLog kPlantedLogs[] = {
    {"a link to another file",
     [](const fs::path& log, const fs::path& aside) {
       zip_test::WriteBytes(aside / "precious", "keep");
       fs::create_symlink(aside / "precious", log);
     }},
    {"a link to a file not yet there",
     [](const fs::path& log, const fs::path& aside) {
       fs::create_symlink(aside / "created-through-the-link", log);
     }},
    {"a FIFO nobody reads",
     [](const fs::path& log, const fs::path&) { ASSERT_EQ(mkfifo(log.c_str(), 0600), 0); }},
    {"a second name of another file",
     [](const fs::path& log, const fs::path& aside) {
       zip_test::WriteBytes(aside / "precious", "keep");
       fs::create_hard_link(aside / "precious", log);
     }},
    {"a file of another user",
     [](const fs::path& log, const fs::path&) {
       zip_test::WriteBytes(log, "theirs");
       ASSERT_EQ(chown(log.c_str(), 65534, 65534), 0);
     }},
};

class PlantedLogTest : public LogFileTest,
                       public testing::WithParamInterface<PlantedLog> {};

TEST_P(PlantedLogTest, IsNeitherWrittenNorFollowed) {
  const fs::path program = Folder("program");
  const fs::path aside = Folder("aside");
  const fs::path state = Folder("state");
  const fs::path planted = program / "uitool.log";
  GetParam().plant(planted, aside);
  ASSERT_FALSE(HasFatalFailure());
  struct stat before;
  ASSERT_EQ(lstat(planted.c_str(), &before), 0);

  ASSERT_EQ(RunHelperFrom(program, state), 0);
  ExpectHelperLines(ParseLog(state / "oxbrook" / "uitool.log"), 1);

  struct stat after;
  ASSERT_EQ(lstat(planted.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_size, before.st_size);
  EXPECT_FALSE(fs::exists(aside / "created-through-the-link"));
  if (fs::exists(aside / "precious")) {
    EXPECT_EQ(zip_test::ReadBytes(aside / "precious"), "keep");
  }
}

INSTANTIATE_TEST_SUITE_P(Planted, PlantedLogTest, testing::ValuesIn(kPlantedLogs));

}  // namespace
