/*
 * Enters the item-tool screens in the component registry passed in, each under a string key. It
 * keeps no state, so a new screen needs both its include and its own call here.
 */
#include "modes/itemtool/ItemToolComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "modes/itemtool/ItemToolClearLayer.h"
#include "modes/itemtool/ItemToolMissLayer.h"
#include "modes/itemtool/ItemToolNextLayer.h"
#include "modes/itemtool/ItemToolPlayLayer.h"
#include "modes/itemtool/ItemToolRetryLayer.h"
#include "modes/itemtool/ItemToolStageSelectLayer.h"

// Each key repeats its class name letter for letter.
void RegisterItemToolComponents(eng::ComponentRegistry& registry) {
  registry.Register<ItemToolStageSelectLayer>("ItemToolStageSelectLayer");
  registry.Register<ItemToolPlayLayer>("ItemToolPlayLayer");
  registry.Register<ItemToolClearLayer>("ItemToolClearLayer");
  registry.Register<ItemToolMissLayer>("ItemToolMissLayer");
  registry.Register<ItemToolRetryLayer>("ItemToolRetryLayer");
  registry.Register<ItemToolNextLayer>("ItemToolNextLayer");
}
