// The component types of the item mode.
#pragma once

namespace eng { class ComponentRegistry; }

// The item play screen, its item buttons and the item slot marker.
void RegisterItemComponents(eng::ComponentRegistry& registry);
