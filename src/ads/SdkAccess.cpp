/*
 * Gives ad and tracking code the running app's services, platform name and ad settings. The app is
 * looked up on every call, so no service pointer is kept here, while parsed settings stay in a
 * static map keyed by assets folder. Without an app, callers get a null service pointer, empty
 * settings and the platform "ANDROID".
 */
#include "ads/SdkAccess.h"

#include <map>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/sdk/AdvertisementData.h"
#include "engine/sdk/SdkServices.h"
#include "engine/platform/AssetFiles.h"

namespace {
constexpr const char* kFile = "settings/AdvertisementData.json";
}

eng::SdkServices* GameSdk() {
  eng::App* app = eng::App::Current();
  if (!app) {
    static bool told = false;
    if (!told) eng::LogError("GameSdk: no running app, the ad and tracking services are off");
    told = true;
    return nullptr;
  }
  return &app->sdk();
}

const eng::AdvertisementData& GameAdvertisementData() {
  // Inserting into a std::map does not move its entries, so references returned earlier stay valid
  // when another folder is added.
  static std::map<std::string, eng::AdvertisementData> byFolder;
  eng::App* app = eng::App::Current();
  std::string folder = app ? app->config().assetsDir : std::string();
  auto it = byFolder.find(folder);
  if (it != byFolder.end()) return it->second;
  eng::AdvertisementData data;
  std::optional<std::string> text = app ? eng::ReadAssetFile(folder + "/" + kFile) : std::nullopt;
  if (!text)
    eng::LogError(std::string(kFile) + " not found: every ad id and key is empty");
  else if (auto parsed = eng::AdvertisementData::Parse(*text))
    data = *parsed;
  else
    eng::LogError(std::string(kFile) + " is not a JSON object: every ad id and key is empty");
  // A failed read or parse is stored too, so the file is not tried again for that folder during
  // the run.
  return byFolder.emplace(folder, std::move(data)).first->second;
}

std::string GamePlatform() {
  eng::SdkServices* sdk = GameSdk();
  return sdk ? sdk->platform() : std::string("ANDROID");
}

const eng::AdvertisementRecord& PlatformAdvertisement() {
  return GameAdvertisementData().ForPlatform(GamePlatform());
}
