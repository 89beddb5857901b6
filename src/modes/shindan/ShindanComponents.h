// The component types of the diagnosis modes (one question, several questions).
#pragma once

namespace eng { class ComponentRegistry; }

void RegisterShindanComponents(eng::ComponentRegistry& registry);
