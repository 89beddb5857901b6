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

// Who named an address decides what it may be. The player's own address (the
// content option, a bundled document) goes to the transport as it is (curl takes
// http, https and file); an address a server named (in an answer or a document it
// sent) is fetched over http:// or https:// only, so a server cannot make the game
// read a local file or wait on a FIFO.
enum class UrlOrigin { Player, Server };

class HttpClient {
 public:
  // Without a transport the client uses a CurlTransport.
  HttpClient();
  explicit HttpClient(std::unique_ptr<HttpTransport> transport);
  // Requests still running end with the error "client closed" (no callbacks run).
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // timeoutSeconds <= 0: no overall timeout. Never completes synchronously. An
  // address its origin may not name ends in the next Poll with an error saying so,
  // and no transfer starts.
  std::shared_ptr<HttpRequest> Get(const std::string& url, float timeoutSeconds,
                                   UrlOrigin origin = UrlOrigin::Server);
  // Empty when origin may name url, else why not.
  static std::string WhyRefused(const std::string& url, UrlOrigin origin);
  void Poll(float dt);

  size_t InFlight() const { return _inFlight.size(); }
  HttpTransport& Transport() { return *_transport; }

 private:
  std::unique_ptr<HttpTransport> _transport;
  std::shared_ptr<bool> _alive;  // expires with the client, so a late Cancel is harmless
  std::map<HttpTransport::Id, std::shared_ptr<HttpRequest>> _inFlight;
  std::map<HttpTransport::Id, HttpResult> _refused;  // in flight, never started
  HttpTransport::Id _nextId = 1;
};

}  // namespace eng
