// The item play screen on the item build: the slots a section fills, the pick
// and its judgement, the give-up video, and the visits that must not judge twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemGame.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/platform/NativeDialog.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "modes/item/ItemPlayLayer.h"

using nlohmann::json;

namespace {
std::string Play(const std::string& child) { return std::string(ItemGame::kPlay) + child; }
std::string Slot(int n) { return Play("ItemSelect/Item" + std::to_string(n)); }
// A missing image gives a readable message instead of "", because an empty sprite is a valid
// result for a slot.
std::string SpriteAt(ItemGame& g, const std::string& path) {
  eng::GameObject* o = g.Find(path);
  auto* image = o ? o->GetComponent<eng::Image>() : nullptr;
  return image ? image->sprite() : "(no image at " + path + ")";
}
// Both indexes count from 0, and the reference points into the document, so edits through it reach
// the content the game loads.
json& SectionOf(json& doc, int stage, int section) { return doc["data"][stage]["section"][section]; }
bool VideoUp(ItemGame& g) { return g.h().app().scene().Find("AdRewarded") != nullptr; }
}  // namespace

TEST(ItemPlay, ASectionFillsItsSlotsAndOneOfASingleItemShowsItInTheFifth) {
  ItemOptions o;
  // Section 1 keeps only its first item, which must then move to the fifth slot. Section 2 has an
  // empty fifth name, which is not the same as a missing one: that slot stays visible with an
  // empty sprite.
  o.content = [](json& doc) {
    json& single = SectionOf(doc, 0, 0);
    for (int i = 2; i <= 5; ++i) single.erase("item_img" + std::to_string(i));
    SectionOf(doc, 0, 1)["item_img5"] = "";
  };
  ItemGame g(o);
  ASSERT_TRUE(g.loaded());
  struct Row {
    int section;
    std::vector<std::string> sprites;  // slots 1 to 5; "-" for a hidden slot
  };
  const Row rows[] = {
      {0, {"-", "-", "-", "-", "illust/item/item_magnifier"}},
      {1, {"illust/item/item_flashlight", "illust/item/item_magnet", "illust/item/item_magnifier",
           "illust/item/item_pencil", ""}},
      {2, {"illust/item/item_mirror", "illust/item/item_magnifier", "illust/item/item_magnet",
           "illust/item/item_flashlight", "illust/item/item_pencil"}},
  };
  for (const Row& r : rows) {
    g.Enter(0, r.section);
    g.h().Advance(0.1f);
    for (int n = 1; n <= 5; ++n) {
      SCOPED_TRACE("section " + std::to_string(r.section + 1) + " slot " + std::to_string(n));
      bool shown = r.sprites[n - 1] != "-";
      EXPECT_EQ(g.Active(Slot(n)), shown);
      if (shown) { EXPECT_EQ(SpriteAt(g, Slot(n) + "/image"), r.sprites[n - 1]); }
    }
  }
}

TEST(ItemPlay, ProgressDotsFollowTheSectionCountAndACurrentSectionPastTheCaseStartsAgain) {
  ItemGame g;
  ASSERT_TRUE(g.loaded());
  // Index 7 lies past the two sections, so entering must reset it to 0 instead of reading beyond
  // the list.
  g.Enter(1, 7);  // the second case has 2 sections
  g.h().Advance(0.1f);
  EXPECT_EQ(g.gm().CurrentSection, 0);
  EXPECT_EQ(g.play().currentSection().SectionName, "溝に落ちた鍵");
  const float xs[] = {-63, 62};
  // All six dot objects exist in the screen; only as many as the case has sections are active, and
  // those two sit around the middle at -63 and 62.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("dot " + std::to_string(i + 1));
    eng::GameObject* dot = g.Find(Play("Progress/" + std::to_string(i + 1)));
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->activeSelf(), i < 2);
    if (i < 2) { EXPECT_FLOAT_EQ(dot->rect().LocalPosition().x, xs[i]); }
  }
  EXPECT_EQ(SpriteAt(g, Play("Progress/1")), "image/progress_on");
  EXPECT_EQ(SpriteAt(g, Play("Progress/2")), "image/progress_off");
}

