#include "standin_server.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <strings.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/http/http_lib.h"

namespace {

constexpr std::chrono::seconds kStartLimit{20};

// Only digits and lowercase a-f are read; any other character gives -1.
int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

}  // namespace

StandinServer::~StandinServer() {
  Stop();
}

bool StandinServer::Start(std::string* error, int port) {
  // mkdtemp rewrites the XXXXXX in place, so the name must be a writable array.
  char folder[] = "/tmp/standin.XXXXXX";
  if (!mkdtemp(folder)) {
    *error = "mkdtemp failed";
    return false;
  }
  folder_ = folder;
  const std::string port_file = folder_ + "/port";
  const std::string port_text = std::to_string(port);
  // The pid is taken before fork so the child can tell whether its parent already died.
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) {
    *error = "fork failed";
    return false;
  }
  if (pid_ == 0) {
    // The stand-in goes down with the test process, even when it crashes.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl ran, the child has been reparented and the death signal
    // would never come, so it exits.
    if (getppid() != parent)
      _exit(1);
    // The port comes through the file; keep the test output clean.
    const int null_fd = open("/dev/null", O_WRONLY);
    if (null_fd >= 0)
      dup2(null_fd, STDOUT_FILENO);
    // execlp searches PATH and returns only on failure; _exit then avoids running the parent's
    // copied exit handlers.
    execlp("python3", "python3", OXBROOK_STANDIN_SCRIPT, "--port", port_text.c_str(),
           "--port-file", port_file.c_str(), "--hang-seconds", "20",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    // The file is reopened each round because it may not exist yet; a failed read leaves the loop
    // polling.
    std::ifstream in(port_file);
    if (in >> port_)
      return true;
    int status = 0;
    // WNOHANG returns 0 while the child runs; a reaped child gets pid_ -1 so Stop will not signal
    // a reused pid.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      *error = "the stand-in exited at start (is python3 on PATH?)";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  *error = "the stand-in gave no port";
  // On timeout the child and folder are kept, and Stop or the destructor removes them.
  return false;
}

void StandinServer::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    // Resetting pid_ lets Stop run twice, for example from the destructor after an explicit call.
    pid_ = -1;
  }
  if (!folder_.empty()) {
    std::error_code ignored;
    // The error_code overload reports failure without throwing.
    std::filesystem::remove_all(folder_, ignored);
    folder_.clear();
  }
}

std::string StandinServer::BaseAddress() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

nlohmann::json StandinServer::Requests() const {
  std::string body;
  if (libcurlGet(BaseAddress() + "__requests", "", &body, "") != 200)
    return nlohmann::json::array();
  // With exceptions off, malformed JSON parses to a discarded value, which is not an array, so the
  // result is an empty array.
  nlohmann::json records = nlohmann::json::parse(body, nullptr, false);
  return records.is_array() ? records : nlohmann::json::array();
}

bool StandinServer::Reset() const {
  std::string body;
  return libcurlPost(BaseAddress() + "__reset", "", "", &body, "") == 200;
}

bool StandinServer::QueueScenario(const std::string& scenario,
                                  const std::string& location) const {
  // Test-chosen names and addresses hold no form-special characters.
  std::string form = "scenario=" + scenario;
  if (!location.empty())
    form += "&location=" + location;
  std::string body;
  return libcurlPost(BaseAddress() + "__next", "", form, &body, "") == 200;
}

std::string RecordHeader(const nlohmann::json& record, const std::string& name,
                         bool* found) {
  if (found)
    *found = false;
  // Headers are [name, value] pairs, and the first name that matches wins.
  for (const auto& pair : record.value("headers", nlohmann::json::array())) {
    const std::string key = pair.at(0).get<std::string>();
    if (strcasecmp(key.c_str(), name.c_str()) == 0) {
      if (found)
        *found = true;
      return pair.at(1).get<std::string>();
    }
  }
  return std::string();
}

std::string RecordBody(const nlohmann::json& record) {
  const std::string hex = record.value("body_hex", std::string());
  std::string bytes;
  // Each pair of hex characters gives one byte, so "4a" gives 4*16+10 = 74; a trailing odd
  // character is dropped.
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<char>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])));
  return bytes;
}

std::vector<std::pair<std::string, std::string>> RecordParams(
    const nlohmann::json& record) {
  std::vector<std::pair<std::string, std::string>> params;
  for (const auto& pair : record.value("params", nlohmann::json::array()))
    params.emplace_back(pair.at(0).get<std::string>(), pair.at(1).get<std::string>());
  return params;
}
