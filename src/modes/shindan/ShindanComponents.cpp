/*
 * Ties three component types to the name strings given here; the three Register calls do not
 * depend on one another's order.
 */
#include "modes/shindan/ShindanComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "modes/shindan/ShindanLayer.h"
#include "modes/shindan/ShindanResultPanel.h"
#include "modes/shindan/ShindanSummaryPlayLayer.h"

void RegisterShindanComponents(eng::ComponentRegistry& registry) {
  registry.Register<ShindanLayer>("ShindanLayer");
  registry.Register<ShindanSummaryPlayLayer>("ShindanSummaryPlayLayer");
  registry.Register<ShindanResultPanel>("ShindanResultPanel");
}