TEST(ItemPlay, YesJudgesThePickAgainstTheItemNumberAndLeavesOneSecondLater) {
  struct Row {
    int pick, correct;
    std::string layer;
  };
  const Row rows[] = {{3, 3, "ClearLayer"}, {2, 2, "ClearLayer"}, {4, 3, "MissLayer"}};
  ItemGame g;
  ASSERT_TRUE(g.loaded());
  for (const Row& r : rows) {
    SCOPED_TRACE("pick " + std::to_string(r.pick) + " of correct " + std::to_string(r.correct));
    // The answer is changed in the loaded data, so one running game serves every row; the next
    // Enter starts the section afresh.
    RemoteDataManager::GetData()[0].Section[0].CorrectNumber = r.correct;
    g.Enter(0, 0);
    ASSERT_TRUE(g.CloseQuestion());
    ASSERT_TRUE(g.Tap(Slot(r.pick)));
    EXPECT_FALSE(g.Active(Play("ItemSelect")));
    EXPECT_TRUE(g.Active(Play("frame_answer")));
    EXPECT_TRUE(g.Active(Play("AnswerImage")));
    EXPECT_EQ(g.gm().SelectedItemNumber, r.pick);
    // With one frame here, 1.0 s later is still before the 1.1 s that the two waits add up to, and
    // 0.15 s more is past them.
    ASSERT_TRUE(g.Tap(Play("frame_answer/btn_yes"), ItemGame::kOneFrame));
    g.h().Advance(1.0f);
    EXPECT_EQ(g.Layer(), "ItemPlayLayer") << "the judgement waits 0.1 s and the change 1 s more";
    g.h().Advance(0.15f);
    EXPECT_EQ(g.Layer(), r.layer);
  }
}

TEST(ItemPlay, WithTheLocationCheckTheRightItemMustAlsoLieInTheAnswerRectangle) {
  // Section 1 of case 1: answer rectangle centred on (375, 470), 330 x 300; the
  // picture is 560 units wide for 750 pixels, its centre 130 units above the screen's.
  ItemOptions o;
  // Changes the screen's field in the copied prefab, since the check is off in the other tests.
  o.playLayer = [](json& p) { ItemGame::ScreenFields(p)["_useAnswerLocation"] = true; };
  ItemGame g(o);
  ASSERT_TRUE(g.loaded());
  struct Row {
    int pick;
    eng::Vec2 pixel;
    std::string layer;
  };
  // The rectangle spans x 210 to 540 and y 320 to 620, so (212, 618) is inside by two pixels,
  // while x 120 and y 700 fall outside. The last row has the right place but the wrong item.
  const Row rows[] = {{2, {375, 470}, "ClearLayer"},
                      {2, {212, 618}, "ClearLayer"},  // near the rectangle's corner
                      {2, {120, 470}, "MissLayer"},
                      {2, {375, 700}, "MissLayer"},
                      {4, {375, 470}, "MissLayer"}};
  for (const Row& r : rows) {
    SCOPED_TRACE("item " + std::to_string(r.pick) + " at " + std::to_string(r.pixel.x) + "," + std::to_string(r.pixel.y));
    g.Enter(0, 0);
    ASSERT_TRUE(g.CloseQuestion());
    float m = g.play().spriteMagnification();
    eng::GameObject* answer = g.Find(Play("AnswerImage"));
    ASSERT_NE(answer, nullptr);
    // Turns a picture pixel into the screen's units, with y flipped. At 560/750 units a pixel,
    // half the picture is 280 by 298.665. Pixel (375, 470) gives x 0 and y 330 * 0.7467 - 298.665
    // + 130, about 77.7.
    answer->rect().SetLocalPosition({r.pixel.x * m - 280, (800 - r.pixel.y) * m - 298.665f + 130});
    ASSERT_TRUE(g.PickAndConfirm(r.pick));
    g.h().Advance(1.2f);
    EXPECT_EQ(g.Layer(), r.layer);
  }
}

TEST(ItemPlay, APointIsTurnedIntoPicturePixelsFromTheTopLeft) {
  // A picture shown at half its pixel size: 10 units from its bottom-left corner
  // are 20 pixels, counted from the top of an 800-pixel picture.
  eng::Vec2 p = ItemPlayLayer::ToPicturePixel({-177.5f, -190}, {375, 400}, {0, 0}, 0.5f, 800);
  EXPECT_FLOAT_EQ(p.x, 20);
  EXPECT_FLOAT_EQ(p.y, 780);
  // The point is the centre of a picture raised by 130 units, so it must give half of 750 by 800.
  // The height 597.33 is rounded, hence the tolerance.
  p = ItemPlayLayer::ToPicturePixel({0, 130}, {560, 597.33f}, {0, 130}, 560.0f / 750, 800);
  EXPECT_NEAR(p.x, 375, 0.01);
  EXPECT_NEAR(p.y, 400, 0.01);
}

