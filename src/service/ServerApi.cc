/*
 * Builds the ready-made requests of the server-management API and turns a failed reply's body into
 * the text to show. Each factory goes through MakeRequest, which creates the request for one path
 * and method, pins it to a single base address and sets the Token header from the UTF-8 form of
 * the token; UpdateConfig then adds the config parameter. FailureMessage reads the body as the
 * service's error envelope and falls back to the fixed connection-failed message at each step that
 * yields nothing to show.
 */
#include "service/ServerApi.h"

#include "model/ErrorCommon.h"
#include "platform/base/strings/showable_text.h"
#include "platform/base/strings/sys_string_conversions.h"

namespace {

const char kTokenHeader[] = "Token";
const char kConfigParam[] = "config";

std::shared_ptr<EasyHttpRequest> MakeRequest(const char* path,
                                             int method,
                                             const std::wstring& token,
                                             const std::string& base_address) {
  std::shared_ptr<EasyHttpRequest> request =
      EasyHttpRequest::Create(path, method);
  // With only one address there is nothing to fall back to, so a reply other than 200 from it
  // fails the request.
  request->SetBaseAddresses({base_address});
  request->SetHeader(kTokenHeader, cr_base::SysWideToUTF8(token));
  return request;
}

}  // namespace

// static
std::shared_ptr<EasyHttpRequest> ServerApi::VerifyToken(
    const std::wstring& token,
    const std::string& base_address) {
  return MakeRequest(kVerifyTokenPath, EasyHttpRequest::kGet, token,
                     base_address);
}

// static
std::shared_ptr<EasyHttpRequest> ServerApi::UpdateConfig(
    const std::wstring& token,
    const std::wstring& config,
    const std::string& base_address) {
  std::shared_ptr<EasyHttpRequest> request = MakeRequest(
      kUpdateConfigPath, EasyHttpRequest::kPost, token, base_address);
  request->SetParam(kConfigParam, cr_base::SysWideToUTF8(config));
  return request;
}

// static
std::shared_ptr<EasyHttpRequest> ServerApi::RebootServer(
    const std::wstring& token,
    const std::string& base_address) {
  return MakeRequest(kRebootServerPath, EasyHttpRequest::kPost, token,
                     base_address);
}

// static
std::shared_ptr<EasyHttpRequest> ServerApi::CleanRemoteFiles(
    const std::wstring& token,
    const std::string& base_address) {
  return MakeRequest(kCleanRemoteFilesPath, EasyHttpRequest::kDelete, token,
                     base_address);
}

// static
std::wstring ServerApi::FailureMessage(const std::string& body) {
  // Checked before parsing, so an oversized body never reaches the parser: a 70,000-byte body is
  // over 64 * 1024 = 65,536 bytes and gets the fixed message at once.
  if (body.empty() || body.size() > kMaxErrorBodyBytes)
    return kConnectionFailedMessage;
  ErrorCommon error;
  std::string parse_error;
  if (!error.Parse(body, &parse_error))
    return kConnectionFailedMessage;
  // An envelope without a message (or with nothing but hidden characters)
  // would show an empty toast: fall back too.
  std::wstring message = cr_base::TextSafeToShow(error.error_msg);
  if (message.find_first_not_of(L' ') == std::wstring::npos)
    return kConnectionFailedMessage;
  return message;
}
