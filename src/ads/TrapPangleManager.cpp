/*
 * Gives the base the label "Pangle Trap" and a centred position.
 */
#include "ads/TrapPangleManager.h"

TrapPangleManager::TrapPangleManager() : AdUnitManager("Pangle Trap", eng::AdViewPosition::Center) {}
