// engine/sdk: the desktop GameAnalytics-like service: design events go to
// events.jsonl as service "gameanalytics". The secret key is never written out.
#pragma once
#include "engine/sdk/EventLog.h"
#include "engine/sdk/IGameAnalytics.h"
#include "engine/sdk/SdkHost.h"

namespace eng {

class DesktopGameAnalytics : public IGameAnalytics {
 public:
  static constexpr const char* kService = "gameanalytics";
  DesktopGameAnalytics(SdkHost host, EventLog& events) : _host(std::move(host)), _events(events) {}

  void Initialize(const std::string& gameKey, const std::string& secretKey) override;
  bool IsInitialized() const override { return _initialized; }
  void AddDesignEvent(const std::string& eventId) override;

 private:
  SdkHost _host;
  EventLog& _events;
  bool _initialized = false;
};

}  // namespace eng
