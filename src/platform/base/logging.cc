/*
 * Formats log lines and delivers them to an installed handler, a file or stderr. A LogMessage
 * collects text in its stream. Its destructor builds a prefix of time, pid:tid, severity and
 * source name, escapes line breaks, and offers the line to the handler. If there is no handler or
 * it declines, the line goes to the shared LogSink. The sink is configured by
 * BaseInitLoggingImpl_built_with_NDEBUG and CloseLogFile and guarded by its mutex. The minimum
 * level, handler and dialog flag are separate atomics that need no lock.
 */
#include "platform/base/logging.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <system_error>

#include "platform/base/scoped_fd.h"

namespace logging {

// Set to 1 only when the init call asks for dchecks in non-official builds, and to 0 on every
// other init.
std::atomic<int> g_dcheck_state{0};

namespace {

std::atomic<int> g_min_log_level{LOG_INFO};
std::atomic<LogMessageHandlerFunction> g_log_message_handler{nullptr};
std::atomic<bool> g_show_error_dialogs{false};

// Where lines go. Until a file is open they go to stderr.
struct LogSink {
  std::mutex mutex;
  // File output with no open descriptor makes WriteLine fall back to stderr, which is the state
  // before any init.
  LoggingDestination destination = LOG_ONLY_TO_FILE;
  bool lock_file = false;
  std::string path;
  size_t max_file_size = 0;
  cr_base::ScopedFD fd;
};

// Never destroyed: threads may still log while the process exits.
LogSink& Sink() {
  static LogSink* sink = new LogSink;
  return *sink;
}

const char* SeverityName(int severity) {
  // Negative severities print as VERBOSE and those above LOG_FATAL as UNKNOWN; all others index
  // this table directly.
  static const char* const kNames[] = {"INFO", "WARNING", "ERROR", "ERROR_REPORT", "FATAL"};
  if (severity < 0)
    return "VERBOSE";
  if (severity > LOG_FATAL)
    return "UNKNOWN";
  return kNames[severity];
}

// Retries partial writes and EINTR; any other error silently drops the rest of the line.
void WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t written = write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return;
    }
    data.remove_prefix(static_cast<size_t>(written));
  }
}

// A log file is only ever a regular file of this user with one name. The open
// neither follows a link nor waits for a FIFO's reader, and anything else is
// refused before a byte is written or cut, so whoever can write the folder
// cannot turn the log into a write to another file. Invalid, with `*why`, on
// refusal.
cr_base::ScopedFD OpenLogFile(const std::string& path, bool truncate, std::string* why) {
  // O_APPEND makes each write land at the current end even when several processes share the file.
  // O_CLOEXEC keeps the descriptor out of exec'd children, and mode 0600 applies only when the
  // file is created.
  const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  cr_base::ScopedFD fd(open(path.c_str(), flags, 0600));
  struct stat st;
  if (!fd || fstat(fd.get(), &st) != 0) {
    *why = std::generic_category().message(errno);
    return cr_base::ScopedFD();
  }
  // The checks run on the opened descriptor, so the file inspected is the very file written. A
  // link count above 1 rejects hard links.
  if (!S_ISREG(st.st_mode) || st.st_uid != geteuid() || st.st_nlink != 1) {
    *why = "not a regular file of this user with a single link";
    return cr_base::ScopedFD();
  }
  // Truncation happens only after the checks pass.
  if (truncate && ftruncate(fd.get(), 0) != 0) {
    *why = std::generic_category().message(errno);
    return cr_base::ScopedFD();
  }
  return fd;
}

// Keeps one older generation: "<file>.old".
void RotateIfTooLargeLocked(LogSink& sink) {
  struct stat st;
  if (sink.max_file_size == 0 || fstat(sink.fd.get(), &st) != 0 ||
      static_cast<size_t>(st.st_size) <= sink.max_file_size) {
    return;
  }
  std::string old_path = sink.path + ".old";
  if (rename(sink.path.c_str(), old_path.c_str()) != 0)
    return;  // keep writing to the file we have
  std::string why;
  cr_base::ScopedFD fd = OpenLogFile(sink.path, true, &why);
  if (fd)
    sink.fd = std::move(fd);
}

void WriteLine(const std::string& line) {
  LogSink& sink = Sink();
  std::lock_guard<std::mutex> guard(sink.mutex);
  bool wants_file = (sink.destination & LOG_ONLY_TO_FILE) != 0;
  bool to_file = wants_file && sink.fd.is_valid();
  // stderr gets the line when the system-debug flag is set, or when a file was wanted but none is
  // open.
  bool to_stderr = (sink.destination & LOG_ONLY_TO_SYSTEM_DEBUG_LOG) != 0 || (wants_file && !to_file);
  if (to_file) {
    // The exclusive flock orders this write and any rotation against other processes that also
    // flock the file.
    if (sink.lock_file)
      flock(sink.fd.get(), LOCK_EX);
    WriteAll(sink.fd.get(), line);
    RotateIfTooLargeLocked(sink);
    if (sink.lock_file)
      flock(sink.fd.get(), LOCK_UN);
  }
  if (to_stderr)
    WriteAll(STDERR_FILENO, line);
}

void CloseLocked(LogSink& sink) {
  sink.fd.reset();
}

// "2026-12-12 14:53:40.123 [pid:tid] INFO source(42): ".
std::string LinePrefix(int severity, const char* file, int line) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  struct tm local;
  localtime_r(&now.tv_sec, &local);
  char stamp[64];
  // Milliseconds come from tv_nsec / 1000000 (for example 123456789 ns gives 123), and the thread
  // id comes from the gettid syscall.
  snprintf(stamp, sizeof(stamp), "%04d-%02d-%02d %02d:%02d:%02d.%03ld [%d:%ld] ",
           local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
           local.tm_sec, now.tv_nsec / 1000000, static_cast<int>(getpid()),
           static_cast<long>(syscall(SYS_gettid)));
  std::string prefix = stamp;
  prefix += SeverityName(severity);
  prefix += ' ';
  prefix += SourceNameFromFile(file);
  prefix += '(';
  prefix += std::to_string(line);
  prefix += "): ";
  return prefix;
}

