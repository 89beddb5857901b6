// Every component type a scene file of the game may name.
#pragma once

namespace eng { class ComponentRegistry; }

void RegisterGameComponents(eng::ComponentRegistry& registry);
