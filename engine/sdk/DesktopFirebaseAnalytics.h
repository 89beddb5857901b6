// engine/sdk: the desktop Firebase-like analytics: events go to events.jsonl as
// service "firebase"; the dependency check reports AdSimulation.json's status.
#pragma once
#include "engine/sdk/AdSimulationSettings.h"
#include "engine/sdk/IFirebaseAnalytics.h"
#include "engine/sdk/SdkHost.h"

namespace eng {

class DesktopFirebaseAnalytics : public IFirebaseAnalytics {
 public:
  static constexpr const char* kService = "firebase";
  DesktopFirebaseAnalytics(SdkHost host, const AdSimulationSettings& settings, EventLog& events);
  ~DesktopFirebaseAnalytics() override;

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void SetAnalyticsCollectionEnabled(bool on) override { _collecting = on; }
  void LogEvent(const std::string& name, const EventParams& params) override;
  static bool IsValidEventName(const std::string& name);

 private:
  SdkHost _host;
  const AdSimulationSettings& _settings;
  EventLog& _events;
  bool _collecting = true;
};

}  // namespace eng
