// The order play screen on the order build: where it differs from the case play
// screen, and the shared screens around it reaching it as the build's play screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrderGame.h"
#include "content/EditorSettingData.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "modes/case/PlayWordController.h"
#include "modes/case/ReviewDialog.h"
#include "modes/order/OrderPlayLayer.h"

namespace {
std::string Play(const std::string& child) { return std::string(OrderGame::kPlay) + child; }
// Takes an index from 0 while the objects are named from 1: Dot(0) is "Progress/1".
std::string Dot(int i) { return Play("Progress/" + std::to_string(i + 1)); }
std::string SpriteAt(OrderGame& g, const std::string& path) {
  eng::GameObject* o = g.Find(path);
  auto* image = o ? o->GetComponent<eng::Image>() : nullptr;
  // A missing object or Image yields a text with the path in it, so a failed comparison shows what
  // was not found.
  return image ? image->sprite() : "(no image at " + path + ")";
}
// The frontispiece only for the third case, its template carrying another
// picture than the first of its list.
OrderOptions FrontispieceForCase3(bool title) {
  OrderOptions o;
  // The title flag is captured by value because the edit runs later, in OrderGame's constructor,
  // when this function has already returned.
  o.playLayer = [title](nlohmann::json& p) {
    p["components"][0]["_frontispieceNum"] = 3;
    p["components"][0]["_isTitle"] = title;
  };
  o.frontispiece = [](nlohmann::json& p) { p["children"][0]["components"][0]["sprite"] = "image/opening_3"; };
  return o;
}
}  // namespace

TEST(OrderPlay, TheFieldSetHasNoComparisonSwitchAndTakesOneFrontispieceCase) {
  // A bare layer without scene or prefab is enough here, since only its declared fields are looked
  // at.
  OrderPlayLayer layer;
  eng::FieldSet f;
  layer.DeclareFields(f);
  EXPECT_FALSE(f.Has("_comparisonMode"));
  for (const char* name : {"_answerPattern", "_isEffect", "_isTitle", "_isFrontispiece", "_isMojiire",
                           "_isFadeStageImage", "_isShake", "_progressList", "_frontispieceLayer", "_selectDialog"})
    EXPECT_TRUE(f.Has(name)) << name;
  // Apply answers with an error text, empty on success. The number 3 is taken, while the array [3]
  // must bring back a message.
  EXPECT_EQ(f.Apply("_frontispieceNum", 3), "");
  EXPECT_NE(f.Apply("_frontispieceNum", nlohmann::json::array({3})), "") << "a list of cases is refused";
}

TEST(OrderPlay, DotsSitOnOneLineAtTheOrderRowPositionsAndEveryCaseShowsOnePerSection) {
  OrderOptions o;
  // The scene may place the dots anywhere: the screen puts them on its line.
  o.playLayer = [](nlohmann::json& p) {
    // No expected position matches (12, 37), so a dot that the screen fails to move is caught.
    for (auto& child : p["children"])
      if (child["name"] == "Progress")
        for (auto& dot : child["children"]) dot["rect"]["pos"] = {12, 37};
  };
  OrderGame g(o);
  ASSERT_TRUE(g.loaded());
  // The expected row for n sections starts at -70 * (n - 1) and goes on in steps of 135. Three
  // sections give -140, -5 and 130; five start at -280 and end at 260.
  struct Row {
    int stage, section;
    std::vector<float> xs;
  };
  // Shipped cases of 3, 4, 5 and 3 sections; the longer cases come after a
  // shorter one has hidden their last dots.
  const Row rows[] = {{0, 0, {-140, -5, 130}},
                      {1, 2, {-210, -75, 60, 195}},
                      {2, 0, {-280, -145, -10, 125, 260}},
                      {3, 1, {-140, -5, 130}}};
  // One game serves all rows, so each case inherits the dots of the one before. The last row
  // matters for the opposite direction: three sections after five must hide dots 4 and 5 again.
  for (const Row& r : rows) {
    g.Enter(r.stage, r.section);
    g.h().Advance(0.1f);
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE("case " + std::to_string(r.stage + 1) + " dot " + std::to_string(i + 1));
      eng::GameObject* dot = g.Find(Dot(i));
      ASSERT_NE(dot, nullptr);
      bool shown = size_t(i) < r.xs.size();
      EXPECT_EQ(dot->activeSelf(), shown);
      // Position and sprite are checked for shown dots only; a hidden dot may stand anywhere.
      if (!shown) continue;
      EXPECT_FLOAT_EQ(dot->rect().LocalPosition().x, r.xs[size_t(i)]);
      EXPECT_FLOAT_EQ(dot->rect().LocalPosition().y, 0);
      EXPECT_EQ(SpriteAt(g, Dot(i)), i == r.section ? "image/progress_on" : "image/progress_off");
    }
  }
}

