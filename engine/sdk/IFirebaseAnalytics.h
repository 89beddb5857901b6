// engine/sdk: the Firebase-like analytics service: named events with optional
// parameters, a collection switch, and the dependency check at start-up.
#pragma once
#include <functional>
#include <string>

#include "engine/sdk/EventLog.h"

namespace eng {

enum class DependencyStatus { Available, UnavailableMissing, UnavailableUpdateRequired, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

class IFirebaseAnalytics {
 public:
  // The service's predefined event sent when the app opens.
  static constexpr const char* kEventAppOpen = "app_open";

  virtual ~IFirebaseAnalytics() = default;
  // Reports whether the service can run; `done` runs on the main thread.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  // While off, events are dropped (on by default).
  virtual void SetAnalyticsCollectionEnabled(bool on) = 0;
  // A name of 1 to 40 letters, digits and '_', starting with a letter; others
  // are dropped with a warning, as the real service drops them.
  virtual void LogEvent(const std::string& name, const EventParams& params = {}) = 0;
};

}  // namespace eng
