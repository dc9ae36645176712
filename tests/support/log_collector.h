/*
 * Captures log output for a test by installing a static handler while a LogCollector lives. The
 * handler appends each line's text to whichever collector current() points at, and destruction
 * removes the handler. Only one collector is live at a time: a second one takes over the pointer,
 * and destroying either clears the handler and the pointer.
 */
#ifndef TESTS_SUPPORT_LOG_COLLECTOR_H_
#define TESTS_SUPPORT_LOG_COLLECTOR_H_

#include <string>
#include <vector>

#include "platform/base/logging.h"

namespace test_support {

// Collects the text of the log lines written while it lives (and keeps them
// off stderr).
class LogCollector {
 public:
  LogCollector() {
    current() = this;
    logging::SetLogMessageHandler(&Collect);
  }
  ~LogCollector() {
    logging::SetLogMessageHandler(nullptr);
    current() = nullptr;
  }
  LogCollector(const LogCollector&) = delete;
  LogCollector& operator=(const LogCollector&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  // This counts lines, not occurrences, so a line naming `text` twice adds one.
  int CountMentioning(const std::string& text) const {
    int count = 0;
    for (const std::string& line : lines_)
      if (line.find(text) != std::string::npos) ++count;
    return count;
  }

 private:
  // A function-local static gives a single shared pointer without a separate definition outside
  // the header.
  static LogCollector*& current() {
    static LogCollector* collector = nullptr;
    return collector;
  }
  // The `start` offset skips the line's prefix, so only the message text from that offset onward
  // is kept.
  static bool Collect(int, const char*, int, size_t start, const std::string& line) {
    if (current())
      current()->lines_.push_back(line.substr(start));
    return true;
  }

  std::vector<std::string> lines_;
};

}  // namespace test_support

#endif  // TESTS_SUPPORT_LOG_COLLECTOR_H_
