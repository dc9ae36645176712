#ifndef TESTS_SHELL_LOG_CAPTURE_H_
#define TESTS_SHELL_LOG_CAPTURE_H_

#include <mutex>
#include <string>
#include <vector>

#include "platform/base/logging.h"

// Collects the log lines written while it exists (from any thread) instead
// of writing them.
class LogCapture {
 public:
  struct Line {
    int severity;
    std::string source;  // as the line shows it
    int line;
    std::string text;
  };

  LogCapture() {
    Lines().clear();
    logging::SetLogMessageHandler(&Handle);
  }
  ~LogCapture() { logging::SetLogMessageHandler(nullptr); }

  std::vector<Line> lines() {
    std::lock_guard<std::mutex> hold(Lock());
    return Lines();
  }

  // The lines whose text starts with `prefix`.
  std::vector<Line> Matching(const std::string& prefix) {
    std::vector<Line> found;
    for (const Line& line : lines()) {
      if (line.text.rfind(prefix, 0) == 0)
        found.push_back(line);
    }
    return found;
  }

 private:
  static bool Handle(int severity, const char* file, int line, size_t message_start,
                     const std::string& str) {
    std::string text = str.substr(message_start);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
      text.pop_back();
    std::lock_guard<std::mutex> hold(Lock());
    Lines().push_back({severity, logging::SourceNameFromFile(file), line, text});
    return true;
  }
  static std::mutex& Lock() {
    static std::mutex lock;
    return lock;
  }
  static std::vector<Line>& Lines() {
    static std::vector<Line> lines;
    return lines;
  }
};

#endif  // TESTS_SHELL_LOG_CAPTURE_H_
