/*
 * Builds event names from the selected case and section and sends them to Firebase, and starts
 * both analytics services. The name builders are pure functions; the senders take their numbers
 * from the GameManager and do nothing without one. Each send looks up the SDK services again and
 * is dropped when there are none.
 */
#include "tracking/AnalyticsManager.h"

#include <charconv>

#include "ads/SdkAccess.h"
#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/sdk/AdvertisementData.h"
#include "engine/sdk/SdkServices.h"

namespace {

// The whole text has to be a number: "4" gives 5, while "4a" and an empty text give 1 with a
// warning. The index is set back to 0 because "4a" has already stored 4 in it.
int32_t CaseNumber(const std::string& selectStageName) {
  int32_t index = 0;
  auto [end, error] = std::from_chars(selectStageName.data(), selectStageName.data() + selectStageName.size(), index);
  if (error != std::errc() || end != selectStageName.data() + selectStageName.size()) {
    eng::LogWarning("AnalyticsManager: SelectStageName \"" + selectStageName + "\" is not a number, case 1 is sent");
    index = 0;
  }
  return index + 1;
}

void SendOpenEvents(eng::IFirebaseAnalytics& firebase) {
  firebase.LogEvent(eng::IFirebaseAnalytics::kEventAppOpen);
  firebase.LogEvent("Top");
}

}  // namespace

void AnalyticsManager::LogEvent(const std::string& name) {
  if (eng::SdkServices* sdk = GameSdk()) sdk->firebase().LogEvent(name);
}

void AnalyticsManager::StartUp() {
  eng::SdkServices* sdk = GameSdk();
  if (!sdk) return;
  const eng::AdvertisementRecord& ids = PlatformAdvertisement();
  sdk->gameAnalytics().Initialize(ids.GA_GAME_KEY, ids.GA_SECRET_KEY);
  eng::IFirebaseAnalytics& firebase = sdk->firebase();
  firebase.SetAnalyticsCollectionEnabled(true);
  // Sent without waiting for the dependency check, whose handler sends the pair again if the
  // answer is Available.
  SendOpenEvents(firebase);
  // The check may answer after the app has gone (tests); it reaches the service anew.
  firebase.CheckAndFixDependencies([](eng::DependencyStatus status) {
    eng::SdkServices* s = GameSdk();
    if (!s) return;
    if (status == eng::DependencyStatus::Available)
      SendOpenEvents(s->firebase());
    else
      eng::LogError(std::string("Could not resolve all Firebase dependencies: ") +
                    eng::DependencyStatusName(status));
  });
}

std::string AnalyticsManager::StageEventName(const std::string& kind, const std::string& selectStageName,
                                             int32_t currentSection) {
  // Both numbers are zero-based inside the game and one-based in the name: "Play", "4" and section
  // 2 give "Play_5_3".
  return kind + "_" + std::to_string(CaseNumber(selectStageName)) + "_" + std::to_string(currentSection + 1);
}

// Only the section is shifted here; stage 12 in section 0 gives "BounusHint12_1".
std::string AnalyticsManager::HintEventName(int64_t stageId, int32_t currentSection) {
  return "BounusHint" + std::to_string(stageId) + "_" + std::to_string(currentSection + 1);
}

void AnalyticsManager::SendStageEvent(const std::string& kind) {
  if (!GameManager::Exists()) return;
  GameManager* gm = GameManager::Instance();
  std::string name = StageEventName(kind, gm->SelectStageName, gm->CurrentSection);
  LogEvent(name);
  // Cuts the kind and its underscore off the name, so "Play_5_3" is logged as "5_3".
  eng::Log("### Firebase Analytics Log Event : " + kind + " ### " + name.substr(kind.size() + 1));
}

void AnalyticsManager::SendHintEvent(int64_t stageId) {
  if (!GameManager::Exists()) return;
  LogEvent(HintEventName(stageId, GameManager::Instance()->CurrentSection));
}
