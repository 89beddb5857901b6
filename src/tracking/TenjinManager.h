// Tenjin: one cost-per-event milestone, "level_start_" followed by a TurnID. The
// client is obtained for the API key (TENJIN_API_KEY of the ad settings) on every
// call and connected at the first frame and on every resume.
#pragma once
#include <cstdint>
#include <string>

#include "core/Singleton.h"

class TenjinManager : public Singleton<TenjinManager> {
 public:
  void Start() override;
  void OnApplicationPause(bool paused) override;

  void TenjinConnect();
  void SendEventTenjin(int32_t eventVal);

  static std::string EventName(int32_t eventVal) { return "level_start_" + std::to_string(eventVal); }
};
