// engine/net: transfers by libcurl on one worker thread (curl multi). TLS
// certificates are always verified; redirects are followed (at most 5, http and https
// only); http, https and file:// are allowed. A response of any status is a result
// (a 404 brings its body); a transfer that got no response is an error with curl's
// text. A file:// read that works reports status 200. The destructor aborts transfers
// in flight and joins the worker.
#pragma once
#include <memory>

#include "engine/net/HttpTransport.h"

namespace eng {

class CurlTransport : public HttpTransport {
 public:
  CurlTransport();
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  static constexpr long kMaxRedirects = 5;
  static constexpr float kConnectTimeoutSeconds = 10;
  static constexpr size_t kMaxBodyBytes = 64u << 20;

  void Start(Id id, const std::string& url, float timeoutSeconds) override;
  void Cancel(Id id) override;
  std::vector<Finished> Collect(float dt) override;

 private:
  struct Worker;
  std::unique_ptr<Worker> _worker;
};

}  // namespace eng
