// The component types of the character-fill mode.
#pragma once

namespace eng { class ComponentRegistry; }

// The character-fill play screen and its tiles.
void RegisterMojiireComponents(eng::ComponentRegistry& registry);
