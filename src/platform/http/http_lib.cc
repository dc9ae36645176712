#include "platform/http/http_lib.h"

#include <curl/curl.h>

#include <algorithm>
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

// Tracks when a byte last moved in either direction, so that one stall limit
// holds for every transfer. libcurl's own low-speed check averages over a
// window that still counts a body sent seconds ago, which lets an upload whose
// server went quiet run several seconds past the limit.
class StallWatch {
 public:
  explicit StallWatch(std::chrono::seconds limit) : limit_(limit) {}

  // Starts the clock afresh for a new perform of the handle.
  void Restart() {
    downloaded_ = uploaded_ = 0;
    stalled_ = false;
    Moved();
  }
  void Moved() { last_moved_ = std::chrono::steady_clock::now(); }
  bool stalled() const { return stalled_; }
  std::chrono::seconds limit() const { return limit_; }

  // libcurl's progress callback: nonzero stops the transfer.
  static int OnProgress(void* user, curl_off_t, curl_off_t downloaded,
                        curl_off_t, curl_off_t uploaded) {
    if (g_abort.load(std::memory_order_relaxed))
      return 1;
    auto* watch = static_cast<StallWatch*>(user);
    if (downloaded != watch->downloaded_ || uploaded != watch->uploaded_) {
      watch->downloaded_ = downloaded;
      watch->uploaded_ = uploaded;
      watch->Moved();
    } else if (std::chrono::steady_clock::now() - watch->last_moved_ >
               watch->limit_) {
      watch->stalled_ = true;
      return 1;
    }
    return 0;
  }

  // The connection is up (TLS included) and the request is about to go out:
  // the time spent connecting has its own limit.
  static int OnConnected(void* user, char*, char*, int, int) {
    static_cast<StallWatch*>(user)->Moved();
    return CURL_PREREQFUNC_OK;
  }

  // Reply header lines are bytes moved too; the body counters miss them.
  static size_t OnHeader(char*, size_t size, size_t count, void* user) {
    static_cast<StallWatch*>(user)->Moved();
    return size * count;
  }

 private:
  const std::chrono::seconds limit_;
  std::chrono::steady_clock::time_point last_moved_;
  curl_off_t downloaded_ = 0;
  curl_off_t uploaded_ = 0;
  bool stalled_ = false;
};

// One perform of `h` under `watch`; a stall reads as a time-out.
CURLcode Perform(CURL* h, StallWatch* watch) {
  watch->Restart();
  const CURLcode code = curl_easy_perform(h);
  return code == CURLE_ABORTED_BY_CALLBACK && watch->stalled()
             ? CURLE_OPERATION_TIMEDOUT
             : code;
}

bool AppendRawHeader(const char* entry, HeaderList* list) {
  curl_slist* grown = curl_slist_append(list->get(), entry);
  if (!grown)
    return false;
  (void)list->release();  // now owned by `grown`
  list->reset(grown);
  return true;
}

enum class HeaderResult { kOk, kMalformed, kOutOfMemory };

// Appends the lines of "Name:value\r\nName2:value2" to `list`. libcurl reads
// "Name:" as "drop this header", so a line with an empty value is written in
// its "Name;" form, which sends the header with an empty value. A line that is
// not one header (no name, a control character such as a lone CR or LF) makes
// the whole text malformed: sending the rest would either smuggle a header of
// its own or silently leave one out.
HeaderResult AppendHeaderLines(std::string_view text, HeaderList* list) {
  while (!text.empty()) {
    const size_t end = text.find("\r\n");
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view()
                                         : text.substr(end + 2);
    if (line.empty())
      continue;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos ||
        !IsHeaderField(line.substr(0, colon), line.substr(colon + 1))) {
      return HeaderResult::kMalformed;
    }
    std::string entry(line);
    if (line.find_first_not_of(' ', colon + 1) == std::string_view::npos)
      entry = std::string(line.substr(0, colon)) + ";";
    if (!AppendRawHeader(entry.c_str(), list))
      return HeaderResult::kOutOfMemory;
  }
  return HeaderResult::kOk;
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

// Sets the options every transfer shares; `headers`, `sink`, `watch` and
// `error_text` must outlive the handle's transfers.
void ConfigureHandle(CURL* h,
                     const std::string& url,
                     curl_slist* headers,
                     ResponseSink* sink,
                     StallWatch* watch,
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
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, g_total_milliseconds.load());
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &StallWatch::OnProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, watch);
  curl_easy_setopt(h, CURLOPT_PREREQFUNCTION, &StallWatch::OnConnected);
  curl_easy_setopt(h, CURLOPT_PREREQDATA, watch);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &StallWatch::OnHeader);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, watch);
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
}

// Follows up to kMaxGetRedirects redirects of a finished GET, by hand so that
// they stay on the origin of `url` (libcurl's own following would hand the
// headers, and so the token, to any host), all within one total time limit.
CURLcode FollowSameOriginRedirects(CURL* h,
                                   const std::string& url,
                                   std::chrono::steady_clock::time_point start,
                                   StallWatch* watch,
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
    const CURLcode code = Perform(h, watch);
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

  HeaderList headers;
  const HeaderResult header_result = AppendHeaderLines(header_text, &headers);
  if (header_result == HeaderResult::kMalformed) {
    LOG(WARNING) << MethodName(method) << " " << WithoutQuery(url)
                 << " not sent: a header line is malformed";
    return -CURLE_BAD_FUNCTION_ARGUMENT;
  }
  EasyHandle easy(curl_easy_init());
  // "Expect:" stops libcurl from waiting for a "100 Continue" before larger
  // bodies.
  if (!easy || header_result == HeaderResult::kOutOfMemory ||
      !AppendRawHeader("Expect:", &headers)) {
    LOG(ERROR) << MethodName(method) << " " << WithoutQuery(url)
               << ": out of memory";
    return -CURLE_OUT_OF_MEMORY;
  }
  ResponseSink sink{response};
  StallWatch watch{std::chrono::seconds(g_stall_seconds.load())};
  char error_text[CURL_ERROR_SIZE] = {};
  CURL* h = easy.get();
  ConfigureHandle(h, url, headers.get(), &sink, &watch, error_text);
  if (body) {
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(body->size()));
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body->data());
    if (method == Method::kDelete)
      curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "DELETE");
  }

  const auto start = std::chrono::steady_clock::now();
  CURLcode code = Perform(h, &watch);
  if (code == CURLE_OK && method == Method::kGet)
    code = FollowSameOriginRedirects(h, url, start, &watch, response);

  if (code != CURLE_OK) {
    response->clear();  // a cut-off body is no reply
    LOG(WARNING) << MethodName(method) << " " << WithoutQuery(url)
                 << " failed: "
                 << (sink.too_large ? "reply too large"
                     : watch.stalled()
                         ? "no byte moved for " +
                               std::to_string(watch.limit().count()) + " s"
                     : error_text[0] ? error_text
                                     : curl_easy_strerror(code));
    return -static_cast<int>(code);
  }
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  return static_cast<int>(status);
}

}  // namespace

bool IsHeaderField(std::string_view name, std::string_view value) {
  // A name is an HTTP token; a value may hold anything but control bytes.
  static constexpr std::string_view kNameSymbols = "!#$%&'*+-.^_`|~";
  const auto is_name_byte = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
           (c >= 'a' && c <= 'z') ||
           kNameSymbols.find(c) != std::string_view::npos;
  };
  const auto is_control = [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  };
  return !name.empty() && std::all_of(name.begin(), name.end(), is_name_byte) &&
         std::none_of(value.begin(), value.end(), is_control);
}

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