TEST(ItemPlay, NoBringsThePanelBackAndAfterYesNothingJudgesTwice) {
  ItemGame g;
  ASSERT_TRUE(g.loaded());
  g.Enter(0, 0);
  ASSERT_TRUE(g.CloseQuestion());
  ASSERT_TRUE(g.Tap(Slot(1)));
  ASSERT_TRUE(g.Tap(Play("frame_answer/btn_no")));
  EXPECT_TRUE(g.Active(Play("ItemSelect")));
  EXPECT_FALSE(g.Active(Play("frame_answer")));
  EXPECT_FALSE(g.Active(Play("AnswerImage")));

  // A wrong pick confirmed; no and a second pick during the wait change nothing.
  ASSERT_TRUE(g.PickAndConfirm(1));
  // Called directly, because the slots are hidden once an item is picked and could not be tapped.
  g.play().SetConfirm(2);
  // The result of this tap is left unchecked: what counts is that the panel stays away and the
  // first pick stands.
  g.Tap(Play("frame_answer/btn_no"), 0.1f);
  EXPECT_FALSE(g.Active(Play("ItemSelect")));
  EXPECT_EQ(g.play().selectedItemNum(), 1);
  g.h().Advance(1.2f);
  EXPECT_EQ(g.Layer(), "MissLayer");
  // Time enough for a second judgement, had one been started, to change the layer again.
  g.h().Advance(2);
  EXPECT_EQ(g.Layer(), "MissLayer");
}

TEST(ItemPlay, AJudgementPendingWhenThePlayerLeavesDoesNotFollowThem) {
  ItemGame g;
  ASSERT_TRUE(g.loaded());
  g.Enter(0, 0);
  ASSERT_TRUE(g.CloseQuestion());
  ASSERT_TRUE(g.PickAndConfirm(2));
  // At 0.3 s the 0.1 s wait is over but the one-second change is still pending, so the player
  // leaves between the two.
  g.h().Advance(0.3f);
  g.SetLayer("StageSelectLayer");
  g.h().Advance(2);
  EXPECT_EQ(g.Layer(), "StageSelectLayer");
}

TEST(ItemPlay, AWatchedGiveUpVideoClearsWhateverWasPickedAndADeclinedOneChangesNothing) {
  ItemGame g;
  ASSERT_TRUE(g.loaded());
  g.Enter(0, 0);
  ASSERT_TRUE(g.CloseQuestion());
  eng::NativeDialog& dialog = g.h().app().platform().dialog();

  ASSERT_TRUE(g.Tap(Play("btn_giveup")));
  ASSERT_TRUE(dialog.IsShowing());
  EXPECT_EQ(dialog.Texts().message, ItemPlayLayer::kVideoQuestion);
  EXPECT_EQ(dialog.Texts().yesLabel, "はい");
  // Declining must not start a video, and the second spent afterwards would show one that came
  // late.
  dialog.Press(false);
  g.h().Advance(1);
  EXPECT_FALSE(VideoUp(g));

  // Item 2 is the right one in this section, so reaching the clear screen later is owed to the
  // video and not to the pick.
  ASSERT_TRUE(g.Tap(Slot(4)));  // a wrong item waits in the frame
  ASSERT_TRUE(g.Tap(Play("btn_giveup")));
  dialog.Press(true);
  ASSERT_TRUE(g.h().AdvanceUntil([&] { return VideoUp(g); }, 2));
  // The simulated countdown is set to one second for these tests; the video then stays up until it
  // is closed.
  g.h().Advance(1.5f);  // the countdown runs out
  ASSERT_TRUE(g.CloseFullscreenAd());
  g.h().Advance(0.5f);
  EXPECT_EQ(g.Layer(), "ClearLayer");
}

