// engine/net: GET requests over an injectable transport. Results are delivered only
// in Poll(dt), which the app loop calls once per frame on the main thread: that is
// where requests become done and their OnDone callbacks run. The client keeps each
// request alive until it is done, so a caller may keep only the callback.
#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpTransport.h"

namespace eng {

class HttpClient {
 public:
  // Without a transport the client uses a CurlTransport.
  HttpClient();
  explicit HttpClient(std::unique_ptr<HttpTransport> transport);
  // Requests still running end with the error "client closed" (no callbacks run).
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // timeoutSeconds <= 0: no overall timeout. Never completes synchronously.
  std::shared_ptr<HttpRequest> Get(const std::string& url, float timeoutSeconds);
  void Poll(float dt);

  size_t InFlight() const { return _inFlight.size(); }
  HttpTransport& Transport() { return *_transport; }

 private:
  std::unique_ptr<HttpTransport> _transport;
  std::shared_ptr<bool> _alive;  // expires with the client, so a late Cancel is harmless
  std::map<HttpTransport::Id, std::shared_ptr<HttpRequest>> _inFlight;
  HttpTransport::Id _nextId = 1;
};

}  // namespace eng
