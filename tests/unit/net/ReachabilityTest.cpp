/*
 * Compares with the interface check instead of a fixed value, so the result does not depend on the
 * machine's network.
 */
#include "engine/net/Reachability.h"

#include <gtest/gtest.h>

TEST(Reachability, ForcedOfflineIsNeverReachableAndOtherwiseFollowsTheInterfaces) {
  eng::Reachability reach;
  EXPECT_EQ(reach.IsReachable(), eng::Reachability::HasNetworkInterface());
  reach.SetForcedOffline(true);
  EXPECT_FALSE(reach.IsReachable());
  reach.SetForcedOffline(false);
  EXPECT_EQ(reach.IsReachable(), eng::Reachability::HasNetworkInterface());
}
