// The component types of the order mode.
#pragma once

namespace eng { class ComponentRegistry; }

// The order play screen.
void RegisterOrderComponents(eng::ComponentRegistry& registry);
