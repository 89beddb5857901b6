// The cushion screen between two sections of an item case.
#include <gtest/gtest.h>

#include <string>

#include "ItemGame.h"
#include "ads/AdgRectangleManager.h"
#include "ads/PangleManager.h"
#include "ads/RectangleManager.h"
#include "ads/RectangleManager2nd.h"
#include "ads/RectangleManager3rd.h"
#include "core/GameManager.h"

namespace {
// Asks all five rectangle managers, as any of them may have supplied the ad. The first is asked
// about its BeforeResult placement; the others take no placement.
bool AnyRectangleShowing() {
  return RectangleManager::Instance()->IsShowing(RectangleManager::BeforeResult) ||
         RectangleManager2nd::Instance()->IsShowing() || RectangleManager3rd::Instance()->IsShowing() ||
         AdgRectangleManager::Instance()->IsShowing() || PangleManager::Instance()->IsShowing();
}
}  // namespace

TEST(ItemCushion, NextCountsTheClearedSectionAtOnceAndLeavesNoRectangleOverTheNextOne) {
  ItemOptions o;
  // ItemGame switches rectangles off, so without this edit the check below would pass without
  // testing anything.
  o.content = [](nlohmann::json& doc) { doc["status_android"]["rectangle_on"] = 1; };
  ItemGame g(o);
  ASSERT_TRUE(g.loaded());
  g.Select(0, 0);
  g.SetLayer("CushionLayer");
  ASSERT_TRUE(g.Tap("Layers/CushionLayer/btn_next", 0.1f));  // before the rectangle's 0.6 s
  ASSERT_TRUE(g.WaitForLayer("ItemPlayLayer", 2));
  // Runs well past the 0.6 s mark, so a rectangle still pending from the cushion screen would be
  // up by now.
  g.h().Advance(1.5f);
  EXPECT_FALSE(AnyRectangleShowing());
  EXPECT_EQ(g.gm().CurrentSection, 1);
  EXPECT_EQ(g.gm().GetAllClearCount(), 1);
  EXPECT_NE(g.SaveFile().find("\"clearLevel\":1"), std::string::npos) << g.SaveFile();
}
