/*
 * Adds the mode's play layer and its case title overlay to the component registry, each under its
 * own class name.
 */
#include "modes/comparison/ComparisonComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "modes/comparison/ComparisonPlayLayer.h"
#include "modes/comparison/ComparisonPlayTitleLayer.h"

void RegisterComparisonComponents(eng::ComponentRegistry& registry) {
  registry.Register<ComparisonPlayLayer>("ComparisonPlayLayer");
  registry.Register<ComparisonPlayTitleLayer>("ComparisonPlayTitleLayer");
}
