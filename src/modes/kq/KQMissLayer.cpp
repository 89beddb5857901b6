/*
 * Names the retry screen and logs the drawn network's number; a negative number logs nothing.
 */
#include "modes/kq/KQMissLayer.h"

#include "engine/core/Log.h"
#include "modes/kq/KQFlow.h"

std::string KQMissLayer::FamilyRetryLayer() const { return KQFlow::kRetry; }

void KQMissLayer::OnRectangleDrawn(int32_t network) {
  if (network >= 0) eng::Log("### Miss Rectangle = " + std::to_string(network));
}
