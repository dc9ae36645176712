#ifndef SERVICE_SERVERAPI_H_
#define SERVICE_SERVERAPI_H_

#include <cstddef>
#include <memory>
#include <string>

#include "service/EasyHttpRequest.h"
#include "service/ServiceConfig.h"

// The hosting service's server-management API: one ready request per
// operation, each authenticated by the order's token in the "Token" header and
// sent to the single API base address, and the message a failed reply shows.
// Success is HTTP 200, whatever the body.
class ServerApi {
 public:
  static constexpr char kVerifyTokenPath[] = "api/zr_supplier/v1/token/verify";
  static constexpr char kUpdateConfigPath[] =
      "api/zr_supplier/v1/server/config/update";
  static constexpr char kRebootServerPath[] = "api/zr_supplier/v1/server/reboot";
  // The service is reached at this one with a leading "/", so its address has
  // a double slash after the base address.
  static constexpr char kCleanRemoteFilesPath[] =
      "/api/zr_supplier/v1/server/delete/onfile";

  // Shown when a failed reply carries no message of the service.
  static constexpr wchar_t kConnectionFailedMessage[] =
      L"服务器连接失败，请稍后再试";

  // Each returns a request ready for DoRequestAsync. `token` is sent as typed.
  static std::shared_ptr<EasyHttpRequest> VerifyToken(
      const std::wstring& token,
      const std::string& base_address = kApiBaseAddress);
  // `config` is the whole settings text; an empty one sends an empty body.
  static std::shared_ptr<EasyHttpRequest> UpdateConfig(
      const std::wstring& token,
      const std::wstring& config,
      const std::string& base_address = kApiBaseAddress);
  static std::shared_ptr<EasyHttpRequest> RebootServer(
      const std::wstring& token,
      const std::string& base_address = kApiBaseAddress);
  static std::shared_ptr<EasyHttpRequest> CleanRemoteFiles(
      const std::wstring& token,
      const std::string& base_address = kApiBaseAddress);

  // A failed reply's body longer than this is not read: no message of the
  // service is that long.
  static constexpr size_t kMaxErrorBodyBytes = 64 * 1024;

  // The message for a failed reply's body: the service's error_msg when the
  // body is its error envelope with a message, else kConnectionFailedMessage
  // (also for a body over kMaxErrorBodyBytes). The message is made safe to
  // show: line breaks and tabs become blanks, other control characters and
  // the marks that reorder text (bidirectional embeddings, overrides,
  // isolates and direction marks) are removed.
  static std::wstring FailureMessage(const std::string& body);
};

#endif  // SERVICE_SERVERAPI_H_
