// engine/sdk: the Pangle-like express banner service. The game requests express
// ads for a slot, keeps the ones delivered, and shows one with an interaction
// listener. A shown ad carries a dislike control: the player picks a reason, the
// ad is destroyed and the listener hears why. Events reach the game on the main
// thread during a tick.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/sdk/IBannerViewAds.h"

namespace eng {

struct PangleAdRequest {
  std::string slotId;
  AdSize expressSize = AdSize::MediumRectangle();  // accepted express view size (points)
  AdSize imageSize{1080, 1920};
  int adCount = 1;
  bool horizontal = true;
};

struct PangleLoadEvents {
  std::function<void(const std::vector<AdViewId>& ads)> loaded;
  std::function<void(int code, const std::string& message)> error;
};

struct PangleInteraction {
  std::function<void(AdViewId)> shown;
  std::function<void(AdViewId)> clicked;
  // The player disliked the ad (it is already destroyed).
  std::function<void(AdViewId, int reasonIndex, const std::string& reason)> disliked;
};

class IPangleAds {
 public:
  virtual ~IPangleAds() = default;
  virtual void LoadExpressBanner(const PangleAdRequest& request, PangleLoadEvents events) = 0;
  // While shown, the ad moves on to a new creative every `milliseconds` (0: never).
  virtual void SetSlideInterval(AdViewId ad, int milliseconds) = 0;
  virtual void Show(AdViewId ad, AdViewPosition position, PangleInteraction interaction) = 0;
  virtual void Hide(AdViewId ad) = 0;
  virtual void Destroy(AdViewId ad) = 0;
  virtual bool Exists(AdViewId ad) const = 0;
  virtual bool IsOnScreen(AdViewId ad) const = 0;
  // The reasons the dislike control offers, in order.
  static const std::vector<std::string>& DislikeReasons();
};

}  // namespace eng
