// The item-tool play screen on the item-tool build: the two items, the
// confirmation, the bounce before the judgement, presses ignored while a panel
// change is pending, its dot row and section counter, a retry, and leaving
// before the result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemToolGame.h"
#include "core/GameManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "modes/itemtool/ItemToolPlayLayer.h"

namespace {
std::string Play(const std::string& child) { return std::string(ItemToolGame::kPlay) + child; }
// A missing object or image gives a text that names the path, so a comparison fails readably. Two
// missing images at different paths do not compare equal either, because their texts differ.
std::string SpriteAt(ItemToolGame& g, const std::string& path) {
  eng::GameObject* o = g.Find(path);
  auto* image = o ? o->GetComponent<eng::Image>() : nullptr;
  return image ? image->sprite() : "(no image at " + path + ")";
}
}  // namespace

TEST(ItemToolPlay, YesOnAnItemJudgesItAgainstTheCorrectNumberOnceTheBounceIsOver) {
  ItemToolGame g;
  ASSERT_TRUE(g.loaded());
  // The second section of the first case wants item B.
  ASSERT_EQ(g.stage(0).Section[1].CorrectNumber, 2);
  // The letter to choose and the screen it must lead to.
  struct Row {
    char letter;
    const char* result;
  };
  for (Row r : {Row{'B', "ItemToolClearLayer"}, Row{'A', "ItemToolMissLayer"}}) {
    SCOPED_TRACE(std::string("item ") + r.letter);
    g.Enter(0, 1);
    ASSERT_TRUE(g.CloseQuestion());
    ASSERT_TRUE(g.Tap(Play("ItemSelect/btn_") + r.letter, 0.4f));
    EXPECT_TRUE(g.Active(Play("ItemConfirm")));
    EXPECT_FALSE(g.Active(Play("ItemSelect")));
    // The button's sprite is read while its panel is hidden, so the lookup has to reach inactive
    // objects too.
    EXPECT_EQ(SpriteAt(g, Play("ItemConfirm/ImageBg/SelectedImage")),
              SpriteAt(g, Play(std::string("ItemSelect/btn_") + r.letter)));
    // Lets a single frame pass, so that the waits below measure the time from the press closely.
    ASSERT_TRUE(g.Tap(Play("ItemConfirm/btn_yes"), HeadlessGame::kOneFrame));
    // 0.01 + 5 x 0.2 + 0.1 s of bounce, then 0.26 s.
    g.h().Advance(1.33f);
    // The result is due at 1.11 + 0.26 = 1.37 s. At 1.33 s plus the one frame the play screen must
    // still be up; another 0.06 s goes past the limit.
    EXPECT_EQ(g.Layer(), "ItemToolPlayLayer");
    EXPECT_FALSE(g.Active(Play("ItemConfirm")));
    g.h().Advance(0.06f);
    EXPECT_EQ(g.Layer(), r.result);
  }
}

TEST(ItemToolPlay, ACorrectNumberOutsideOneAndTwoLetsNeitherItemClear) {
  ItemToolGame g([](nlohmann::json& doc) {
    // 0 and 3 lie just below and just above the valid numbers, 1 for item A and 2 for item B.
    doc["data"][0]["section"][0]["correct_img_num"] = 0;
    doc["data"][0]["section"][1]["correct_img_num"] = 3;
  });
  ASSERT_TRUE(g.loaded());
  for (int section : {0, 1})
    for (char letter : {'A', 'B'}) {
      SCOPED_TRACE("section " + std::to_string(section) + " item " + letter);
      ASSERT_TRUE(g.Answer(0, section, letter));
      // Answer returns true for a clear as well as for a miss, so the layer itself has to be
      // checked.
      EXPECT_EQ(g.Layer(), "ItemToolMissLayer");
    }
}

TEST(ItemToolPlay, PressesWhileAPanelChangeIsPendingAreIgnored) {
  ItemToolGame g;
  ASSERT_TRUE(g.loaded());
  g.Enter(0, 0);
  ASSERT_TRUE(g.CloseQuestion());
  // Taken before any press, to tell later which item the confirmation shows.
  std::string itemA = SpriteAt(g, Play("ItemSelect/btn_A"));
  // B within 0.26 s of A: the confirmation shows A.
  ASSERT_TRUE(g.Tap(Play("ItemSelect/btn_A"), 0.1f));
  ASSERT_TRUE(g.Tap(Play("ItemSelect/btn_B"), 0.3f));
  EXPECT_EQ(g.play().selectedItemNum(), 1);
  EXPECT_EQ(SpriteAt(g, Play("ItemConfirm/ImageBg/SelectedImage")), itemA);
  // Yes within 0.2 s of no: back to the two items, nothing judged.
  ASSERT_TRUE(g.Tap(Play("ItemConfirm/btn_no"), 0.1f));
  // An accepted yes would reach a result after about 1.37 s, so waiting 2 s proves that the press
  // was dropped and not merely late.
  ASSERT_TRUE(g.Tap(Play("ItemConfirm/btn_yes"), 2.0f));
  EXPECT_EQ(g.Layer(), "ItemToolPlayLayer");
  // -1 stands for no item chosen; No has to clear the earlier choice of 1.
  EXPECT_EQ(g.play().selectedItemNum(), -1);
  EXPECT_TRUE(g.Active(Play("ItemSelect")));
  EXPECT_FALSE(g.Active(Play("ItemConfirm")));
  EXPECT_FALSE(g.play().clicked());
}

