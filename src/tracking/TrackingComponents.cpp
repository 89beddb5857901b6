/*
 * Ties four component names to their classes in the given registry. The analytics and milestone
 * classes have only static methods and need no entry.
 */
#include "tracking/TrackingComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "tracking/AdjustManager.h"
#include "tracking/LocalPushManager.h"
#include "tracking/ShareManager.h"
#include "tracking/TenjinManager.h"

void RegisterTrackingComponents(eng::ComponentRegistry& registry) {
  registry.Register<TenjinManager>("TenjinManager");
  registry.Register<AdjustManager>("AdjustManager");
  registry.Register<ShareManager>("ShareManager");
  registry.Register<LocalPushManager>("LocalPushManager");
}
