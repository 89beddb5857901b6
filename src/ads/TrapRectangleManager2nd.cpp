/*
 * Describes unit number 2 to AdUnitManager, with both flags off.
 */
#include "ads/TrapRectangleManager2nd.h"

TrapRectangleManager2nd::TrapRectangleManager2nd() : AdUnitManager(*this, Unit{"2nd", 2, false, false}) {}
