// The component types of the evidence-board mode.
#pragma once

namespace eng { class ComponentRegistry; }

// Its title, case list, picture and tool screens, the evidence and suspect
// cards, the clear, miss, retry and answer screens, and the picture test view.
void RegisterQFDComponents(eng::ComponentRegistry& registry);
