#ifndef PLATFORM_BASE_LOGGING_H_
#define PLATFORM_BASE_LOGGING_H_

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <sstream>
#include <string>

// Logging: one line per message, to stderr until a log file is opened.
//
//   LOG(INFO) << "text";             LOG_IF(WARNING, cond) << "text";
//   PLOG(ERROR) << "open " << path;  (appends ": " and the errno text)
//   LOG_AT(severity, source_file, line) << "text";
//   DCHECK(cond) << "more";          DLOG(INFO) << "text";   (debug checks on only)
//
// Line layout, with CR and LF inside the text written as \r and \n:
//   2026-12-12 14:53:40.123 [pid:tid] INFO entrance/BelvoMainLoop(42): text

namespace logging {

typedef int LogSeverity;
const LogSeverity LOG_VERBOSE = -1;
const LogSeverity LOG_INFO = 0;
const LogSeverity LOG_WARNING = 1;
const LogSeverity LOG_ERROR = 2;
const LogSeverity LOG_ERROR_REPORT = 3;
const LogSeverity LOG_FATAL = 4;
const LogSeverity LOG_DCHECK = LOG_ERROR_REPORT;

enum LoggingDestination {
  LOG_NONE = 0,
  LOG_ONLY_TO_FILE = 1,
  LOG_ONLY_TO_SYSTEM_DEBUG_LOG = 2,  // stderr here
  LOG_TO_BOTH_FILE_AND_SYSTEM_DEBUG_LOG = 3,
};

// LOCK_LOG_FILE also takes an advisory lock on the file around each line, so
// several processes can share one log.
enum LogLockingState { LOCK_LOG_FILE = 0, DONT_LOCK_LOG_FILE = 1 };
enum OldFileDeletionState { DELETE_OLD_LOG_FILE = 0, APPEND_TO_OLD_LOG_FILE = 1 };
enum DcheckState {
  DISABLE_DCHECK_FOR_NON_OFFICIAL_RELEASE_BUILDS = 0,
  ENABLE_DCHECK_FOR_NON_OFFICIAL_RELEASE_BUILDS = 1,
};

// 1 while debug checks are on; 0 (the default) makes DCHECK and DLOG silent.
extern std::atomic<int> g_dcheck_state;

// Opens the log file (append or truncate per `delete_old`) and sets the debug
// check state. When the file grows past `max_file_size` bytes (0: no limit) it
// becomes "<file>.old" and a new file starts. False when the file cannot be
// opened; lines then go to stderr.
bool BaseInitLoggingImpl_built_with_NDEBUG(const std::string& log_file,
                                           LoggingDestination logging_dest,
                                           LogLockingState lock_log,
                                           OldFileDeletionState delete_old,
                                           DcheckState dcheck_state,
                                           size_t max_file_size);

// Tests: closes the log file; later lines go to stderr again.
void CloseLogFile();

// Kept for callers; there are no error dialogs here.
void SetShowErrorDialogs(bool enable_dialogs);

// Lines below this severity are not built. Default LOG_INFO.
void SetMinLogLevel(int level);
int GetMinLogLevel();

// Tests: sees every line before it is written (`str` is the whole line without
// its newline, `message_start` the offset of the text in it); returning true
// swallows it.
typedef bool (*LogMessageHandlerFunction)(int severity,
                                          const char* file,
                                          int line,
                                          size_t message_start,
                                          const std::string& str);
void SetLogMessageHandler(LogMessageHandlerFunction handler);
LogMessageHandlerFunction GetLogMessageHandler();

// "src/entrance/BelvoMainLoop.cc" -> "entrance/BelvoMainLoop": the path after
// the last "src/" folder without extension; otherwise the base name without
// extension.
std::string SourceNameFromFile(const char* file);

// Gathers one message and writes its line when destroyed. LOG_FATAL aborts
// after writing.
class LogMessage {
 public:
  LogMessage(const char* file, int line, LogSeverity severity);
  // A failed check at LOG_DCHECK: the text starts "Check failed: " + *result.
  // `result` stays the caller's.
  LogMessage(const char* file, int line, std::string* result);
  ~LogMessage();
  LogMessage(const LogMessage&) = delete;
  LogMessage& operator=(const LogMessage&) = delete;

