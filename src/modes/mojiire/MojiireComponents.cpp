/*
 * Registers the play screen and its tile class under fixed string names, which do not follow a
 * class rename.
 */
#include "modes/mojiire/MojiireComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "modes/mojiire/MojiireLayer.h"
#include "modes/mojiire/WordController.h"

void RegisterMojiireComponents(eng::ComponentRegistry& registry) {
  registry.Register<MojiireLayer>("MojiireLayer");
  registry.Register<WordController>("WordController");
}