TEST(ItemToolPlay, TheCounterShowsTheSectionOverTheCaseAndTheDotsSitOnTheItemRow) {
  ItemToolGame g([](nlohmann::json& doc) {
    // A third section, copied from the second, makes the expected total 3 and gives the dot row a
    // middle dot.
    nlohmann::json third = doc["data"][0]["section"][1];
    third["sectionId"] = 3;
    doc["data"][0]["section"].push_back(third);
  });
  ASSERT_TRUE(g.loaded());
  // Three dots 120 apart and centred on 0.
  const std::vector<float> xs = {-120, 0, 120};
  for (int section : {0, 1, 2}) {
    SCOPED_TRACE("section " + std::to_string(section + 1));
    g.Enter(0, section);
    g.h().Advance(0.1f);
    // The counter shows the section's index, not its number: the first section reads 0/3 and the
    // third 2/3.
    EXPECT_EQ(g.TextAt(Play("stage_clear/clear_text")), std::to_string(section) + "/3");
    // The row holds six dot objects. Those beyond the number of sections must be hidden, and their
    // position and sprite are not checked.
    for (int i = 0; i < 6; ++i) {
      eng::GameObject* dot = g.Find(Play("Progress/" + std::to_string(i + 1)));
      ASSERT_NE(dot, nullptr);
      EXPECT_EQ(dot->activeSelf(), i < 3) << "dot " << i + 1;
      if (i >= 3) continue;
      EXPECT_FLOAT_EQ(dot->rect().LocalPosition().x, xs[size_t(i)]);
      EXPECT_FLOAT_EQ(dot->rect().LocalPosition().y, 0);
      EXPECT_EQ(SpriteAt(g, Play("Progress/" + std::to_string(i + 1))),
                i == section ? "image/progress_on" : "image/progress_off");
    }
  }
  // The loop ends on the third section, so these are the item pictures it copied from the second.
  EXPECT_EQ(SpriteAt(g, Play("ItemSelect/btn_A")), "illust/result/itemtool_candle");
  EXPECT_EQ(SpriteAt(g, Play("ItemSelect/btn_B")), "illust/result/itemtool_flashlight");
}

TEST(ItemToolPlay, ARetryReopensTheQuestionOfTheSameSectionWithPlayOnAndTheItemsShown) {
  ItemToolGame g;
  ASSERT_TRUE(g.loaded());
  // Case and section are both index 1, so a retry that fell back to the first case or first
  // section would be noticed.
  ASSERT_TRUE(g.Answer(1, 1, 'A'));
  ASSERT_EQ(g.Layer(), "ItemToolMissLayer");
  ASSERT_TRUE(g.MissToRetry());
  g.h().Advance(0.6f);
  ASSERT_TRUE(g.Tap("Layers/ItemToolRetryLayer/btn_retry", 0.1f));
  ASSERT_TRUE(g.WaitForLayer("ItemToolPlayLayer", 3));
  ASSERT_TRUE(g.WaitForDialog("QuestionDialog", 2));
  EXPECT_TRUE(g.gm().isPlaying);
  EXPECT_EQ(g.gm().SelectStageNumber, 1);
  EXPECT_EQ(g.gm().CurrentSection, 1);
  EXPECT_FALSE(g.Active(Play("Title")));
  EXPECT_TRUE(g.Active(Play("ItemSelect")));
  EXPECT_FALSE(g.Active(Play("ItemConfirm")));
}

TEST(ItemToolPlay, LeavingForTheListBeforeTheResultShowsKeepsThePlayerOnTheList) {
  ItemToolGame g;
  ASSERT_TRUE(g.loaded());
  g.Enter(0, 0);
  ASSERT_TRUE(g.CloseQuestion());
  ASSERT_TRUE(g.Tap(Play("ItemSelect/btn_A"), 0.4f));
  // Leaves at a moment between the end of the bounce, 1.11 s, and the result at 1.37 s. The 2 s
  // after the back press give a judgement still pending ample time to pull the player off the
  // list.
  ASSERT_TRUE(g.Tap(Play("ItemConfirm/btn_yes"), 1.2f));
  ASSERT_TRUE(g.Tap("Header/btn_back", 2.0f));
  EXPECT_EQ(g.Layer(), "ItemToolStageSelectLayer");
  // Back in play, a panel left open does not return with the items.
  g.Enter(0, 0);
  g.h().Advance(0.1f);
  EXPECT_TRUE(g.Active(Play("ItemSelect")));
  EXPECT_FALSE(g.Active(Play("ItemConfirm")));
}
