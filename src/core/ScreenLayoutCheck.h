// The layout check of the screens (engine LayoutCheck), on in the authors' build
// (GameManager.isDebugMode) and in script runs: a layer is checked once its
// cross-fade has settled, with the header when it shows; a dialog once it has
// slid in. Each fault is logged once per run.
#pragma once
#include <string>

namespace eng {
class Component;
}

namespace ScreenLayoutCheck {
void CheckLayerSoon(eng::Component& owner, const std::string& layerName);
void CheckDialogSoon(eng::Component& owner, const std::string& dialogName, float slideSeconds);
}  // namespace ScreenLayoutCheck
