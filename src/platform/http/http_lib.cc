#include "platform/http/http_lib.h"

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/base/logging.h"

namespace {

constexpr long kConnectTimeoutSeconds = 10;
constexpr std::chrono::seconds kDefaultStall{15};
constexpr std::chrono::seconds kDefaultTotal{30};
constexpr int kMaxGetRedirects = 3;
// A reply larger than this is a fault of the other side, not data we want.
constexpr size_t kMaxResponseBytes = 16 * 1024 * 1024;

std::once_flag g_init_once;
std::atomic<bool> g_abort{false};
std::atomic<long> g_stall_seconds{kDefaultStall.count()};
std::atomic<long> g_total_milliseconds{
    std::chrono::milliseconds(kDefaultTotal).count()};

std::mutex& ProxyLock() {
  static std::mutex lock;
  return lock;
}
std::string& ProxyText() {
  static std::string text;
  return text;
}

struct EasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, SlistDeleter>;
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

struct ResponseSink {
  std::string* body;
  bool too_large = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<ResponseSink*>(user);
  const size_t bytes = size * count;
  if (sink->body->size() + bytes > kMaxResponseBytes) {
    sink->too_large = true;
    return 0;  // makes libcurl fail the transfer with CURLE_WRITE_ERROR
  }
  sink->body->append(data, bytes);
  return bytes;
}

int AbortCheck(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return g_abort.load(std::memory_order_relaxed) ? 1 : 0;
}

bool AppendRawHeader(const char* entry, HeaderList* list) {
  curl_slist* grown = curl_slist_append(list->get(), entry);
  if (!grown)
    return false;
  (void)list->release();  // now owned by `grown`
  list->reset(grown);
  return true;
}

// Appends the lines of "Name:value\r\nName2:value2" to `list`. libcurl reads
// "Name:" as "drop this header", so a line with an empty value is written in
// its "Name;" form, which sends the header with an empty value. A line that
// still holds a lone CR or LF, or has no name, is dropped: it could only
// smuggle a header of its own.
bool AppendHeaderLines(std::string_view text, HeaderList* list) {
  while (!text.empty()) {
    const size_t end = text.find("\r\n");
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view()
                                         : text.substr(end + 2);
    if (line.empty())
      continue;
    const size_t colon = line.find(':');
    if (colon == 0 || colon == std::string_view::npos ||
        line.find_first_of("\r\n") != std::string_view::npos) {
      LOG(WARNING) << "dropping malformed header line of " << line.size()
                   << " bytes";
      continue;
    }
    std::string entry(line);
    if (line.find_first_not_of(" \t", colon + 1) == std::string_view::npos)
      entry = std::string(line.substr(0, colon)) + ";";
    if (!AppendRawHeader(entry.c_str(), list))
      return false;
  }
  return true;
}

// The address without its query, for log lines.
std::string_view WithoutQuery(std::string_view url) {
  return url.substr(0, url.find('?'));
}

// True when `target` has the scheme, host and port of `origin`, so a header
// meant for the service is never sent to another host by a redirect.
bool SameOrigin(const std::string& origin, const char* target) {
  UrlHandle a(curl_url()), b(curl_url());
  if (!a || !b || curl_url_set(a.get(), CURLUPART_URL, origin.c_str(), 0) ||
      curl_url_set(b.get(), CURLUPART_URL, target, 0)) {
    return false;
  }
  for (CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
    char* x = nullptr;
    char* y = nullptr;
    curl_url_get(a.get(), part, &x, CURLU_DEFAULT_PORT | CURLU_URLDECODE);
    curl_url_get(b.get(), part, &y, CURLU_DEFAULT_PORT | CURLU_URLDECODE);
    const bool equal = x && y && curl_strequal(x, y);
    curl_free(x);
    curl_free(y);
    if (!equal)
      return false;
  }
  return true;
}

enum class Method { kGet, kPost, kDelete };

const char* MethodName(Method method) {
  switch (method) {
    case Method::kGet:
      return "GET";
    case Method::kPost:
      return "POST";
    case Method::kDelete:
      return "DELETE";
  }
  return "?";
}

// Sets the options every transfer shares; `headers`, `sink` and `error_text`
// must outlive the handle's transfers.
void ConfigureHandle(CURL* h,
                     const std::string& url,
                     curl_slist* headers,
                     ResponseSink* sink,
                     char* error_text) {
  std::string proxy;
  {
    std::lock_guard<std::mutex> hold(ProxyLock());
    proxy = ProxyText();
  }
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, sink);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error_text);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_PROXY, proxy.c_str());  // copied; "" = direct
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, g_stall_seconds.load());
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, g_total_milliseconds.load());
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &AbortCheck);
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
}

