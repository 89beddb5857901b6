// The body of the Pangle managers (PangleManager and PangleManager2nd at the bottom
// centre, TrapPangleManager in the middle of the screen): one express banner
// requested from the Pangle SDK and kept until shown; ShowBannerAd shows the kept
// one with a 30000 ms slide interval. The game never hides a shown banner: the
// player dismisses it through its dislike control (which destroys it), and the next
// load replaces the kept one, also when that one is on screen.
#pragma once
#include <string>

#include "ads/AliveToken.h"
#include "engine/sdk/IBannerViewAds.h"

class PangleExpressBanner {
 public:
  static constexpr int kSlideIntervalMs = 30000;

  virtual ~PangleExpressBanner();

  // type 1: the 300 x 250 slot; otherwise the 320 x 50 slot. Every caller passes 1.
  // A banner still on screen is taken off first: the new one replaces it.
  void LoadBannerAd(int type);
  void ShowBannerAd();
  // Does nothing: no operation of the game removes a shown Pangle banner.
  void HideBannerAd() {}

  std::string iOSCodeId;
  std::string AndroidCodeId;
  std::string iOSPlacementId;
  std::string AndroidPlacementId;
  std::string BannerPlacementId;  // the 320 x 50 slot

  // The 300 x 250 slot of the platform the build stands in for.
  const std::string& PlacementId() const;

  bool HasExpressBannerAd() const;
  bool IsShowing() const;  // tests, debug

 protected:
  // logName is named in the log lines: "Pangle", "Pangle 2nd", "Pangle Trap".
  explicit PangleExpressBanner(const char* logName,
                               eng::AdViewPosition position = eng::AdViewPosition::BottomCenter);
  // From the settings, at wake-up (PANGLE_APPID, PANGLE_RECTANGLE, PANGLE_BANNER).
  void TakeIdsFromSettings();
  void ReleaseView();

 private:
  const char* _logName;
  eng::AdViewPosition _position;
  eng::AdViewId mExpressBannerAd = 0;
  AliveToken _alive;
};
