// What the item-tool screens share: the way back to their case list.
#pragma once
#include <string>

namespace ItemToolFlow {
// "StageSelectPageLayer" for scenes that set _useStageSelectPage, else "ItemToolStageSelectLayer".
std::string ListLayerName();
}  // namespace ItemToolFlow
