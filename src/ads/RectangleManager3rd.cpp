/*
 * Hands AdUnitManager this object and a Unit labelled "3rd", number 3.
 */
#include "ads/RectangleManager3rd.h"

RectangleManager3rd::RectangleManager3rd() : AdUnitManager(*this, Unit{"3rd", 3}) {}
