#ifndef TESTS_SUPPORT_STANDIN_SERVER_H_
#define TESTS_SUPPORT_STANDIN_SERVER_H_

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// The hosting-service stand-in (tools/standin/standin.py) run as a child
// process on a free loopback port, and its control endpoints.
class StandinServer {
 public:
  StandinServer() = default;
  ~StandinServer();  // stops the process
  StandinServer(const StandinServer&) = delete;
  StandinServer& operator=(const StandinServer&) = delete;

  // Starts python3 from PATH and waits for the port; false with `error` set
  // when it could not. It listens on `port`, or on a free one when 0.
  bool Start(std::string* error, int port = 0);
  void Stop();

  int port() const { return port_; }
  // "http://127.0.0.1:<port>/"
  std::string BaseAddress() const;

  // The recorded requests, oldest first (an empty array when unreadable).
  nlohmann::json Requests() const;
  bool Reset() const;
  // The next API request gets `scenario` whatever its token.
  bool QueueScenario(const std::string& scenario,
                     const std::string& location = std::string()) const;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string folder_;
};

// Helpers on one record of StandinServer::Requests().
// The value of header `name` (case-insensitive); `found` tells whether it came.
std::string RecordHeader(const nlohmann::json& record, const std::string& name,
                         bool* found = nullptr);
// The raw body bytes.
std::string RecordBody(const nlohmann::json& record);
// The parameters as the stand-in's standard form decoder read them.
std::vector<std::pair<std::string, std::string>> RecordParams(
    const nlohmann::json& record);

#endif  // TESTS_SUPPORT_STANDIN_SERVER_H_
