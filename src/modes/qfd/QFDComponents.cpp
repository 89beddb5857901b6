/*
 * Makes the mode's components known to the registry, each under a string equal to its class name.
 */
#include "modes/qfd/QFDComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "modes/qfd/Evidence.h"
#include "modes/qfd/IllustLayer.h"
#include "modes/qfd/PlayToolLayer.h"
#include "modes/qfd/QFDClearLayer.h"
#include "modes/qfd/QFDMissLayer.h"
#include "modes/qfd/QFDNextLayer.h"
#include "modes/qfd/QFDPlayLayer.h"
#include "modes/qfd/QFDRetryLayer.h"
#include "modes/qfd/QFDStageSelectLayer.h"
#include "modes/qfd/QFDTopLayer.h"
#include "modes/qfd/Susoect.h"

// Register is a template on the component type, so each type's full header is included above. A
// new component of this mode needs both its include and a line here; renaming a class does not
// change its string.
void RegisterQFDComponents(eng::ComponentRegistry& registry) {
  registry.Register<QFDTopLayer>("QFDTopLayer");
  registry.Register<QFDStageSelectLayer>("QFDStageSelectLayer");
  registry.Register<QFDPlayLayer>("QFDPlayLayer");
  registry.Register<PlayToolLayer>("PlayToolLayer");
  registry.Register<IllustLayer>("IllustLayer");
  registry.Register<QFDClearLayer>("QFDClearLayer");
  registry.Register<QFDMissLayer>("QFDMissLayer");
  registry.Register<QFDRetryLayer>("QFDRetryLayer");
  registry.Register<QFDNextLayer>("QFDNextLayer");
  registry.Register<Evidence>("Evidence");
  registry.Register<Susoect>("Susoect");
}
