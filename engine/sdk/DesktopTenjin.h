// engine/sdk: the desktop Tenjin-like service: events go to events.jsonl as
// service "tenjin"; connections go to the debug log.
#pragma once
#include "engine/sdk/EventLog.h"
#include "engine/sdk/ITenjin.h"
#include "engine/sdk/SdkHost.h"

namespace eng {

class DesktopTenjin : public ITenjin {
 public:
  static constexpr const char* kService = "tenjin";
  DesktopTenjin(SdkHost host, EventLog& events) : _host(std::move(host)), _events(events) {}

  void Connect(const std::string& apiKey) override;
  void SendEvent(const std::string& name) override;
  int connectCount() const override { return _connects; }

 private:
  SdkHost _host;
  EventLog& _events;
  std::string _apiKey;
  int _connects = 0;
};

}  // namespace eng
