#include "service/EasyHttpRequest.h"

#include "PublicModel/threads/BelvoThread.h"
#include "platform/base/command_line.h"
#include "platform/base/location.h"
#include "platform/base/logging.h"
#include "platform/base/message_loop.h"
#include "platform/http/http_lib.h"
#include "service/ServiceConfig.h"

namespace {

const char kTestEnvironmentSwitch[] = "enable-test-environment";

// Escapes only what a form decoder reads as structure or as a blank: '%'
// (escape), '&' and ';' (pair separators), '+' (blank) and '#' (end of the
// address). Every other byte goes out as it is, so the service receives the
// settings text as written and a standard decoder gives back any text exactly.
// Written by hand: the library escapers encode far more than these five.
std::string EscapeFormText(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '%':
        escaped += "%25";
        break;
      case '&':
        escaped += "%26";
        break;
      case '+':
        escaped += "%2B";
        break;
      case ';':
        escaped += "%3B";
        break;
      case '#':
        escaped += "%23";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// A name or value that cannot stay one header line (a CR or LF would start a
// header of its own, a lone LF would lose one) fails the request before
// anything is sent. Values are never logged: they carry the token.
bool HeadersFitOnTheirLines(const std::map<std::string, std::string>& headers,
                            const std::string& path) {
  for (const auto& [name, value] : headers) {
    if (!IsHeaderField(name, value)) {
      LOG(WARNING) << "request for " << path << " not sent: header "
                   << (IsHeaderField(name, "") ? name : "name")
                   << " holds a character a header line cannot carry";
      return false;
    }
  }
  return true;
}

const char* MethodName(int method) {
  switch (method) {
    case EasyHttpRequest::kGet:
      return "GET";
    case EasyHttpRequest::kPost:
      return "POST";
    case EasyHttpRequest::kDelete:
      return "DELETE";
    default:
      return "(no method)";
  }
}

std::string DefaultBaseAddress() {
  return cr_base::CommandLine::ForCurrentProcess()->HasSwitch(
             kTestEnvironmentSwitch)
             ? kTestEndpoint
             : kProductionEndpoint;
}

}  // namespace

// static
std::shared_ptr<EasyHttpRequest> EasyHttpRequest::Create(const std::string& path,
                                                         int method) {
  return std::shared_ptr<EasyHttpRequest>(new EasyHttpRequest(path, method));
}

EasyHttpRequest::EasyHttpRequest(const std::string& path, int method)
    : method_(method), path_(path) {}

void EasyHttpRequest::SetParam(const std::string& key, const std::string& value) {
  params_[key] = value;
}

void EasyHttpRequest::SetHeader(const std::string& key,
                                const std::string& value) {
  headers_[key] = value;
}

void EasyHttpRequest::SetBaseAddresses(
    const std::vector<std::string>& base_addresses) {
  base_addresses_ = base_addresses;
}

void EasyHttpRequest::DoRequestAsync(Callback callback) {
  cr_base::MessageLoop* message_loop = cr_base::MessageLoop::current();
  DCHECK(message_loop);

  auto result = std::make_shared<bool>(false);
  auto response = std::make_shared<std::string>();
  std::shared_ptr<EasyHttpRequest> self = shared_from_this();

  cr_base::Closure task = [self, result, response] {
    *result = self->DoRequest(response.get());
  };
  cr_base::Closure reply = [callback, self, result, response] {
    if (callback)
      callback(*result, response.get());
  };
  const tracked_objects::Location from_here("EasyHttpRequest::DoRequestAsync",
                                            __FILE__, __LINE__, nullptr);
  if (BelvoThread::PostToBlockingPool(from_here, std::move(task), reply))
    return;
  // The pool takes no more work (the panel is shutting down): the caller
  // still hears, as a failure, so it never waits for a reply that cannot come.
  LOG(WARNING) << "request for " << path_ << " not started: the pool refused it";
  if (message_loop)
    message_loop->PostTask(from_here, std::move(reply));
}

bool EasyHttpRequest::DoRequest(std::string* response) {
  if (!HeadersFitOnTheirLines(headers_, path_))
    return false;
  std::vector<std::string> base_addresses = base_addresses_;
  if (base_addresses.empty())
    base_addresses.push_back(DefaultBaseAddress());
  const std::string param_text = ParamText();
  const std::string header_text = HeaderText();
  const std::string empty;

  int status = 0;
  for (const std::string& base_address : base_addresses) {
    std::string url = base_address + path_;
    switch (method_) {
      case kGet:
        if (!param_text.empty())
          url += "?" + param_text;
        status = libcurlGet(url, header_text, response, empty);
        break;
      case kPost:
        status = libcurlPost(url, header_text, param_text, response, empty);
        break;
      case kDelete:
        status = libcurlDelete(url, header_text, param_text, response, empty);
        break;
      default:
        status = 0;
        break;
    }
    if (status == 200)
      break;
    // What failed and how, never the headers (the token) or the body.
    LOG(WARNING) << "failed reply: " << MethodName(method_) << " " << path_ << ", status "
                 << status;
  }
  return status == 200;
}

std::string EasyHttpRequest::ParamText() const {
  std::string text;
  for (const auto& [key, value] : params_) {
    if (value.empty())
      continue;
    if (!text.empty())
      text += "&";
    text += EscapeFormText(key) + "=" + EscapeFormText(value);
  }
  return text;
}

std::string EasyHttpRequest::HeaderText() const {
  std::string text;
  for (const auto& [key, value] : headers_) {
    if (!text.empty())
      text += "\r\n";
    text += key + ":" + value;
  }
  return text;
}
