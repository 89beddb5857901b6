// engine/net: is there a network at all. Not reachable when forced offline (the
// --offline option); otherwise reachable when a network interface other than
// loopback is up and has an address. Cheap enough to ask when a screen opens.
#pragma once
#include "engine/platform/NetworkInterfaces.h"

namespace eng {

class Reachability {
 public:
  bool IsReachable() const { return !_forcedOffline && HasNetworkInterface(); }
  void SetForcedOffline(bool offline) { _forcedOffline = offline; }
  bool IsForcedOffline() const { return _forcedOffline; }

  // The interface check alone, without the forced switch.
  static bool HasNetworkInterface() { return eng::HasNetworkInterface(); }

 private:
  bool _forcedOffline = false;
};

}  // namespace eng
