// The header and the banner sit above the screens, so a backdrop that dims a
// screen (a trap, the opening's fade) leaves them bright. A DimSource marks such a
// backdrop; the ChromeDimmer on the header lays the strongest shown backdrop's
// colour over the header and over each banner ("AdBanner_..." in System), and
// the dim takes the taps there as the backdrop does on the screen.
#pragma once
#include "engine/scene/Component.h"

namespace eng {
class Image;
}

class DimSource : public eng::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
};

class ChromeDimmer : public eng::Component {
 public:
  void Update() override;

 private:
  // The dim child of `over`, made on first use.
  static eng::Image* DimOf(eng::GameObject& over);
};
