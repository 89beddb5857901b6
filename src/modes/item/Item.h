// Marks an item slot of the item play screen. It carries nothing: the slot's
// picture and the number it picks belong to the screen and the slot's button.
#pragma once
#include "engine/scene/Component.h"

class Item : public eng::Component {};
