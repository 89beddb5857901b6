/*
 * Hands each allowed GET to the transport under an id of its own and keeps the request in
 * _inFlight until Poll completes it or a Cancel removes it. An address the origin rule turns down
 * waits in _refused instead, so a refusal also arrives from Poll and not from inside Get. Poll
 * matches results to requests by id and drops those whose request has gone.
 */
#include "engine/net/HttpClient.h"

#include <cctype>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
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
    // Cleared first, so Complete has nothing to call during teardown.
    request->_callback = nullptr;
    request->Complete(HttpResult{0, {}, "client closed", false});
  }
  _inFlight.clear();
}

namespace {

// The scheme in lower case ("" when the address names none).
std::string SchemeOf(const std::string& url) {
  size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    char c = url[i];
    bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    if (!ok) return {};
    scheme += char(std::tolower(static_cast<unsigned char>(c)));
  }
  return url.compare(colon, 3, "://") == 0 ? scheme : std::string();
}

}  // namespace

std::string HttpClient::WhyRefused(const std::string& url, UrlOrigin origin) {
  if (origin == UrlOrigin::Player) return {};  // the transport takes what it can
  std::string scheme = SchemeOf(url);
  if (scheme == "http" || scheme == "https") return {};
  return "an address named by a server must be http:// or https://";
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, float timeoutSeconds, UrlOrigin origin) {
  auto request = std::make_shared<HttpRequest>(url);
  HttpTransport::Id id = _nextId++;
  std::weak_ptr<bool> alive = _alive;
  request->_abort = [this, id, alive] {
    if (alive.expired()) return;
    _inFlight.erase(id);
    // An id found in _refused never reached the transport, so only the others are cancelled there.
    if (_refused.erase(id) == 0) _transport->Cancel(id);
  };
  _inFlight.emplace(id, request);
  std::string why = WhyRefused(url, origin);
  if (why.empty()) {
    _transport->Start(id, url, timeoutSeconds);
  } else {
    LogWarning("HttpClient: refused '" + url.substr(0, 200) + "': " + why);
    _refused.emplace(id, HttpResult{0, {}, "refused: " + why, false});
  }
  return request;
}

void HttpClient::Poll(float dt) {
  // The map is emptied before the loop, so a callback that calls Get with a refused address adds
  // to the fresh map and waits for the next Poll.
  for (auto& [id, result] : std::exchange(_refused, {})) {
    auto it = _inFlight.find(id);
    if (it == _inFlight.end()) continue;
    auto request = std::move(it->second);
    _inFlight.erase(it);
    request->Complete(std::move(result));
  }
  for (auto& finished : _transport->Collect(dt)) {
    auto it = _inFlight.find(finished.id);
    if (it == _inFlight.end()) continue;  // cancelled meanwhile
    // Taken out of the map before completing: the callback may start or cancel requests, and the
    // local pointer keeps this one alive meanwhile.
    auto request = std::move(it->second);
    _inFlight.erase(it);
    request->Complete(std::move(finished.result));
  }
}

}  // namespace eng