// CR and LF become two-character escapes, so one message can never produce an extra line that
// looks like a new entry.
void AppendEscaped(std::string_view text, std::string* out) {
  for (char c : text) {
    if (c == '\r')
      *out += "\\r";
    else if (c == '\n')
      *out += "\\n";
    else
      *out += c;
  }
}

}  // namespace

bool BaseInitLoggingImpl_built_with_NDEBUG(const std::string& log_file,
                                           LoggingDestination logging_dest,
                                           LogLockingState lock_log,
                                           OldFileDeletionState delete_old,
                                           DcheckState dcheck_state,
                                           size_t max_file_size) {
  g_dcheck_state.store(dcheck_state == ENABLE_DCHECK_FOR_NON_OFFICIAL_RELEASE_BUILDS ? 1 : 0);
  LogSink& sink = Sink();
  std::lock_guard<std::mutex> guard(sink.mutex);
  // The old file is closed before reconfiguring, so calling init again switches files.
  CloseLocked(sink);
  sink.destination = logging_dest;
  sink.lock_file = lock_log == LOCK_LOG_FILE;
  sink.path = log_file;
  sink.max_file_size = max_file_size;
  // With no file requested nothing is opened, and the call still succeeds.
  if ((logging_dest & LOG_ONLY_TO_FILE) == 0)
    return true;
  std::string why;
  sink.fd = OpenLogFile(log_file, delete_old == DELETE_OLD_LOG_FILE, &why);
  if (!sink.fd) {
    std::string line = "cannot open log file " + log_file + ": " + why + "\n";
    // The failure goes straight to stderr. The sink's descriptor stays invalid, so later lines
    // fall back to stderr too.
    WriteAll(STDERR_FILENO, line);
    return false;
  }
  return true;
}

void CloseLogFile() {
  LogSink& sink = Sink();
  std::lock_guard<std::mutex> guard(sink.mutex);
  CloseLocked(sink);
  // With the descriptor gone and the file destination kept, later lines go to stderr.
  sink.destination = LOG_ONLY_TO_FILE;
}

void SetShowErrorDialogs(bool enable_dialogs) {
  g_show_error_dialogs.store(enable_dialogs);
}

void SetMinLogLevel(int level) {
  g_min_log_level.store(level, std::memory_order_relaxed);
}

int GetMinLogLevel() {
  return g_min_log_level.load(std::memory_order_relaxed);
}

void SetLogMessageHandler(LogMessageHandlerFunction handler) {
  g_log_message_handler.store(handler);
}

LogMessageHandlerFunction GetLogMessageHandler() {
  return g_log_message_handler.load();
}

// For example, "/x/src/platform/base/lock.cc" becomes "platform/base/lock". "mysrc/a.cc" has no
// "src/" that starts a folder name, so it falls back to the last slash and gives "a".
std::string SourceNameFromFile(const char* file) {
  std::string_view path(file ? file : "");
  size_t start = std::string_view::npos;
  // The last "src/" that is a whole folder name.
  for (size_t pos = path.rfind("src/"); pos != std::string_view::npos;
       pos = pos == 0 ? std::string_view::npos : path.rfind("src/", pos - 1)) {
    if (pos == 0 || path[pos - 1] == '/') {
      start = pos + 4;
      break;
    }
  }
  if (start == std::string_view::npos) {
    size_t slash = path.rfind('/');
    start = slash == std::string_view::npos ? 0 : slash + 1;
  }
  std::string_view name = path.substr(start);
  size_t slash = name.rfind('/');
  size_t base_start = slash == std::string_view::npos ? 0 : slash + 1;
  size_t dot = name.rfind('.');
  // Requiring dot > base_start ignores dots in folder names, as in "v1.2/file", and keeps names
  // starting with a dot, as in ".hidden".
  if (dot != std::string_view::npos && dot > base_start)
    name = name.substr(0, dot);
  return std::string(name);
}

LogMessage::LogMessage(const char* file, int line, LogSeverity severity)
    : file_(file), line_(line), severity_(severity) {}

LogMessage::LogMessage(const char* file, int line, std::string* result)
    : file_(file), line_(line), severity_(LOG_DCHECK) {
  // A null result gives an empty condition text after the prefix.
  stream_ << "Check failed: " << (result ? *result : std::string());
}

LogMessage::~LogMessage() {
  std::string line = LinePrefix(severity_, file_, line_);
  // message_start lets the handler separate the message from the prefix.
  size_t message_start = line.size();
  AppendEscaped(stream_.view(), &line);
  LogMessageHandlerFunction handler = g_log_message_handler.load();
  // A handler returning true consumes the line, and nothing is written.
  if (!handler || !handler(severity_, file_, line_, message_start, line)) {
    line += '\n';
    WriteLine(line);
  }
  // A fatal message aborts even when a handler consumed it.
  if (severity_ == LOG_FATAL)
    abort();
}

ErrnoLogMessage::ErrnoLogMessage(const char* file, int line, LogSeverity severity, int err)
    : err_(err), log_message_(file, line, severity) {}

ErrnoLogMessage::~ErrnoLogMessage() {
  // The destructor body runs before the member log_message_ is destroyed, so this text becomes
  // part of the emitted line.
  stream() << ": " << std::generic_category().message(err_);
}

}  // namespace logging
