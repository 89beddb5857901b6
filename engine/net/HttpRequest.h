// engine/net: one GET, shared between the caller and HttpClient. Its state changes
// only inside HttpClient::Poll (or Cancel), on the main thread.
#pragma once
#include <functional>
#include <string>

#include "engine/net/HttpTransport.h"

namespace eng {

class HttpClient;

class HttpRequest {
 public:
  using Callback = std::function<void(HttpRequest&)>;

  explicit HttpRequest(std::string url) : _url(std::move(url)) {}
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  const std::string& Url() const { return _url; }
  bool IsDone() const { return _done; }
  int Status() const { return _result.status; }           // 0 when no response arrived
  const std::string& Body() const { return _result.body; }
  const std::string& Error() const { return _result.error; }  // empty when a response arrived
  bool TimedOut() const { return _result.timedOut; }
  bool IsCancelled() const { return _cancelled; }

  // Runs once when the request completes (in HttpClient::Poll). Set on a request that
  // is already done, it runs at once. A cancelled request never calls it.
  void OnDone(Callback callback);
  // Aborts the transfer: the request is done at once with the error "cancelled".
  void Cancel();

 private:
  friend class HttpClient;
  void Complete(HttpResult result);

  std::string _url;
  HttpResult _result;
  bool _done = false;
  bool _cancelled = false;
  Callback _callback;
  std::function<void()> _abort;  // set by the client while the transfer runs
};

}  // namespace eng
