// The component types of the before-and-after family.
#pragma once

namespace eng { class ComponentRegistry; }

// Its title, case list, play, clear, miss, retry, answer and result screens.
void RegisterKQComponents(eng::ComponentRegistry& registry);
