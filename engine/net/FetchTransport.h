// engine/net: transfers by the browser (emscripten_fetch), for the web build. The
// rules are CurlTransport's: http and https over the network, a connect time-out (no
// response headers within kConnectTimeoutSeconds) and the request's overall time-out,
// bodies up to kMaxBodyBytes; a response of any status is a result. file:// reads the
// page's packaged files (status 200), as curl reads local files on the desktop. The
// browser follows redirects itself (to http(s) only, up to its own limit). All of it
// runs on the main thread: the browser calls back between frames, Collect hands the
// results over.
#pragma once
#include <map>
#include <memory>

#include "engine/net/HttpTransport.h"

namespace eng {

class FetchTransport : public HttpTransport {
 public:
  FetchTransport();
  ~FetchTransport() override;
  FetchTransport(const FetchTransport&) = delete;
  FetchTransport& operator=(const FetchTransport&) = delete;

  static constexpr float kConnectTimeoutSeconds = 10;
  static constexpr size_t kMaxBodyBytes = 64u << 20;

  void Start(Id id, const std::string& url, float timeoutSeconds) override;
  void Cancel(Id id) override;
  std::vector<Finished> Collect(float dt) override;

  struct Transfer;

 private:
  void End(Id id, HttpResult result);
  static HttpResult ReadFile(const std::string& url);

  std::map<Id, std::unique_ptr<Transfer>> _running;
  std::vector<Finished> _finished;
};

}  // namespace eng
