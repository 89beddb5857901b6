// engine/sdk: the Tenjin-like attribution service: connect with the API key
// (at start and on every resume), send named custom events.
#pragma once
#include <string>

namespace eng {

class ITenjin {
 public:
  virtual ~ITenjin() = default;
  virtual void Connect(const std::string& apiKey) = 0;
  // Sent with the key of the last Connect; before any Connect the event is still
  // recorded (the real client queues it) with a warning.
  virtual void SendEvent(const std::string& name) = 0;
  virtual int connectCount() const = 0;
};

}  // namespace eng
