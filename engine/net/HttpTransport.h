// engine/net: the interface HttpClient drives. A transport starts transfers, can
// abort them, and hands back finished ones when the client collects on the main thread.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct HttpResult {
  int status = 0;        // HTTP status; 0 when no response arrived
  std::string body;
  std::string error;     // transport error text; empty when a response arrived
  bool timedOut = false; // the transfer was ended by its timeout
};

class HttpTransport {
 public:
  using Id = uint64_t;
  struct Finished {
    Id id;
    HttpResult result;
  };

  virtual ~HttpTransport() = default;
  // timeoutSeconds <= 0: no overall timeout.
  virtual void Start(Id id, const std::string& url, float timeoutSeconds) = 0;
  // Aborts the transfer; its result is never collected.
  virtual void Cancel(Id id) = 0;
  // Transfers take real time (a network), not virtual time (a script of answers).
  virtual bool RunsInRealTime() const { return true; }
  // Called by HttpClient::Poll on the main thread with the frame time: the transfers
  // that have finished since the last call, in the order they finished.
  virtual std::vector<Finished> Collect(float dt) = 0;
};

}  // namespace eng