TEST(OrderPlay, TheFrontispieceShowsOnlyForItsCaseWithThePictureOfItsTemplate) {
  OrderGame g(FrontispieceForCase3(true));
  ASSERT_TRUE(g.loaded());
  // The stage counts from 0 but _frontispieceNum from 1, so the setting 3 belongs to stage 2.
  for (int stage = 0; stage < 4; ++stage) {
    SCOPED_TRACE("case " + std::to_string(stage + 1));
    g.Enter(stage, 0);
    g.h().Advance(0.2f);
    EXPECT_EQ(g.Find("OverUI/FrontispieceLayer") != nullptr, stage == 2);
    if (stage == 2) {
      EXPECT_EQ(SpriteAt(g, "OverUI/FrontispieceLayer/Image"), "image/opening_3");
    }
    EXPECT_NE(g.Find("OverUI/PlayTitleLayer"), nullptr) << "the case title follows as on every case";
    // Both overlays hand over to one question.
    ASSERT_TRUE(g.WaitForDialog("QuestionDialog", 5));
    // Leaves time for a second hand-over to show itself. The count grows by one per entry, so
    // after the third case it must be 3; if frontispiece and title each opened a question, it
    // would be 4.
    g.h().Advance(3.5f);
    EXPECT_EQ(g.Find("OverUI/FrontispieceLayer"), nullptr);
    EXPECT_EQ(g.play().reviewCount(), stage + 1) << "one question step per entry";
  }
}

TEST(OrderPlay, WithoutTheCaseTitleTheQuestionWaitsForTheFrontispieceToClose) {
  OrderGame g(FrontispieceForCase3(false));
  ASSERT_TRUE(g.loaded());
  g.Enter(2, 0);
  // With neither title nor question expected yet, the frontispiece must still be standing alone
  // after 1.5 s. CloseQuestion then waits up to 8 s for the question to follow it.
  g.h().Advance(1.5f);
  ASSERT_NE(g.Find("OverUI/FrontispieceLayer"), nullptr);
  EXPECT_FALSE(g.DialogShown("QuestionDialog"));
  ASSERT_TRUE(g.CloseQuestion());
  EXPECT_EQ(g.Find("OverUI/FrontispieceLayer"), nullptr);

  g.Enter(0, 0);
  // Neither overlay applies to the first case, so 0.2 s is enough for its question.
  g.h().Advance(0.2f);
  EXPECT_TRUE(g.DialogShown("QuestionDialog")) << "a case without a frontispiece goes straight to the question";
}

TEST(OrderPlay, TheReviewPromptOpensOverTheQuestionAndClosingItLeavesTheQuestionOpen) {
  OrderOptions o;
  // With a count of 1 the first question passes without the prompt and the second brings it, after
  // which the counter is back at 0.
  o.content = [](nlohmann::json& doc) { doc["status"]["review_count"] = 1; };
  OrderGame g(o);
  ASSERT_TRUE(g.loaded());
  g.Enter(0, 0);
  ASSERT_TRUE(g.CloseQuestion()) << "the first question comes alone";
  EXPECT_FALSE(g.DialogShown("ReviewDialog"));

  // The second question: the prompt is due.
  g.Enter(0, 1, true);
  ASSERT_TRUE(g.WaitForDialog("ReviewDialog", 3));
  // Both dialogs are up after this wait: the prompt must not have replaced the question.
  g.h().Advance(0.6f);
  EXPECT_TRUE(g.DialogShown("QuestionDialog"));
  EXPECT_EQ(g.TextAt("Dialogs/ReviewDialog/bg/Text"),
            ReviewDialog::WithLineBreaks(EditorSettingData::Get().REVIEW_DEFAULT_TEXT));
  EXPECT_EQ(g.play().reviewCount(), 0);
  // The prompt is on top: its button takes the tap.
  ASSERT_TRUE(g.Tap("Dialogs/ReviewDialog/btn_close", 0.8f));
  EXPECT_FALSE(g.DialogShown("ReviewDialog"));
  EXPECT_TRUE(g.DialogShown("QuestionDialog")) << "the question stays open, not opened a second time";
  EXPECT_TRUE(g.Active("OverFade")) << "the dimmer stays under the question";
  EXPECT_FALSE(g.gm().isPlaying);
  ASSERT_TRUE(g.Tap("Dialogs/QuestionDialog/btn_close", 0.7f));
  EXPECT_TRUE(g.gm().isPlaying);
}

