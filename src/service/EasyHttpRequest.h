#ifndef SERVICE_EASYHTTPREQUEST_H_
#define SERVICE_EASYHTTPREQUEST_H_

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// One HTTP request of the panel. A caller on a thread with a message loop
// builds it, starts it with DoRequestAsync and may drop it at once: the
// transfer runs on the blocking pool and the callback runs back on the
// caller's loop with the outcome. Shared ownership: make it with Create.
//
// Parameters go out as "key=value" pairs joined by "&" in key order (a query
// for GET, a form body for POST and DELETE); pairs with an empty value are
// left out. Headers go out as "Key:value" lines in key order; a key that is
// not an HTTP token or a value holding a control character (CR, LF, NUL...)
// fails the whole request before anything is sent.
class EasyHttpRequest : public std::enable_shared_from_this<EasyHttpRequest> {
 public:
  // Method kinds; any other value sends nothing and fails.
  enum Method : int { kGet = 0, kPost = 1, kDelete = 3 };

  // (success: the reply was HTTP 200, the reply body)
  using Callback = std::function<void(bool success, std::string* response)>;

  static std::shared_ptr<EasyHttpRequest> Create(const std::string& path,
                                                 int method);

  EasyHttpRequest(const EasyHttpRequest&) = delete;
  EasyHttpRequest& operator=(const EasyHttpRequest&) = delete;

  // Insert or overwrite.
  void SetParam(const std::string& key, const std::string& value);
  void SetHeader(const std::string& key, const std::string& value);

  // Tried in order, each followed directly by the path, until one answers
  // 200. Without any, the configured endpoint is used.
  void SetBaseAddresses(const std::vector<std::string>& base_addresses);

  // Starts the transfer and returns at once; `callback` runs later on the
  // calling thread's loop, also when the caller has let go of the request.
  void DoRequestAsync(Callback callback);

  // The transfer itself: blocks, so it runs on the blocking pool.
  bool DoRequest(std::string* response);

 private:
  EasyHttpRequest(const std::string& path, int method);

  std::string ParamText() const;
  std::string HeaderText() const;

  std::map<std::string, std::string> params_;
  std::map<std::string, std::string> headers_;
  int method_;
  std::string path_;
  std::vector<std::string> base_addresses_;
};

#endif  // SERVICE_EASYHTTPREQUEST_H_
