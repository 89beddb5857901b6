/*
 * Describes unit number 3 to AdUnitManager, with both flags off.
 */
#include "ads/TrapRectangleManager3rd.h"

TrapRectangleManager3rd::TrapRectangleManager3rd() : AdUnitManager(*this, Unit{"3rd", 3, false, false}) {}
