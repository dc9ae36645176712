#ifndef PLATFORM_HTTP_HTTP_LIB_H_
#define PLATFORM_HTTP_HTTP_LIB_H_

#include <chrono>
#include <string>
#include <string_view>

// Blocking HTTP transfers over libcurl, one easy handle per call, safe to call
// from any number of threads at once.
//
// Every operation returns the HTTP status of the reply (only 200 means
// success), or, when no reply came, the negated CURLcode of the failure
// (kHttpAborted when libcurlAbortTransfers stopped it). `response` is cleared
// first; it receives the reply body, and stays empty when the transfer failed.
//
// Each transfer verifies certificates and host names, connects within 10 s,
// gives up when no byte moves in either direction for 15 s once connected
// (uploads included) or when it runs past 30 s. GET follows up to three
// redirects; POST and DELETE follow none.
//
// `header_text` holds header lines "Name:value" separated by "\r\n". A line
// with an empty value is still sent, with the empty value. When any line is
// not one header (see IsHeaderField), nothing is sent and the result is
// -CURLE_BAD_FUNCTION_ARGUMENT. `empty` is unused and kept for the callers'
// argument order.

// CURLE_ABORTED_BY_CALLBACK, negated.
inline constexpr int kHttpAborted = -42;

// True when "name:value" is exactly one header line: the name is a non-empty
// HTTP token and the value holds no control character (CR, LF, NUL, tab...).
bool IsHeaderField(std::string_view name, std::string_view value);

// Initialises libcurl for the process. Call it first thing in main, before any
// other thread exists; the operations below call it too, once, when it was not.
void libcurlGlobalInit();

int libcurlGet(const std::string& url,
               const std::string& header_text,
               std::string* response,
               const std::string& empty);

int libcurlPost(const std::string& url,
                const std::string& header_text,
                const std::string& body,
                std::string* response,
                const std::string& empty);

// Sends a DELETE carrying `body` as a form body, as the POST does.
int libcurlDelete(const std::string& url,
                  const std::string& header_text,
                  const std::string& body,
                  std::string* response,
                  const std::string& empty);

// Routes every later transfer through `proxy_text` (libcurl's proxy syntax,
// e.g. "http://host:3128" or "socks5h://host:1080"). An empty text goes back to
// a direct connection. Proxy variables of the environment are never used.
// Returns 0.
int libcurlEnableProxy(const std::string& proxy_text);

// Makes every running transfer fail within about a second and every later one
// fail at once, so the threads that run them can be joined at shutdown.
void libcurlAbortTransfers();

// Tests only: undo libcurlAbortTransfers, and shorten the stall and total
// limits for later transfers (non-positive values restore the defaults).
void libcurlResumeTransfersForTesting();
void libcurlSetTimeoutsForTesting(std::chrono::seconds stall,
                                  std::chrono::milliseconds total);

#endif  // PLATFORM_HTTP_HTTP_LIB_H_
