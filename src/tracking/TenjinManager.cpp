/*
 * Connects Tenjin at the start and at each resume, and sends events named after a number. The SDK
 * services are looked up on every call, and nothing is connected or sent without them.
 */
#include "tracking/TenjinManager.h"

#include "ads/SdkAccess.h"
#include "engine/core/Log.h"
#include "engine/sdk/AdvertisementData.h"
#include "engine/sdk/SdkServices.h"

void TenjinManager::Start() { TenjinConnect(); }

void TenjinManager::OnApplicationPause(bool paused) {
  if (!paused) TenjinConnect();
}

void TenjinManager::TenjinConnect() {
  eng::SdkServices* sdk = GameSdk();
  if (!sdk) return;
  sdk->tenjin().Connect(GameAdvertisementData().TENJIN_API_KEY);
  // The key is masked before it reaches the log.
  eng::Log("Tenjin Instance  = Tenjin(" + eng::MaskedSecret(GameAdvertisementData().TENJIN_API_KEY) + ") connect #" +
           std::to_string(sdk->tenjin().connectCount()));
}

void TenjinManager::SendEventTenjin(int32_t eventVal) {
  eng::Log("Tenjin SendEventTenjin Call");
  eng::SdkServices* sdk = GameSdk();
  if (!sdk) return;
  sdk->tenjin().SendEvent(EventName(eventVal));
  eng::Log("Tenjin SendEventTenjin = " + EventName(eventVal));
}
