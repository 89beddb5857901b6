/*
 * Binds the screen classes of this family to string names in the component registry.
 */
#include "modes/kq/KQComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "modes/kq/KQClearLayer.h"
#include "modes/kq/KQMissLayer.h"
#include "modes/kq/KQNextLayer.h"
#include "modes/kq/KQPlayLayer.h"
#include "modes/kq/KQResultLayer.h"
#include "modes/kq/KQRetryLayer.h"
#include "modes/kq/KQStageSelectLayer.h"
#include "modes/kq/KQTopLayer.h"

// The class and its string are written separately, so renaming a class does not change the name it
// is registered under. A new screen class of the family needs its own line here.
void RegisterKQComponents(eng::ComponentRegistry& registry) {
  registry.Register<KQTopLayer>("KQTopLayer");
  registry.Register<KQStageSelectLayer>("KQStageSelectLayer");
  registry.Register<KQPlayLayer>("KQPlayLayer");
  registry.Register<KQClearLayer>("KQClearLayer");
  registry.Register<KQMissLayer>("KQMissLayer");
  registry.Register<KQRetryLayer>("KQRetryLayer");
  registry.Register<KQNextLayer>("KQNextLayer");
  registry.Register<KQResultLayer>("KQResultLayer");
}
