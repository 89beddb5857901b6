// The component types of the item-tool mode.
#pragma once

namespace eng { class ComponentRegistry; }

// The item-tool play screen, its case list and its clear, miss, retry and next screens.
void RegisterItemToolComponents(eng::ComponentRegistry& registry);
