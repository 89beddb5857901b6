/*
 * Sets both Unit flags, which the 2nd and 3rd trap units leave false.
 */
#include "ads/TrapRectangleManager.h"

TrapRectangleManager::TrapRectangleManager() : AdUnitManager(*this, Unit{"1st", 1, true, true}) {}
