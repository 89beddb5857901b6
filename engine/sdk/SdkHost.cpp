/*
 * Passes the services' delayed callbacks, cancellations and clock reads to the scheduler, with a
 * fallback for each when there is none.
 */
#include "engine/sdk/SdkHost.h"

#include "engine/core/Log.h"
#include "engine/time/Scheduler.h"

namespace eng {

uint64_t SdkHost::Post(const void* owner, float delay, std::function<void()> fn) const {
  if (!scheduler) {
    // Static, so the error is logged once per process, not once per host.
    static bool warned = false;
    if (!warned) LogError("sdk: the services have no scheduler; their events are never delivered");
    warned = true;
    return 0;
  }
  return scheduler->Schedule(owner, delay, std::move(fn));
}

void SdkHost::CancelOwner(const void* owner) const {
  if (scheduler) scheduler->CancelOwner(owner);
}

double SdkHost::Now() const { return scheduler ? scheduler->now() : 0.0; }

}  // namespace eng
