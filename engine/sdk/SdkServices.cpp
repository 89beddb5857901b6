/*
 * Builds the desktop services and hands each the host, plus the settings, event log and seed it
 * needs. The service numbers given to SeedFor are part of the seed, so renumbering a service
 * changes the random stream it starts from.
 */
#include "engine/sdk/SdkServices.h"

#include "engine/sdk/DesktopAdMediation.h"
#include "engine/sdk/DesktopAdgAds.h"
#include "engine/sdk/DesktopAdjust.h"
#include "engine/sdk/DesktopBannerViewAds.h"
#include "engine/sdk/DesktopFirebaseAnalytics.h"
#include "engine/sdk/DesktopGameAnalytics.h"
#include "engine/sdk/DesktopPangleAds.h"
#include "engine/sdk/DesktopTenjin.h"

namespace eng {
namespace {

// A seed per service, so one service's draws never shift another's.
uint32_t SeedFor(uint32_t seed, uint32_t service) { return seed ^ (0x9E3779B9u * (service + 1)); }

// Both "saves" and "saves/" give one slash before the file name; an empty folder stays an empty
// path.
std::string EventsPath(const std::string& folder) {
  if (folder.empty()) return "";
  return folder.back() == '/' ? folder + EventLog::kFileName : folder + "/" + EventLog::kFileName;
}

}  // namespace

// The settings and the log are declared before the services, so they exist when the services
// receive them and are destroyed after them.
SdkServices::SdkServices(uint32_t seed, std::string dataFolder, std::string_view simulationJson, SdkHost host)
    : _settings(AdSimulationSettings::Parse(simulationJson)), _events(EventsPath(dataFolder)) {
  _mediation = std::make_unique<DesktopAdMediation>(host, _settings, SeedFor(seed, 0));
  _bannerViews = std::make_unique<DesktopBannerViewAds>(host, _settings, SeedFor(seed, 1));
  _adg = std::make_unique<DesktopAdgAds>(host, _settings, SeedFor(seed, 2));
  _pangle = std::make_unique<DesktopPangleAds>(host, _settings, SeedFor(seed, 3));
  _firebase = std::make_unique<DesktopFirebaseAnalytics>(host, _settings, _events);
  _gameAnalytics = std::make_unique<DesktopGameAnalytics>(host, _events);
  _tenjin = std::make_unique<DesktopTenjin>(host, _events);
  _adjust = std::make_unique<DesktopAdjust>(host, _settings, _events, SeedFor(seed, 4));
}

SdkServices::~SdkServices() = default;

}  // namespace eng
