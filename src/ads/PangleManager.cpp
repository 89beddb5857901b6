/*
 * Labels this banner unit "Pangle"; the AdUnitManager base supplies the behaviour.
 */
#include "ads/PangleManager.h"

PangleManager::PangleManager() : AdUnitManager("Pangle") {}
