/*
 * Configures the Adjust SDK once and sends two events whose tokens come from the remote status.
 * Awake copies both platform tokens from the ad settings, and Start picks one, so Awake has to run
 * first. Start hands the SDK a config whose handlers only write to the log. The two send methods
 * read the status at the moment of the call and share Track.
 */
#include "tracking/AdjustManager.h"

#include "ads/SdkAccess.h"
#include "content/RemoteDataManager.h"
#include "engine/core/Log.h"
#include "engine/sdk/AdvertisementData.h"
#include "engine/sdk/SdkServices.h"

namespace {

// Empty fields are left out of the log. The retry line is asked for by the two failure handlers,
// since a success has nothing to retry.
void LogResponse(const char* headline, const eng::AdjustResponse& r, bool withRetry) {
  eng::Log(std::string("AdjustManager ") + headline);
  auto line = [](const char* label, const std::string& value) {
    if (!value.empty()) eng::Log(std::string("AdjustManager = ") + label + ": " + value);
  };
  line("Message", r.message);
  line("Timestamp", r.timestamp);
  line("Adid", r.adid);
  line("EventToken", r.eventToken);
  line("CallbackId", r.callbackId);
  line("JsonResponse", r.jsonResponse);
  if (withRetry) eng::Log(std::string("AdjustManager = WillRetry: ") + (r.willRetry ? "True" : "False"));
}

}  // namespace

void AdjustManager::DeclareFields(eng::FieldSet& f) { f.Add("isProduction", isProduction); }

void AdjustManager::Awake() {
  if (!RegisterInstance()) return;
  iOSAppToken = GameAdvertisementData().IOS.ADJUST_APP_TOKEN;
  AndroidAppToken = GameAdvertisementData().ANDROID.ADJUST_APP_TOKEN;
}

void AdjustManager::Start() {
  eng::SdkServices* sdk = GameSdk();
  if (!sdk) return;
  // Every platform name other than "IOS" takes the Android token, a desktop name included.
  const std::string& token = GamePlatform() == "IOS" ? iOSAppToken : AndroidAppToken;
  eng::AdjustEnvironment environment =
      isProduction ? eng::AdjustEnvironment::Production : eng::AdjustEnvironment::Sandbox;
  eng::Log("AdjustManager AppToken = " + token);
  eng::Log(std::string("AdjustManager AdjustEnvironment = ") + (isProduction ? "production" : "sandbox"));
  eng::AdjustConfig config;
  config.appToken = token;
  config.environment = environment;
  // None of the handlers captures this component, so they stay valid if the SDK calls them after
  // it has been destroyed.
  config.logDelegate = [](const std::string& line) { eng::Log(line); };
  config.eventSuccess = [](const eng::AdjustResponse& r) { LogResponse("Event tracked successfully!", r, false); };
  config.eventFailure = [](const eng::AdjustResponse& r) { LogResponse("Event tracking failed!", r, true); };
  config.sessionSuccess = [](const eng::AdjustResponse& r) { LogResponse("Session tracked successfully!", r, false); };
  config.sessionFailure = [](const eng::AdjustResponse& r) { LogResponse("Session tracking failed!", r, true); };
  config.deferredDeeplink = [](const std::string& uri) { eng::Log("AdjustManager Deferred deeplink reported!"); eng::Log("AdjustManager = Deeplink: " + uri); };
  config.attributionChanged = [](const eng::AdjustAttribution& a) {
    eng::Log("AdjustManager Attribution changed! tracker = " + a.trackerName + " network = " + a.network);
  };
  // The config is moved away here, so every handler has to be set above this call.
  sdk->adjust().Start(std::move(config));
}

void AdjustManager::SendTrackEvent1st() {
  const Status& status = RemoteDataManager::GetStatus();
  Track(status.AdjustEventToken1st, status.AdjustEventString1st);
}

void AdjustManager::SendTrackEvent2nd() {
  const Status& status = RemoteDataManager::GetStatus();
  Track(status.AdjustEventToken2nd, status.AdjustEventString2nd);
}

// The label goes to the log only; Adjust receives just the token. Both log lines are written
// without SDK services too, so they show that a send was requested, not that it happened.
void AdjustManager::Track(const std::string& token, const std::string& label) {
  if (eng::SdkServices* sdk = GameSdk()) sdk->adjust().TrackEvent(token);
  eng::Log("### Adjust Token = " + token);
  eng::Log("### Adjust String = " + label);
}
