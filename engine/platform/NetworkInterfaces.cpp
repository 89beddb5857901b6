/*
 * Outside a browser page, walks the system's interface list until one entry qualifies; if the list
 * cannot be had, the answer is false, as with no network.
 */
#include "engine/platform/NetworkInterfaces.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace eng {

#ifdef __EMSCRIPTEN__
// In a page the browser knows: it says offline when no network is connected.
bool HasNetworkInterface() { return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0; }
#else
bool HasNetworkInterface() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) {
    LogWarning(std::string("Reachability: cannot list the network interfaces: ") + std::strerror(errno));
    return false;
  }
  bool found = false;
  // The list has an entry per address, so eth0 may come up several times: its link-layer entry is
  // passed over, its AF_INET one counts. Ending by condition, not by return, lets the list be
  // freed.
  for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
    if (!i->ifa_addr) continue;
    int family = i->ifa_addr->sa_family;
    bool up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
    found = up && !(i->ifa_flags & IFF_LOOPBACK) && (family == AF_INET || family == AF_INET6);
  }
  ::freeifaddrs(list);
  return found;
}

#endif

}  // namespace eng
