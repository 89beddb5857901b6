// The component types of the quiz mode.
#pragma once

namespace eng { class ComponentRegistry; }

// The quiz play screen.
void RegisterQuizComponents(eng::ComponentRegistry& registry);
