// Class points on the clear and miss screens and the class dialog on the screens after them.
#include <gtest/gtest.h>

#include "CaseFlowGame.h"
#include "core/GameManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "progress/ClassManager.h"
#include "progress/LevelSaveData.h"

namespace {
// A path that names no object, or an object without an Image, gives an empty string, so a wrong
// path shows up as a failed sprite comparison instead of a crash.
std::string SpriteAt(CaseFlowGame& game, const std::string& path) {
  eng::GameObject* o = game.h().Find("Canvas/" + path);
  auto* image = o ? o->GetComponent<eng::Image>() : nullptr;
  return image ? image->sprite() : "";
}
}  // namespace

TEST(ClassPointsFlow, ACaseAlreadyClearedMovesNoPointsAndAMissNeverGoesBelowZero) {
  CaseFlowGame game;
  ASSERT_TRUE(game.loaded());
  // With case 0 already cleared neither the clear nor the miss may move the points, so the total
  // stays at the 50 a new game starts with.
  game.gm().GetLevelSaveData(0).status = LevelSaveData::Clear;
  game.Enter("ClearLayer", 0, 0);
  game.Enter("MissLayer", 0, 1);
  EXPECT_EQ(game.gm().ClassPoint, 50);

  // Reopening the case makes its results count again. The miss below would take one point, and
  // from 0 it must leave 0.
  game.gm().GetLevelSaveData(0).status = LevelSaveData::Open;
  game.gm().ClassPoint = 0;
  game.Enter("MissLayer", 0, 1);
  EXPECT_EQ(game.gm().ClassPoint, 0);
  // The points are in the save file at once, not only at the next pause.
  game.Enter("ClearLayer", 0, 1);
  // The clear just entered raises the points from 0 to 1. The raw text of the file is searched, so
  // the key and value must be written without a space between them.
  EXPECT_NE(game.SaveFile().find("\"class_point\":1"), std::string::npos);
}

TEST(ClassDialogFlow, AClearThatReachesTheNextBandAnnouncesThePromotionOnTheAnswerScreen) {
  CaseFlowGame game;
  ASSERT_TRUE(game.loaded());
  // The next band begins at 55, so the one point of the clear below is just enough: 54 + 1 = 55.
  game.gm().ClassPoint = 54;
  game.Enter("ClearLayer", 0, 0);
  EXPECT_FALSE(game.DialogShown("ClassDialog")) << "the class is announced after the clear screen";
  // The clear screen still names the old class; the new name appears with the dialog on the next
  // screen.
  EXPECT_EQ(game.TextAt("Layers/ClearLayer/mater/classname"), "一般人");
  game.Tap("btn_next");
  ASSERT_EQ(game.Layer(), "NextLayer");
  ASSERT_TRUE(game.DialogShown("ClassDialog"));
  game.h().Advance(0.6f);
  EXPECT_EQ(SpriteAt(game, "Dialogs/ClassDialog/bg"), "image/class_bg_up");
  EXPECT_EQ(SpriteAt(game, "Dialogs/ClassDialog/class"), "image/class_1");
  EXPECT_EQ(game.TextAt("Dialogs/ClassDialog/classname"), "見習い探偵");
  EXPECT_EQ(ClassManager::Instance()->NowClass, "見習い探偵");

  // Once per change: the next clear in the same band shows nothing.
  game.CloseClassDialog();
  // Clearing the other section takes the points from 55 to 56, which stays inside the band just
  // announced.
  game.Enter("ClearLayer", 0, 1);
  game.Tap("btn_next");
  EXPECT_FALSE(game.DialogShown("ClassDialog"));
}

TEST(ClassDialogFlow, AMissThatDropsBelowTheBandAnnouncesTheDemotionOnTheRetryScreen) {
  CaseFlowGame game;
  ASSERT_TRUE(game.loaded());
  game.gm().ClassPoint = 55;
  // Brings NowClass in line with the points set by hand, so that the miss has a class to fall
  // from.
  game.gm().SetClass(false);
  ASSERT_EQ(ClassManager::Instance()->NowClass, "見習い探偵");
  // The miss takes 55 down to 54, one point short of the band, and the class falls back to the one
  // below.
  game.Enter("MissLayer", 0, 0);
  game.Tap("btn_next");
  ASSERT_EQ(game.Layer(), "RetryLayer");
  ASSERT_TRUE(game.DialogShown("ClassDialog"));
  game.h().Advance(0.6f);
  EXPECT_EQ(SpriteAt(game, "Dialogs/ClassDialog/bg"), "image/class_bg_down");
  EXPECT_EQ(SpriteAt(game, "Dialogs/ClassDialog/class"), "image/class_0");
  EXPECT_EQ(game.TextAt("Dialogs/ClassDialog/classname"), "一般人");
}
