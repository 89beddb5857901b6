/*
 * Draws the retry screen's rectangle and names its follow-up layers.
 */
#include "modes/kq/KQRetryLayer.h"

#include "ads/AdPlacement.h"
#include "modes/kq/KQFlow.h"

void KQRetryLayer::RetryShowRectangle() {
  // The flag is set whatever the draw returns.
  _isShownRectangle = true;
  AdPlacement::DrawAndShowRectangle(RectangleManager::AfterResult, AdPlacement::Network4::Adg);
}

std::string KQRetryLayer::ClearLayerName() const { return KQFlow::kClear; }

std::string KQRetryLayer::ListLayerName() const { return KQFlow::kList; }
