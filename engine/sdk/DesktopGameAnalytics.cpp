/*
 * Appends design events to the shared event log once a game key and a secret key have been given.
 * Events sent earlier are dropped, not kept for later.
 */
#include "engine/sdk/DesktopGameAnalytics.h"

#include "engine/core/Log.h"

namespace eng {

void DesktopGameAnalytics::Initialize(const std::string& gameKey, const std::string& secretKey) {
  if (gameKey.empty() || secretKey.empty()) {
    LogWarning("sdk/gameanalytics: Initialize needs a game key and a secret key; not started");
    return;
  }
  // The first successful call wins; a later one cannot change the game key.
  if (_initialized) {
    Log("sdk/gameanalytics: Initialize called again; ignored");
    return;
  }
  _initialized = true;
  Log("sdk/gameanalytics: started for game key " + gameKey);
}

void DesktopGameAnalytics::AddDesignEvent(const std::string& eventId) {
  if (!_initialized) {
    LogWarning("sdk/gameanalytics: dropped '" + eventId + "': Initialize was not called");
    return;
  }
  _events.Append(kService, eventId, {}, _host.Now());
}

}  // namespace eng
