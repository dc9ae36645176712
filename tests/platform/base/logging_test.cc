/*
 * Exercises the file logger end to end. Each test opens a log in a fresh temp folder through the
 * fixture's Open, writes lines with the logging macros, then closes the file and reads it back
 * line by line. MatchLine checks each line against one layout: timestamp, process and thread ids,
 * severity, source name, line number and message. It returns only the message text, or a marker
 * saying what differed, so a failed EXPECT_EQ shows the cause. TearDown closes the log and resets
 * the minimum level, debug-check state and handler, so global logger state does not carry into the
 * next test.
 */
#include "platform/base/logging.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/file_util.h"
#include "platform/base/scoped_temp_dir.h"

namespace logging {
namespace {

using cr_base::FilePath;

// Splits on '\n' with getline, which drops the newline itself, so a final line without '\n' still
// counts. The result of ReadFileToString is ignored; tests catch a bad read through the line
// count.
std::vector<std::string> ReadLines(const FilePath& path) {
  std::string contents;
  file_util::ReadFileToString(path, &contents);
  std::vector<std::string> lines;
  std::istringstream stream(contents);
  for (std::string line; std::getline(stream, line);)
    lines.push_back(line);
  return lines;
}

// The text after "<source>(<line>): " of a line in the layout the log uses.
std::string MatchLine(const std::string& line, const std::string& severity, const std::string& source) {
  // Built once, being static. Group 1 is the severity, 2 the source name, 3 the line number and 4
  // the message. Group 3 is not compared here, so tests check line numbers with find.
  static const std::regex kLayout(
      R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} \[\d+:\d+\] ([A-Z_]+) (\S+)\((\d+)\): (.*)$)");
  std::smatch match;
  if (!std::regex_match(line, match, kLayout))
    return "<layout mismatch: " + line + ">";
  // Returns a marker such as "<WARNING x>" rather than the message, so a wrong severity or source
  // can never equal an expected message.
  if (match[1] != severity || match[2] != source)
    return "<" + std::string(match[1]) + " " + std::string(match[2]) + ">";
  return match[4];
}

// Counts calls to CountAndFail, so a test can prove a condition or stream argument was never
// evaluated. SetUp resets it for each test.
int g_evaluations = 0;
bool CountAndFail() {
  ++g_evaluations;
  return false;
}

class LoggingTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_dir_.CreateUniqueTempDir());
    log_path_ = temp_dir_.path().Append("uitool.log");
    g_evaluations = 0;
  }
  void TearDown() override {
    // Global logger settings outlive a test, so each one is put back to its default here, with the
    // log file closed first.
    CloseLogFile();
    SetMinLogLevel(LOG_INFO);
    g_dcheck_state = 0;
    SetLogMessageHandler(nullptr);
  }

  // Opens the log as the panel does.
  bool Open(OldFileDeletionState old_file = APPEND_TO_OLD_LOG_FILE, size_t max_size = 0x100000,
            DcheckState dcheck = DISABLE_DCHECK_FOR_NON_OFFICIAL_RELEASE_BUILDS) {
    // Logs only to the file, with locking. The default size limit 0x100000 is 1048576 bytes, and
    // debug checks default to off.
    return BaseInitLoggingImpl_built_with_NDEBUG(log_path_.value(), LOG_ONLY_TO_FILE, LOCK_LOG_FILE,
                                                 old_file, dcheck, max_size);
  }

  // Closes the log before reading, so the whole output is on disk. A test that logs again
  // afterwards must call Open again.
  std::vector<std::string> Lines() {
    CloseLogFile();
    return ReadLines(log_path_);
  }

  cr_base::ScopedTempDir temp_dir_;
  FilePath log_path_;
};

TEST_F(LoggingTest, OneLinePerMessageWithSeveritySourceAndLine) {
  ASSERT_TRUE(Open());
  // A level of -1 lets every severity through, including level 0 used below.
  SetMinLogLevel(-1);
  // LOG_AT takes a numeric severity with an explicit source and line. As the expectations show, 0
  // to 3 print as INFO, WARNING, ERROR and ERROR_REPORT.
  LOG_AT(0, "ResourceLoader", 120) << "ResourceLoader: file /x over 30 days, will delete.";
  // A full path is shortened to the part below "src/" with the extension dropped, as in the
  // SourceNameFromFile test at the end. The line number still appears as "(344): ".
  LOG_AT(1, "/work/main/src/shell/util.cc", 344) << "ShellExeHelper url failed " << 2u;
  LOG_AT(2, "src/entrance/BelvoMainLoop.cc", 42) << "two";
  LOG_AT(3, "/a/src/PublicModel/threads/BelvoThreadImpl.cc", 7) << "three";
  // Carriage return and newline are written as backslash-letter pairs, so one message never spans
  // two lines of the file.
  LOG(INFO) << "carriage\r\nreturn";
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(MatchLine(lines[0], "INFO", "ResourceLoader"), "ResourceLoader: file /x over 30 days, will delete.");
  EXPECT_NE(lines[0].find("ResourceLoader(120): "), std::string::npos);
  EXPECT_EQ(MatchLine(lines[1], "WARNING", "shell/util"), "ShellExeHelper url failed 2");
  EXPECT_NE(lines[1].find("(344): "), std::string::npos);
  EXPECT_EQ(MatchLine(lines[2], "ERROR", "entrance/BelvoMainLoop"), "two");
  EXPECT_EQ(MatchLine(lines[3], "ERROR_REPORT", "PublicModel/threads/BelvoThreadImpl"), "three");
  EXPECT_EQ(MatchLine(lines[4], "INFO", "logging_test"), "carriage\\r\\nreturn");
  // The bracket starts with the process id, followed by ':' and the thread id.
  EXPECT_NE(lines[4].find("[" + std::to_string(getpid()) + ":"), std::string::npos);
}

