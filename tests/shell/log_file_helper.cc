// Opens the log file as the panel does, then writes two lines.
#include <cstdio>

#include "platform/base/logging.h"
#include "shell/LogFile.h"

int main() {
  const bool opened = OpenLogFile();
  LOG(INFO) << "helper started";
  LOG_AT(logging::LOG_WARNING, "util.cc", 344) << "two\nlines";
  printf("%s\n", opened ? "opened" : "failed");
  return opened ? 0 : 1;
}
