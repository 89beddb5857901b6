// engine/sdk: desktop stand-ins for the outside services the game talks to: ad
// mediation (interstitial, rewarded video, banner), banner views for medium
// rectangles, the ADG-like and Pangle-like networks, Firebase-like and
// GameAnalytics-like analytics, Tenjin-like and Adjust-like attribution. Each is
// an interface (I...) with a desktop implementation (Desktop...) that behaves as
// the game sees the real one: asynchronous start, loads that take time and fill
// or fail (AdSimulation.json, repeatable from the seed), labelled test creatives
// in the System layer, and every analytics event as a line of events.jsonl.
// Nothing here knows the game: unit ids and keys come in through the calls.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/sdk/AdSimulationSettings.h"
#include "engine/sdk/EventLog.h"
#include "engine/sdk/IAdMediation.h"
#include "engine/sdk/IAdgAds.h"
#include "engine/sdk/IAdjust.h"
#include "engine/sdk/IBannerViewAds.h"
#include "engine/sdk/IFirebaseAnalytics.h"
#include "engine/sdk/IGameAnalytics.h"
#include "engine/sdk/IPangleAds.h"
#include "engine/sdk/ITenjin.h"
#include "engine/sdk/SdkHost.h"

namespace eng {

class SdkServices {
 public:
  // seed: the app's seed (each service draws from its own generator seeded from
  // it); dataFolder: where events.jsonl goes (empty: events stay in memory);
  // simulationJson: the text of assets/settings/AdSimulation.json (empty: defaults).
  SdkServices(uint32_t seed, std::string dataFolder, std::string_view simulationJson, SdkHost host);
  ~SdkServices();
  SdkServices(const SdkServices&) = delete;
  SdkServices& operator=(const SdkServices&) = delete;

  IAdMediation& mediation() { return *_mediation; }
  IBannerViewAds& bannerViews() { return *_bannerViews; }
  IAdgAds& adg() { return *_adg; }
  IPangleAds& pangle() { return *_pangle; }
  IFirebaseAnalytics& firebase() { return *_firebase; }
  IGameAnalytics& gameAnalytics() { return *_gameAnalytics; }
  ITenjin& tenjin() { return *_tenjin; }
  IAdjust& adjust() { return *_adjust; }

  EventLog& events() { return _events; }
  const AdSimulationSettings& settings() const { return _settings; }
  // "IOS" or "ANDROID": the platform the desktop build stands in for.
  const std::string& platform() const { return _settings.platform; }

  // Tests put their own implementation in place of one.
  void Replace(std::unique_ptr<IAdMediation> s) { _mediation = std::move(s); }
  void Replace(std::unique_ptr<IBannerViewAds> s) { _bannerViews = std::move(s); }
  void Replace(std::unique_ptr<IAdgAds> s) { _adg = std::move(s); }
  void Replace(std::unique_ptr<IPangleAds> s) { _pangle = std::move(s); }
  void Replace(std::unique_ptr<IFirebaseAnalytics> s) { _firebase = std::move(s); }
  void Replace(std::unique_ptr<IGameAnalytics> s) { _gameAnalytics = std::move(s); }
  void Replace(std::unique_ptr<ITenjin> s) { _tenjin = std::move(s); }
  void Replace(std::unique_ptr<IAdjust> s) { _adjust = std::move(s); }

 private:
  AdSimulationSettings _settings;
  EventLog _events;
  std::unique_ptr<IAdMediation> _mediation;
  std::unique_ptr<IBannerViewAds> _bannerViews;
  std::unique_ptr<IAdgAds> _adg;
  std::unique_ptr<IPangleAds> _pangle;
  std::unique_ptr<IFirebaseAnalytics> _firebase;
  std::unique_ptr<IGameAnalytics> _gameAnalytics;
  std::unique_ptr<ITenjin> _tenjin;
  std::unique_ptr<IAdjust> _adjust;
};

}  // namespace eng