TEST_F(LoggingTest, AppendsOrTruncatesPerTheOldFileFlag) {
  // Leaves an existing 9-byte line for the append case to keep.
  ASSERT_EQ(file_util::WriteFile(log_path_, "old line\n", 9), 9);
  ASSERT_TRUE(Open(APPEND_TO_OLD_LOG_FILE));
  LOG(INFO) << "appended";
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "old line");

  // Deleting the old file also drops the "appended" line written above, leaving only "fresh".
  ASSERT_TRUE(Open(DELETE_OLD_LOG_FILE));
  LOG(INFO) << "fresh";
  lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(MatchLine(lines[0], "INFO", "logging_test"), "fresh");
}

TEST_F(LoggingTest, KeepsOneOldGenerationPastTheSizeLimit) {
  // Twelve lines of this layout together pass 300 bytes, so the log must roll over at least once.
  constexpr size_t kMaxSize = 300;
  ASSERT_TRUE(Open(APPEND_TO_OLD_LOG_FILE, kMaxSize));
  for (int i = 0; i < 12; ++i)
    LOG(INFO) << "line " << i;
  CloseLogFile();
  // The older generation is the log path with ".old" appended. Anything older than that one
  // generation is lost.
  FilePath old_path(log_path_.value() + ".old");
  std::vector<std::string> lines = ReadLines(old_path);
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : ReadLines(log_path_))
    lines.push_back(line);
  // The last two generations hold the newest lines, whole and in order.
  int first = std::stoi(MatchLine(lines.front(), "INFO", "logging_test").substr(5));
  ASSERT_EQ(static_cast<int>(lines.size()), 12 - first);
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(MatchLine(lines[i], "INFO", "logging_test"), "line " + std::to_string(first + i));
  file_util::FileInfo old_info;
  file_util::FileInfo current_info;
  ASSERT_TRUE(file_util::GetFileInfo(old_path, &old_info));
  ASSERT_TRUE(file_util::GetFileInfo(log_path_, &current_info));
  // The old file being over the limit and the current one within it shows that rollover happens
  // only once a write has taken the file past kMaxSize.
  EXPECT_GT(old_info.size, static_cast<int64_t>(kMaxSize));
  EXPECT_LE(current_info.size, static_cast<int64_t>(kMaxSize));
}

