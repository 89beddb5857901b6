/*
 * Hands AdUnitManager this object and a Unit labelled "2nd", number 2.
 */
#include "ads/RectangleManager2nd.h"

RectangleManager2nd::RectangleManager2nd() : AdUnitManager(*this, Unit{"2nd", 2}) {}
