/*
 * Adds the item play screen, the slot marker and the slot button to the registry under their class
 * names.
 */
#include "modes/item/ItemComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "modes/item/Item.h"
#include "modes/item/ItemButton.h"
#include "modes/item/ItemPlayLayer.h"

void RegisterItemComponents(eng::ComponentRegistry& registry) {
  registry.Register<ItemPlayLayer>("ItemPlayLayer");
  registry.Register<Item>("Item");
  registry.Register<ItemButton>("ItemButton");
}
