// The body of the normal Pangle managers (PangleManager, PangleManager2nd): one
// express banner requested from the Pangle SDK and kept until shown; ShowBannerAd
// shows the kept one with a 30000 ms slide interval. The game never hides a shown
// banner: the player dismisses it through its dislike control (which destroys it),
// and the next load replaces the kept one.
#pragma once
#include <string>

#include "engine/sdk/IBannerViewAds.h"

namespace eng {
class Component;
}

class PangleExpressBanner {
 public:
  static constexpr int kSlideIntervalMs = 30000;

  virtual ~PangleExpressBanner();

  // type 1: the 300 x 250 slot AndroidPlacementId; otherwise the 320 x 50 slot.
  // Every caller passes 1.
  void LoadBannerAd(int type);
  void ShowBannerAd();
  // Does nothing: no operation of the game removes a shown Pangle banner.
  void HideBannerAd() {}

  std::string iOSCodeId;
  std::string AndroidCodeId;
  std::string iOSPlacementId;
  std::string AndroidPlacementId;
  std::string BannerPlacementId;  // the 320 x 50 slot

  bool HasExpressBannerAd() const { return mExpressBannerAd != 0; }
  bool IsShowing() const;  // tests, debug

 protected:
  explicit PangleExpressBanner(const char* logName);
  // From the settings, at wake-up (PANGLE_APPID, PANGLE_RECTANGLE, PANGLE_BANNER).
  void TakeIdsFromSettings();
  void Release();

 private:
  const char* _logName;  // "Pangle", "Pangle 2nd"
  eng::AdViewId mExpressBannerAd = 0;
  // Each load gets a number; a late answer to an earlier load is dropped.
  int _loadNumber = 0;
};