TEST(ItemPlay, TheQuestionOpensOnceAnEntryEvenWhereTheTitleAlsoAsksForIt) {
  struct Row {
    bool title;
    const char* from;
  };
  // The title overlay belongs only to an entry from the stage selection, so the last row has the
  // title switched on and still goes straight to the question.
  const Row rows[] = {{false, "StageSelectLayer"}, {true, "StageSelectLayer"}, {true, "ListLayer"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.title ? "title, " : "no title, ") + "from " + r.from);
    ItemOptions o;
    o.playLayer = [&](json& p) { ItemGame::ScreenFields(p)["_isTitle"] = r.title; };
    ItemGame g(o);
    ASSERT_TRUE(g.loaded());
    g.Enter(0, 1, r.from);
    g.h().Advance(0.1f);
    bool overlay = g.Find("OverUI/PlayTitleLayer") != nullptr;
    EXPECT_EQ(overlay, r.title && std::string(r.from) == "StageSelectLayer");
    EXPECT_EQ(g.DialogShown("QuestionDialog"), !overlay) << "the title overlay hands over to the question";
    // Gives the overlay time to finish and hand over. A count of 1 then shows that the title and
    // the screen did not both open the question.
    g.h().Advance(4);
    EXPECT_TRUE(g.DialogShown("QuestionDialog"));
    EXPECT_EQ(g.play().reviewCount(), 1);
  }
}

TEST(ItemPlay, EveryFewQuestionsTheReviewPromptOpensOverTheQuestion) {
  ItemOptions o;
  o.content = [](json& doc) { doc["status"]["review_count"] = 1; };
  ItemGame g(o);
  ASSERT_TRUE(g.loaded());
  // With review_count at 1 the prompt skips one question and comes with the next, so entries two
  // and four show it.
  const bool reviewShown[] = {false, true, false, true};
  for (bool review : reviewShown) {
    g.Enter(0, 0);
    g.h().Advance(0.1f);
    EXPECT_TRUE(g.DialogShown("QuestionDialog"));
    EXPECT_EQ(g.DialogShown("ReviewDialog"), review);
    // Both dialogs are closed by hand, and given time to go, so that the next entry does not find
    // one left over.
    UIManager::Instance()->HideDialog("ReviewDialog", false);
    UIManager::Instance()->HideDialog("QuestionDialog", false);
    g.h().Advance(0.6f);
  }
}

TEST(ItemPlay, WithoutTheQuestionDialogTheQuestionIsOnTheScreenAndPlayStartsAtOnce) {
  ItemOptions o;
  o.playLayer = [](json& p) { ItemGame::ScreenFields(p)["_isQuestion"] = false; };
  ItemGame g(o);
  ASSERT_TRUE(g.loaded());
  g.Enter(2, 1);
  g.h().Advance(0.1f);
  EXPECT_FALSE(g.DialogShown("QuestionDialog"));
  EXPECT_EQ(g.TextAt(Play("question_text")), g.play().currentSection().Question);
  EXPECT_TRUE(g.gm().isPlaying);
  // No CloseQuestion before this: play is already armed, so the pick is accepted straight away.
  ASSERT_TRUE(g.PickAndConfirm(2));  // the tweezers
  g.h().Advance(1.2f);
  EXPECT_EQ(g.Layer(), "ClearLayer");
}

TEST(ItemPlay, TheRetryScreenLeadsBackToTheSameQuestionWithTheHeaderThere) {
  ItemGame g;
  ASSERT_TRUE(g.loaded());
  // The last section of a two-section case, so a retry that reset or advanced the section would
  // not come back to index 1.
  g.Enter(1, 1);
  ASSERT_TRUE(g.CloseQuestion());
  ASSERT_TRUE(g.PickAndConfirm(1));  // the magnet, not the magnifier
  ASSERT_TRUE(g.WaitForLayer("MissLayer", 2));
  g.h().Advance(1);
  ASSERT_TRUE(g.Tap("Layers/MissLayer/btn_next"));
  ASSERT_TRUE(g.WaitForLayer("RetryLayer", 2));
  g.h().Advance(1);
  ASSERT_TRUE(g.Tap("Layers/RetryLayer/btn_retry"));
  ASSERT_TRUE(g.WaitForLayer("ItemPlayLayer", 2));
  ASSERT_TRUE(g.WaitForDialog("QuestionDialog", 2));
  g.h().Advance(0.5f);
  EXPECT_EQ(g.gm().CurrentSection, 1);
  // The confirmed pick from before the miss must be gone: the slots are back and the answer frame
  // is closed.
  EXPECT_TRUE(g.Active(Play("ItemSelect")));
  EXPECT_FALSE(g.Active(Play("frame_answer")));
  EXPECT_FLOAT_EQ(g.Find("Header")->rect().LocalPosition().y, 609) << "the way back to the list is there";
}