TEST(OrderPlay, ACaseWithASecondPictureStillShowsItsOwnPicture) {
  OrderOptions o;
  o.content = [](nlohmann::json& doc) {
    doc["data"][0]["illust2"] = "case05_1.png";  // pictures per section
    doc["data"][2]["illust2"] = "case05_1.png";  // one picture for the case
  };
  OrderGame g(o);
  ASSERT_TRUE(g.loaded());
  // Covers both ways a case can hold its pictures: the first case shows the one of its section,
  // the third the one it uses throughout. In neither may illust2 take the place.
  const std::pair<int, const char*> rows[] = {{0, "illust/stage/case01_1"}, {2, "illust/stage/case03"}};
  for (auto [stage, picture] : rows) {
    g.Enter(stage, 0);
    g.h().Advance(0.1f);
    EXPECT_EQ(SpriteAt(g, Play("StageImage")), picture) << "case " << stage + 1;
  }
}

// Plays the player's whole way with taps, from the title screen on, where the other tests jump in
// with Enter. Both result paths must come back to OrderPlayLayer as the play screen of this build.
TEST(OrderPlay, FromTheListThroughAMissARetryAndAClearToTheNextSectionOnTheOrderScreen) {
  OrderGame g;
  ASSERT_TRUE(g.loaded());
  ASSERT_TRUE(g.OpenList());
  ASSERT_TRUE(g.EnterCase(0));
  ASSERT_TRUE(g.CloseQuestion());
  // The dry navy umbrella: a miss, and the retry comes back here.
  ASSERT_TRUE(g.TapPicture({650, 400}));
  ASSERT_TRUE(g.WaitForLayer("MissLayer", 3));
  g.h().Advance(1);
  // The result of the tap is not checked here; a tap that fails shows up as a timeout in the wait
  // for the next layer.
  g.Tap("Layers/MissLayer/btn_next");
  ASSERT_TRUE(g.WaitForLayer("RetryLayer", 3));
  g.h().Advance(0.5f);
  g.Tap("Layers/RetryLayer/btn_retry");
  ASSERT_TRUE(g.WaitForLayer("OrderPlayLayer", 3));
  ASSERT_TRUE(g.CloseQuestion());
  // A retry repeats the section and does not move on.
  EXPECT_EQ(g.gm().CurrentSection, 0);
  // The wet red umbrella.
  ASSERT_TRUE(g.TapPicture({450, 432}));
  ASSERT_TRUE(g.WaitForLayer("ClearLayer", 3));
  g.h().Advance(1);
  g.Tap("Layers/ClearLayer/btn_next");
  ASSERT_TRUE(g.WaitForLayer("NextLayer", 3));
  g.h().Advance(0.5f);
  g.Tap("Layers/NextLayer/btn_next");
  ASSERT_TRUE(g.WaitForLayer("OrderPlayLayer", 3));
  EXPECT_EQ(g.gm().CurrentSection, 1);
  ASSERT_TRUE(g.WaitForDialog("QuestionDialog", 3));
  EXPECT_EQ(SpriteAt(g, Dot(1)), "image/progress_on");
  // Behind this point lie one miss and one clear, and the count stands at 1.
  EXPECT_EQ(g.TextAt(Play("stage_clear/clear_text")), "1/43");
}

TEST(OrderPlay, TheWordTilesAndTheirConfirmationAnswerOnTheOrderScreen) {
  OrderGame g;
  ASSERT_TRUE(g.loaded());
  // Case 2, section 4: the name サクマ from the offered characters.
  g.Enter(1, 3, true);
  ASSERT_TRUE(g.CloseQuestion());
  ASSERT_TRUE(g.Active(Play("Mojiire")));
  // The tiles are looked up by their character, so the test does not depend on where the case
  // places them.
  for (const std::string ch : {"サ", "ク", "マ"}) {
    eng::GameObject* tile = nullptr;
    // Tiles that are off are passed over. The search does not stop at the first match, so if a
    // character is offered twice the last tile is taken.
    for (eng::GameObject* t : g.play().GetMojiSelectList())
      if (auto* c = t->GetComponent<PlayWordController>(); c && c->GetWord() == ch && !c->IsOff()) tile = t;
    ASSERT_NE(tile, nullptr) << ch;
    // Path() is the full path from the scene root, so the tap goes through h() and not through
    // g.Tap, which works below Canvas/.
    ASSERT_TRUE(g.h().Tap(tile->Path()));
    g.h().Advance(0.3f);
  }
  ASSERT_TRUE(g.WaitForDialog("MojiSelectionDialog", 2));
  g.h().Advance(0.6f);
  // The dialog repeats the word as filled in, which shows that the three taps landed in the slots
  // in order.
  EXPECT_EQ(g.TextAt("Dialogs/MojiSelectionDialog/summary/word"), "サクマ");
  g.Tap("Dialogs/MojiSelectionDialog/summary/btn_ok");
  EXPECT_TRUE(g.WaitForLayer("ClearLayer", 2));
}
