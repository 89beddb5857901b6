/*
 * Puts the evidence-board's own screen names into the shared retry flow and draws the after-result
 * rectangle, which it first records as shown.
 */
#include "modes/qfd/QFDRetryLayer.h"

#include "ads/AdPlacement.h"
#include "modes/qfd/QFDFlow.h"

void QFDRetryLayer::RetryShowRectangle() {
  _isShownRectangle = true;
  AdPlacement::DrawAndShowRectangle(RectangleManager::AfterResult, AdPlacement::Network4::Adg);
}

std::string QFDRetryLayer::ClearLayerName() const { return QFDFlow::kClearLayer; }

std::string QFDRetryLayer::ListLayerName() const { return QFDFlow::kListLayer; }

std::string QFDRetryLayer::RetryLayerName() const { return QFDFlow::CurrentPlayLayer(); }
