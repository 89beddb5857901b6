/*
 * Labels this unit "Pangle 2nd", leaving all behaviour to AdUnitManager.
 */
#include "ads/PangleManager2nd.h"

PangleManager2nd::PangleManager2nd() : AdUnitManager("Pangle 2nd") {}
