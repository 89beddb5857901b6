#include "engine/net/HttpClient.h"

#include <vector>

#ifdef __EMSCRIPTEN__
#include "engine/net/FetchTransport.h"
#else
#include "engine/net/CurlTransport.h"
#endif

namespace eng {

#ifdef __EMSCRIPTEN__
HttpClient::HttpClient() : HttpClient(std::make_unique<FetchTransport>()) {}
#else
HttpClient::HttpClient() : HttpClient(std::make_unique<CurlTransport>()) {}
#endif

HttpClient::HttpClient(std::unique_ptr<HttpTransport> transport)
    : _transport(std::move(transport)), _alive(std::make_shared<bool>(true)) {}

HttpClient::~HttpClient() {
  for (auto& [id, request] : _inFlight) {
    request->_callback = nullptr;
    request->Complete(HttpResult{0, {}, "client closed", false});
  }
  _inFlight.clear();
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, float timeoutSeconds) {
  auto request = std::make_shared<HttpRequest>(url);
  HttpTransport::Id id = _nextId++;
  std::weak_ptr<bool> alive = _alive;
  request->_abort = [this, id, alive] {
    if (alive.expired()) return;
    _inFlight.erase(id);
    _transport->Cancel(id);
  };
  _inFlight.emplace(id, request);
  _transport->Start(id, url, timeoutSeconds);
  return request;
}

void HttpClient::Poll(float dt) {
  for (auto& finished : _transport->Collect(dt)) {
    auto it = _inFlight.find(finished.id);
    if (it == _inFlight.end()) continue;  // cancelled meanwhile
    auto request = std::move(it->second);
    _inFlight.erase(it);
    request->Complete(std::move(finished.result));
  }
}

}  // namespace eng
