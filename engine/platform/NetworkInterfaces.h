// engine/platform: whether the machine has a network at all: a network interface
// other than loopback that is up and has an address.
#pragma once

namespace eng {

bool HasNetworkInterface();

}  // namespace eng
