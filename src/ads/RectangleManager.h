// The 1st AdMob unit of the normal rectangle placement (network 0 of the draw):
// three views, one per RectanglePosition, all loaded and kept hidden. Any view
// loading hides them all; a failed load sets the unit up again 180 s later, and
// further failures during that wait schedule nothing.
#pragma once
#include <string>
#include <vector>

#include "ads/AliveToken.h"
#include "core/Singleton.h"
#include "engine/sdk/IBannerViewAds.h"

class RectangleManager : public Singleton<RectangleManager> {
 public:
  // The view's index in rectangleViewList.
  enum RectanglePosition { AfterResult = 0, BeforeResult = 1, QandA = 2, Count = 3 };
  static constexpr float kRetryDelay = 180.0f;

  void Awake() override;
  void OnDestroy() override;

  // (Re)creates the three views and starts loading them.
  void Setup();
  // Shows the view of that position once any view has loaded.
  void ShowRectangle(RectanglePosition position);
  // Hides the three views and loads a fresh ad into each (GameManager::HideRectangle).
  void HideRectangleAll();
  // Hides one view and reloads it.
  void HideRectangle(RectanglePosition position);
  void ReloadRectangle(RectanglePosition position);
  void ReloadRectangleAll(RectanglePosition position);

  std::string iOSAdUnitId;
  std::string AndroidAdUnitId;
  std::vector<eng::AdViewId> rectangleViewList;
  bool isLoaded = false;
  bool isLoading = false;

  const std::string& UnitId() const;
  bool IsShowing(RectanglePosition position) const;  // tests, debug

 private:
  void HandleAdLoaded();
  void HandleFailedToReceiveAd(const std::string& message);
  void DestroyViews();
  void HideAll();
  eng::IBannerViewAds* Views() const;

  AliveToken _alive;
};
