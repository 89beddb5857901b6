// engine/sdk: the desktop Adjust-like service: tracked events go to
// events.jsonl as service "adjust" with the event token as the name. The start
// answers with a session success (and, the first time, the attribution); an
// event answers with a success, or a failure for a malformed token or offline.
#pragma once
#include <random>

#include "engine/sdk/AdSimulationSettings.h"
#include "engine/sdk/EventLog.h"
#include "engine/sdk/IAdjust.h"
#include "engine/sdk/SdkHost.h"

namespace eng {

class DesktopAdjust : public IAdjust {
 public:
  static constexpr const char* kService = "adjust";
  DesktopAdjust(SdkHost host, const AdSimulationSettings& settings, EventLog& events, uint32_t seed);
  ~DesktopAdjust() override;

  void Start(AdjustConfig config) override;
  bool IsStarted() const override { return _started; }
  void TrackEvent(const std::string& eventToken, const std::string& callbackId) override;
  const std::string& adid() const { return _adid; }

 private:
  void SdkLog(const std::string& line) const;
  AdjustResponse Response(std::string message) const;

  SdkHost _host;
  const AdSimulationSettings& _settings;
  EventLog& _events;
  AdjustConfig _config;
  std::string _adid;
  bool _started = false;
};

}  // namespace eng
