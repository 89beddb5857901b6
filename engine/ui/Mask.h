// engine/ui: clips the drawing (and the raycasts) of the children to this rect.
#pragma once
#include "engine/scene/Component.h"

namespace eng {

class Mask : public Component {};

}  // namespace eng
