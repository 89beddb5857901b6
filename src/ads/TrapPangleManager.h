// The Pangle express banner of the trap placement (network 4 of the trap draw):
// LoadBannerAd(1) asks for a 300 x 250 banner and keeps it; ShowBannerAd shows the
// kept one. The game never hides a shown Pangle banner: the player dismisses it
// through its dislike control, and the next load replaces the kept one.
#pragma once
#include <memory>
#include <string>

#include "ads/AliveToken.h"
#include "core/Singleton.h"

class TrapPangleManager : public Singleton<TrapPangleManager> {
 public:
  static constexpr int kSlideIntervalMs = 30000;

  TrapPangleManager();
  ~TrapPangleManager() override;
  void Awake() override;
  void OnDestroy() override;

  // type 1: the 300 x 250 slot AndroidPlacementId; otherwise the 320 x 50 slot.
  void LoadBannerAd(int type);
  void ShowBannerAd();
  // Does nothing, as for the normal Pangle placement.
  void HideBannerAd() {}

  std::string iOSCodeId;
  std::string AndroidCodeId;
  std::string iOSPlacementId;
  std::string AndroidPlacementId;
  std::string BannerPlacementId;  // the 320 x 50 slot

  // Whether a loaded banner is kept (the express banner mExpressBannerAd).
  bool HasExpressBannerAd() const;
  bool IsShowing() const;  // tests, debug

 private:
  struct Banner;
  std::shared_ptr<Banner> mExpressBannerAd;
  AliveToken _alive;
};
