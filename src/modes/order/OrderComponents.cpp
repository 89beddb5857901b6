/*
 * Registers the order mode's play screen under its fixed string name.
 */
#include "modes/order/OrderComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "modes/order/OrderPlayLayer.h"

void RegisterOrderComponents(eng::ComponentRegistry& registry) {
  registry.Register<OrderPlayLayer>("OrderPlayLayer");
}
