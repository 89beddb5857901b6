// The component types of comparison mode (before and after pictures).
#pragma once

namespace eng { class ComponentRegistry; }

void RegisterComparisonComponents(eng::ComponentRegistry& registry);
