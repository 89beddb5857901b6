/*
 * Chooses the case list screen by a GameManager flag, read afresh on every call.
 */
#include "modes/itemtool/ItemToolFlow.h"

#include "core/GameManager.h"

std::string ItemToolFlow::ListLayerName() {
  return GameManager::Instance()->_useStageSelectPage ? "StageSelectPageLayer" : "ItemToolStageSelectLayer";
}
