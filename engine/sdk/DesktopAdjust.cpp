/*
 * Answers session and event calls after a simulated latency, through the delegates of the config
 * given to Start. Start must come first: TrackEvent drops events until then. Replies are posted
 * with this object as owner, and the destructor cancels them because they capture this.
 */
#include "engine/sdk/DesktopAdjust.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/sdk/IdShapes.h"

namespace eng {

// Draws 32 hex digits from the seeded generator, so the same seed gives the same id. The settings
// and the event log are held by reference and must outlive this object.
DesktopAdjust::DesktopAdjust(SdkHost host, const AdSimulationSettings& settings, EventLog& events, uint32_t seed)
    : _host(std::move(host)), _settings(settings), _events(events) {
  std::mt19937 random(seed);
  const char* hex = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) _adid += hex[random() % 16];
}

DesktopAdjust::~DesktopAdjust() { _host.CancelOwner(this); }

void DesktopAdjust::SdkLog(const std::string& line) const {
  if (_config.logDelegate) _config.logDelegate("[Adjust] " + line);
}

AdjustResponse DesktopAdjust::Response(std::string message) const {
  AdjustResponse r;
  r.message = std::move(message);
  char t[32];
  std::snprintf(t, sizeof t, "t=%.2f", _host.Now());
  r.timestamp = t;
  r.adid = _adid;
  return r;
}

void DesktopAdjust::Start(AdjustConfig config) {
  if (_started) {
    Log("sdk/adjust: Start called again; ignored");
    return;
  }
  _config = std::move(config);
  // Set before the token check, so a malformed token still counts as started: later events are
  // accepted and a second Start is ignored.
  _started = true;
  bool production = _config.environment == AdjustEnvironment::Production;
  SdkLog(std::string("started in the ") + (production ? "production" : "sandbox") + " environment");
  if (!IdShapes::IsAdjustAppToken(_config.appToken)) {
    LogWarning("sdk/adjust: the app token is not 12 lower-case letters and digits (check AdvertisementData.json)");
    SdkLog("app token '" + _config.appToken + "' is malformed; sessions are not tracked");
    return;
  }
  // Sampled now rather than when the reply runs, so the outcome reflects the connection at the
  // time of the call.
  bool online = _host.IsOnline();
  _host.Post(this, _settings.adjustLatency, [this, online] {
    if (!online) {
      AdjustResponse r = Response("Session failed (no connection)");
      r.willRetry = true;
      if (_config.sessionFailure) _config.sessionFailure(r);
      return;
    }
    AdjustResponse r = Response("Session tracked");
    r.jsonResponse = "{\"adid\":\"" + _adid + "\"}";
    if (_config.sessionSuccess) _config.sessionSuccess(r);
    AdjustAttribution a{"test00", "Organic", "Organic", "", _adid};
    if (_config.attributionChanged) _config.attributionChanged(a);
  });
}

void DesktopAdjust::TrackEvent(const std::string& eventToken, const std::string& callbackId) {
  if (!_started) {
    LogWarning("sdk/adjust: dropped event '" + eventToken + "': Start was not called");
    return;
  }
  EventParams params;
  if (!callbackId.empty()) params["callbackId"] = callbackId;
  // Logged before the token and connection are looked at, so events that go on to fail are
  // recorded too.
  _events.Append(kService, eventToken, params, _host.Now());
  SdkLog("event " + eventToken + " queued");
  bool wellFormed = IdShapes::IsAdjustEventToken(eventToken);
  bool online = _host.IsOnline();
  _host.Post(this, _settings.adjustLatency, [this, eventToken, callbackId, wellFormed, online] {
    // A malformed token takes precedence over being offline: with both, the message names the
    // token and willRetry stays false, since only a well-formed event that met no connection is
    // marked for retry.
    AdjustResponse r = Response(!wellFormed ? "Event failed: the event token is malformed"
                                : online    ? "Event tracked"
                                            : "Event failed (no connection)");
    r.eventToken = eventToken;
    r.callbackId = callbackId;
    r.willRetry = wellFormed && !online;
    if (wellFormed && online) {
      r.jsonResponse = "{\"event_token\":\"" + eventToken + "\"}";
      if (_config.eventSuccess) _config.eventSuccess(r);
    } else if (_config.eventFailure) {
      _config.eventFailure(r);
    }
  });
}

}  // namespace eng
