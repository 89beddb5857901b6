// engine/sdk: the banner-view service (AdMob-like) for medium rectangles: the
// game creates a view for a unit id at a position, loads it, shows and hides it,
// and destroys it. Views are handles (AdViewId); an unknown or destroyed id is
// logged and ignored. Events reach the game on the main thread during a tick.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/sdk/AdTypes.h"

namespace eng {

using AdViewId = int;  // 0 is never a view

struct BannerViewEvents {
  std::function<void(AdViewId)> loaded;
  std::function<void(AdViewId, const std::string& message)> failedToLoad;
  std::function<void(AdViewId)> opened;  // the player tapped the ad
  std::function<void(AdViewId)> closed;  // back from the ad
  std::function<void(AdViewId)> leavingApplication;
};

class IBannerViewAds {
 public:
  virtual ~IBannerViewAds() = default;

  // A hidden view with no ad yet. `offset` (points) moves it from `position`;
  // for AdViewPosition::Custom it is measured from the screen's bottom-left corner.
  virtual AdViewId CreateView(const std::string& unitId, AdSize size, AdViewPosition position,
                              Vec2 offset = {}) = 0;
  virtual void SetEvents(AdViewId view, BannerViewEvents events) = 0;
  // Requests an ad; a load while one is under way replaces it. A view that is
  // shown keeps its current ad on screen until the new one arrives.
  virtual void Load(AdViewId view) = 0;
  // Shown views are on screen whenever they hold an ad.
  virtual void Show(AdViewId view) = 0;
  virtual void Hide(AdViewId view) = 0;
  virtual void Destroy(AdViewId view) = 0;

  virtual bool Exists(AdViewId view) const = 0;
  virtual bool IsOnScreen(AdViewId view) const = 0;
  // The network's unit id that always serves test ads.
  virtual std::string testUnitId() const = 0;
};

}  // namespace eng
