// The component types of the trap placement, the trap dialog and the house ad.
#pragma once

namespace eng { class ComponentRegistry; }

void RegisterTrapComponents(eng::ComponentRegistry& registry);
