#include "service/ServerApi.h"

#include "model/ErrorCommon.h"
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
  request->SetBaseAddresses({base_address});
  request->SetHeader(kTokenHeader, cr_base::SysWideToUTF8(token));
  return request;
}

// Characters a message from the service may not bring to the screen: they
// would break the toast's single line or reorder what it says.
bool IsLineBreakOrTab(wchar_t c) {
  return c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f' ||
         c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool IsHidden(wchar_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) ||  // control characters
         c == 0x061C || c == 0x200E || c == 0x200F ||  // direction marks
         (c >= 0x202A && c <= 0x202E) ||               // embeddings, overrides
         (c >= 0x2066 && c <= 0x2069) ||               // isolates
         c == 0xFEFF;                                  // byte order mark
}

std::wstring SafeToShow(const std::wstring& text) {
  std::wstring shown;
  shown.reserve(text.size());
  for (wchar_t c : text) {
    if (IsLineBreakOrTab(c))
      shown += L' ';
    else if (!IsHidden(c))
      shown += c;
  }
  return shown;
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
  if (body.empty() || body.size() > kMaxErrorBodyBytes)
    return kConnectionFailedMessage;
  ErrorCommon error;
  std::string parse_error;
  if (!error.Parse(body, &parse_error))
    return kConnectionFailedMessage;
  // An envelope without a message (or with nothing but hidden characters)
  // would show an empty toast: fall back too.
  std::wstring message = SafeToShow(error.error_msg);
  if (message.find_first_not_of(L' ') == std::wstring::npos)
    return kConnectionFailedMessage;
  return message;
}
