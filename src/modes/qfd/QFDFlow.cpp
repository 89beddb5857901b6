/*
 * Holds the rules the screens share for choosing a play screen and recognising the start of a
 * case. The section and the counts are read from GameManager at each call.
 */
#include "modes/qfd/QFDFlow.h"

#include "core/GameManager.h"

namespace QFDFlow {

std::string PlayLayerForSection(int32_t section) { return section == kToolSection ? kToolLayer : kPlayLayer; }

std::string CurrentPlayLayer() { return PlayLayerForSection(GameManager::Instance()->CurrentSection); }

std::string ClearCountText() {
  auto* gm = GameManager::Instance();
  return "<size=50>" + std::to_string(gm->GetAllClearCount()) + "</size>     " + std::to_string(gm->GetAllStageCount());
}

bool IsCaseStart(const std::string& prevLayer) { return prevLayer == kListLayer || prevLayer == kTopLayer; }

}  // namespace QFDFlow
