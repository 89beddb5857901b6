// engine/sdk: the Adjust-like attribution service: started once with the app
// token and environment, it tracks events by token and answers through the
// callbacks of its configuration, on the main thread during a tick.
#pragma once
#include <functional>
#include <string>

namespace eng {

enum class AdjustEnvironment { Sandbox, Production };

// What a callback receives; fields the service has nothing for stay empty.
struct AdjustResponse {
  std::string message;
  std::string timestamp;  // virtual time of the answer ("t=12.50")
  std::string adid;
  std::string eventToken;
  std::string callbackId;
  std::string jsonResponse;
  bool willRetry = false;
};

struct AdjustAttribution {
  std::string trackerToken, trackerName, network, campaign, adid;
};

struct AdjustConfig {
  std::string appToken;
  AdjustEnvironment environment = AdjustEnvironment::Sandbox;
  std::function<void(const std::string& line)> logDelegate;  // the service's own log lines
  std::function<void(const AdjustResponse&)> eventSuccess, eventFailure;
  std::function<void(const AdjustResponse&)> sessionSuccess, sessionFailure;
  // A deferred deep link from a campaign; the desktop service has no campaigns.
  std::function<void(const std::string& uri)> deferredDeeplink;
  std::function<void(const AdjustAttribution&)> attributionChanged;
};

class IAdjust {
 public:
  virtual ~IAdjust() = default;
  virtual void Start(AdjustConfig config) = 0;
  virtual bool IsStarted() const = 0;
  // Dropped with a warning before Start.
  virtual void TrackEvent(const std::string& eventToken, const std::string& callbackId = "") = 0;
};

}  // namespace eng