  std::ostream& stream() { return stream_; }

 private:
  const char* file_;
  int line_;
  LogSeverity severity_;
  std::ostringstream stream_;
};

// A LogMessage that appends ": " and the text of `err` (errno when made).
class ErrnoLogMessage {
 public:
  ErrnoLogMessage(const char* file, int line, LogSeverity severity, int err);
  ~ErrnoLogMessage();
  ErrnoLogMessage(const ErrnoLogMessage&) = delete;
  ErrnoLogMessage& operator=(const ErrnoLogMessage&) = delete;

  std::ostream& stream() { return log_message_.stream(); }

 private:
  int err_;
  LogMessage log_message_;
};

// Turns the stream expression of the macros into void, so they can sit in
// both arms of ?: .
class LogMessageVoidify {
 public:
  LogMessageVoidify() = default;
  void operator&(std::ostream&) {}
};

}  // namespace logging

#define LAZY_STREAM(stream, condition) \
  !(condition) ? (void)0 : ::logging::LogMessageVoidify() & (stream)

#define LOG_IS_ON(severity) (::logging::GetMinLogLevel() <= ::logging::LOG_##severity)
#define DCHECK_IS_ON() (::logging::g_dcheck_state.load(std::memory_order_relaxed) == 1)

#define LOG(severity)                                                                   \
  LAZY_STREAM(::logging::LogMessage(__FILE__, __LINE__, ::logging::LOG_##severity).stream(), \
              LOG_IS_ON(severity))
#define LOG_IF(severity, condition)                                                     \
  LAZY_STREAM(::logging::LogMessage(__FILE__, __LINE__, ::logging::LOG_##severity).stream(), \
              LOG_IS_ON(severity) && (condition))
#define LOG_AT(severity, source_file, line)                                   \
  LAZY_STREAM(::logging::LogMessage(source_file, line, severity).stream(), \
              ::logging::GetMinLogLevel() <= (severity))
#define PLOG(severity)                                                                \
  LAZY_STREAM(::logging::ErrnoLogMessage(__FILE__, __LINE__, ::logging::LOG_##severity, \
                                         errno)                                       \
                  .stream(),                                                          \
              LOG_IS_ON(severity))

#define DLOG(severity)                                                                  \
  LAZY_STREAM(::logging::LogMessage(__FILE__, __LINE__, ::logging::LOG_##severity).stream(), \
              DCHECK_IS_ON() && LOG_IS_ON(severity))

// The condition is evaluated only while debug checks are on.
#define DCHECK(condition)                                                           \
  LAZY_STREAM(::logging::LogMessage(__FILE__, __LINE__, ::logging::LOG_DCHECK).stream(), \
              DCHECK_IS_ON() && LOG_IS_ON(DCHECK) && !(condition))                  \
      << "Check failed: " #condition ". "
#define DCHECK_EQ(a, b) DCHECK((a) == (b))
#define DCHECK_NE(a, b) DCHECK((a) != (b))
#define DCHECK_LT(a, b) DCHECK((a) < (b))
#define DCHECK_LE(a, b) DCHECK((a) <= (b))
#define DCHECK_GT(a, b) DCHECK((a) > (b))
#define DCHECK_GE(a, b) DCHECK((a) >= (b))
#define NOTREACHED() DCHECK(false)

// Always evaluated; a failure is fatal.
#define CHECK(condition)                                                           \
  LAZY_STREAM(::logging::LogMessage(__FILE__, __LINE__, ::logging::LOG_FATAL).stream(), \
              !(condition))                                                        \
      << "Check failed: " #condition ". "

#endif  // PLATFORM_BASE_LOGGING_H_