TEST_F(LoggingTest, MinLevelSkipsBuildingLowerLines) {
  ASSERT_TRUE(Open());
  SetMinLogLevel(LOG_WARNING);
  EXPECT_EQ(GetMinLogLevel(), LOG_WARNING);
  // The count staying 0 proves that a line below the minimum level never evaluates its stream
  // arguments.
  LOG(INFO) << "skipped " << CountAndFail();
  LOG(WARNING) << "kept";
  std::vector<std::string> lines = Lines();
  EXPECT_EQ(g_evaluations, 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(MatchLine(lines[0], "WARNING", "logging_test"), "kept");
}

TEST_F(LoggingTest, DebugChecksLogNothingUntilSwitchedOn) {
  ASSERT_TRUE(Open());
  // Debug checks stay off until Open is called with the enabling flag.
  EXPECT_EQ(g_dcheck_state, 0);
  // While disabled, neither the DCHECK condition nor the DLOG line is evaluated or written.
  DCHECK(CountAndFail()) << "more";
  DLOG(INFO) << "debug only";
  EXPECT_EQ(g_evaluations, 0);
  EXPECT_TRUE(Lines().empty());

  ASSERT_TRUE(Open(APPEND_TO_OLD_LOG_FILE, 0x100000, ENABLE_DCHECK_FOR_NON_OFFICIAL_RELEASE_BUILDS));
  EXPECT_EQ(g_dcheck_state, 1);
  DCHECK(CountAndFail()) << "more";
  // A passing check writes nothing, so exactly one line is expected.
  DCHECK(true) << "never";
  std::vector<std::string> lines = Lines();
  EXPECT_EQ(g_evaluations, 1);
  ASSERT_EQ(lines.size(), 1u);
  // A failed check logs at ERROR_REPORT as "Check failed: " plus the condition text, then ". " and
  // the streamed text.
  EXPECT_EQ(MatchLine(lines[0], "ERROR_REPORT", "logging_test"), "Check failed: CountAndFail(). more");
}

TEST_F(LoggingTest, UnwritableFolderFailsAndLinesGoToStderr) {
  // A folder that is a file cannot hold a log, not even for root.
  ASSERT_EQ(file_util::WriteFile(temp_dir_.path().Append("file"), "x", 1), 1);
  // The parent of this path is a regular file, so no log can be created there.
  log_path_ = temp_dir_.path().Append("file").Append("uitool.log");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Open());
  LOG(WARNING) << "still somewhere";
  std::string err = testing::internal::GetCapturedStderr();
  // A failed Open is reported on stderr, and later lines still go to stderr instead of being lost.
  EXPECT_NE(err.find("cannot open log file " + log_path_.value()), std::string::npos) << err;
  EXPECT_NE(err.find("still somewhere"), std::string::npos) << err;

  // Root ignores permission bits, so the read-only folder case only means something for other
  // users.
  if (geteuid() != 0) {
    FilePath locked = temp_dir_.path().Append("locked");
    // Mode 0500 lets the owner list and enter the folder but not create files in it.
    ASSERT_TRUE(file_util::CreateDirectory(locked, 0500));
    log_path_ = locked.Append("uitool.log");
    EXPECT_FALSE(Open());
    // Write permission is restored so the temp folder can be removed.
    chmod(locked.value().c_str(), 0700);
  }
}

bool g_handler_saw_line = false;
// message_start is the offset of the message text within the fully formatted str. Returning true
// tells the logger the line was handled, so it is not written.
bool SwallowingHandler(int severity, const char*, int line, size_t message_start, const std::string& str) {
  g_handler_saw_line = severity == LOG_WARNING && line == 5 && str.substr(message_start) == "swallowed";
  return true;
}

TEST_F(LoggingTest, HandlerSeesAndMaySwallowLines) {
  ASSERT_TRUE(Open());
  SetLogMessageHandler(&SwallowingHandler);
  LOG_AT(LOG_WARNING, "x.cc", 5) << "swallowed";
  EXPECT_TRUE(g_handler_saw_line);
  // A swallowed line never reaches the file.
  EXPECT_TRUE(Lines().empty());
}

TEST_F(LoggingTest, LinesFromManyThreadsStayWhole) {
  ASSERT_TRUE(Open());
  std::vector<std::thread> threads;
  // Four threads of 200 lines each give the 800 lines checked below.
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i)
        LOG(INFO) << "thread " << t << " line " << i;
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 800u);
  for (const std::string& line : lines)
    ASSERT_EQ(MatchLine(line, "INFO", "logging_test").substr(0, 7), "thread ") << line;
}

TEST_F(LoggingTest, PlogAppendsTheErrorText) {
  ASSERT_TRUE(Open());
  // errno is set directly so the text PLOG appends after ": " is known.
  errno = ENOENT;
  PLOG(ERROR) << "open x";
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(MatchLine(lines[0], "ERROR", "logging_test"), "open x: No such file or directory");
}

TEST_F(LoggingTest, FatalLogsThenAborts) {
  ASSERT_TRUE(Open());
  // The statement runs in a child process that must die. The file read afterwards shows the line
  // was written before the abort.
  EXPECT_DEATH(LOG(FATAL) << "the end", "");
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(MatchLine(lines[0], "FATAL", "logging_test"), "the end");
}

TEST(SourceNameFromFileTest, KeepsTheFolderBelowSrcAndDropsTheExtension) {
  // Keeps what follows the last "src" folder and drops the extension. "mysrc" is not a src folder,
  // a bare name passes through, a dot inside a folder name is kept, and null gives an empty
  // string.
  EXPECT_EQ(SourceNameFromFile("/work/main/src/entrance/BelvoMainLoop.cc"), "entrance/BelvoMainLoop");
  EXPECT_EQ(SourceNameFromFile("src/src/shell/util.cc"), "shell/util");
  EXPECT_EQ(SourceNameFromFile("/home/x/mysrc/MainWindow.cc"), "MainWindow");
  EXPECT_EQ(SourceNameFromFile("EasyHttpRequest"), "EasyHttpRequest");
  EXPECT_EQ(SourceNameFromFile("/a.b/src/dir.v2/File"), "dir.v2/File");
  EXPECT_EQ(SourceNameFromFile(nullptr), "");
}

}  // namespace
}  // namespace logging
