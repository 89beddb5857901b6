/*
 * Supplies the list and play screen names from QFDFlow's shared rules.
 */
#include "modes/qfd/QFDNextLayer.h"

#include "modes/qfd/QFDFlow.h"

std::string QFDNextLayer::PlayOnLayerName() const { return QFDFlow::CurrentPlayLayer(); }

std::string QFDNextLayer::ListLayerName() const { return QFDFlow::kListLayer; }
