// engine/sdk: the GameAnalytics-like service: started with the game's keys;
// design events are recorded once it is.
#pragma once
#include <string>

namespace eng {

class IGameAnalytics {
 public:
  virtual ~IGameAnalytics() = default;
  virtual void Initialize(const std::string& gameKey, const std::string& secretKey) = 0;
  virtual bool IsInitialized() const = 0;
  // Dropped with a warning before Initialize.
  virtual void AddDesignEvent(const std::string& eventId) = 0;
};

}  // namespace eng