// Follows up to kMaxGetRedirects redirects of a finished GET, by hand so that
// they stay on the origin of `url` (libcurl's own following would hand the
// headers, and so the token, to any host), all within one total time limit.
CURLcode FollowSameOriginRedirects(CURL* h,
                                   const std::string& url,
                                   std::chrono::steady_clock::time_point start,
                                   std::string* response) {
  const auto deadline =
      start + std::chrono::milliseconds(g_total_milliseconds.load());
  for (int hops = 0; hops < kMaxGetRedirects; ++hops) {
    long status = 0;
    char* target = nullptr;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &target);
    if (!target || status / 100 != 3 || !SameOrigin(url, target))
      break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0)
      return CURLE_OPERATION_TIMEDOUT;
    const std::string next(target);  // `target` dies with the next transfer
    response->clear();
    curl_easy_setopt(h, CURLOPT_URL, next.c_str());
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK)
      return code;
  }
  return CURLE_OK;
}

int Transfer(Method method,
             const std::string& url,
             const std::string& header_text,
             const std::string* body,
             std::string* response) {
  libcurlGlobalInit();
  response->clear();
  if (g_abort.load())
    return kHttpAborted;

  EasyHandle easy(curl_easy_init());
  HeaderList headers;
  // "Expect:" stops libcurl from waiting for a "100 Continue" before larger
  // bodies.
  if (!easy || !AppendHeaderLines(header_text, &headers) ||
      !AppendRawHeader("Expect:", &headers)) {
    LOG(ERROR) << MethodName(method) << " " << WithoutQuery(url)
               << ": out of memory";
    return -CURLE_OUT_OF_MEMORY;
  }
  ResponseSink sink{response};
  char error_text[CURL_ERROR_SIZE] = {};
  CURL* h = easy.get();
  ConfigureHandle(h, url, headers.get(), &sink, error_text);
  if (body) {
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(body->size()));
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body->data());
    if (method == Method::kDelete)
      curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "DELETE");
  }

  const auto start = std::chrono::steady_clock::now();
  CURLcode code = curl_easy_perform(h);
  if (code == CURLE_OK && method == Method::kGet)
    code = FollowSameOriginRedirects(h, url, start, response);

  if (code != CURLE_OK) {
    response->clear();  // a cut-off body is no reply
    LOG(WARNING) << MethodName(method) << " " << WithoutQuery(url)
                 << " failed: "
                 << (sink.too_large ? "reply too large"
                     : error_text[0] ? error_text
                                     : curl_easy_strerror(code));
    return -static_cast<int>(code);
  }
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  return static_cast<int>(status);
}

}  // namespace

void libcurlGlobalInit() {
  std::call_once(g_init_once, [] {
    const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK)
      LOG(ERROR) << "curl_global_init failed: " << curl_easy_strerror(code);
  });
}

int libcurlGet(const std::string& url,
               const std::string& header_text,
               std::string* response,
               const std::string& /*empty*/) {
  return Transfer(Method::kGet, url, header_text, nullptr, response);
}

int libcurlPost(const std::string& url,
                const std::string& header_text,
                const std::string& body,
                std::string* response,
                const std::string& /*empty*/) {
  return Transfer(Method::kPost, url, header_text, &body, response);
}

int libcurlDelete(const std::string& url,
                  const std::string& header_text,
                  const std::string& body,
                  std::string* response,
                  const std::string& /*empty*/) {
  return Transfer(Method::kDelete, url, header_text, &body, response);
}

int libcurlEnableProxy(const std::string& proxy_text) {
  std::lock_guard<std::mutex> hold(ProxyLock());
  ProxyText() = proxy_text;
  return 0;
}

void libcurlAbortTransfers() {
  g_abort.store(true);
}

void libcurlResumeTransfersForTesting() {
  g_abort.store(false);
}

void libcurlSetTimeoutsForTesting(std::chrono::seconds stall,
                                  std::chrono::milliseconds total) {
  g_stall_seconds.store(stall.count() > 0 ? stall.count()
                                          : kDefaultStall.count());
  g_total_milliseconds.store(
      total.count() > 0 ? total.count()
                        : std::chrono::milliseconds(kDefaultTotal).count());
}
