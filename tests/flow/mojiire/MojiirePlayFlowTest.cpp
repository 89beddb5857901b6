// The character-fill build through its shipped scene: the slot row and the
// fourteen tiles of each section, the word judged in slot order through the
// confirmation dialog, a section without a word played on the picture, the
// first case's question and the dimmer after the case title, and the flow
// screens coming back to this screen.
#include <gtest/gtest.h>

#include "MojiireGame.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/scene/GameObject.h"
#include "modes/mojiire/MojiireLayer.h"

namespace {
// Case 1 of the fixture: "ねこや" from こ ね や い _ ぬ か さ ま ち と り う す.
constexpr int kNe = 2, kKo = 1, kYa = 3;

// A missing fade object counts as not shown.
bool DimmerShown() {
  eng::GameObject* over = UIManager::Instance()->overFade();
  return over && over->activeSelf();
}
}  // namespace

TEST(MojiirePlay, TheSceneFetchesItsOwnDocumentWhenNoAddressIsGiven) {
  MojiireGame g("");
  ASSERT_TRUE(g.loaded());
  auto& cases = RemoteDataManager::GetData();
  ASSERT_EQ(cases.size(), 3u);
  EXPECT_EQ(cases[0].StageName, "雨の日の来客");
  EXPECT_EQ(cases[0].Section[0].Correct, "ながぐつ");
  EXPECT_EQ(cases[0].Section[0].W(14), "わ");
}

TEST(MojiirePlay, EachSectionShowsOneSlotPerCharacterAndTheFourteenCandidatesUnderTheCasePicture) {
  // Neighbouring slots stand 90 units apart and the row is centred on 0, so slot j of n is
  // expected at (j - (n - 1) / 2) * 90 with j from 0. Three characters give -90, 0 and 90, two
  // give -45 and 45.
  struct Case {
    int section;
    std::vector<float> slotX;  // the shown slots
    std::vector<std::string> tiles;  // "" = hidden
  } cases[] = {
      {0, {-90, 0, 90}, {"こ", "ね", "や", "い", "", "ぬ", "か", "さ", "ま", "ち", "と", "り", "う", "す"}},
      {2, {-45, 45}, {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ", "と", "り", "さ", "し"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("section " + std::to_string(c.section + 1));
    // Each row gets a game of its own, so nothing shown for one section can leak into the next.
    MojiireGame g;
    ASSERT_TRUE(g.loaded());
    g.EnterNext(0, c.section);
    EXPECT_TRUE(g.ShownAt("Mojiire"));
    EXPECT_FALSE(g.ShownAt("StageImage"));
    EXPECT_EQ(g.SpriteAt("Mojiire/summary"), "illust/stage/mojiire_01") << "the case picture, not the question picture";
    // The loop runs past the word's length on purpose: for the two-character section, slots 3 to 8
    // must be hidden as well.
    for (int j = 0; j < 8; ++j) {
      bool shown = j < int(c.slotX.size());
      EXPECT_EQ(g.ShownAt(MojiireGame::Slot(j + 1)), shown) << "slot " << j + 1;
      if (shown) {
        EXPECT_FLOAT_EQ(g.LocalPosition(MojiireGame::Slot(j + 1)).x, c.slotX[size_t(j)]);
        EXPECT_EQ(g.SlotWord(j + 1), "");
      }
    }
    // An empty candidate hides its tile and does not move the later ones up: in the first row tile
    // 5 is hidden and tile 6 still carries ぬ.
    for (int k = 0; k < 14; ++k) {
      const std::string& word = c.tiles[size_t(k)];
      EXPECT_EQ(g.ShownAt(MojiireGame::Tile(k + 1)), !word.empty()) << "tile " << k + 1;
      if (!word.empty()) {
        EXPECT_EQ(g.TileWord(k + 1), word) << "tile " << k + 1;
      }
    }
  }
}

TEST(MojiirePlay, TheDotsStand125UnitsApartOnTheirRowAndMarkTheCurrentSection) {
  MojiireGame g;
  ASSERT_TRUE(g.loaded());
  g.EnterNext(0, 1);
  // Three sections give three dots at -126 + 125 * i, and dots 4 to 6 must be hidden. Section 1
  // counts from 0, so it is the second dot that is lit.
  const float x[] = {-126, -1, 124};
  for (int i = 0; i < 6; ++i) {
    std::string dot = "Progress/" + std::to_string(i + 1);
    EXPECT_EQ(g.ShownAt(dot), i < 3) << dot;
    if (i >= 3) continue;
    EXPECT_FLOAT_EQ(g.LocalPosition(dot).x, x[i]) << dot;
    EXPECT_FLOAT_EQ(g.LocalPosition(dot).y, 0) << dot;
    EXPECT_EQ(g.SpriteAt(dot), i == 1 ? "image/progress_on" : "image/progress_off") << dot;
  }
}

TEST(MojiirePlay, TheWordIsReadFromTheSlotsInTheirOrder) {
  // Both rows tap the same three tiles and differ only in the order. ね, こ, や spells the answer and
  // clears; こ, ね, や holds the right characters but must miss, so a comparison that ignored the
  // order would fail here.
  struct Case {
    std::initializer_list<int> taps;
    const char* layer;
  } cases[] = {{{kNe, kKo, kYa}, "ClearLayer"}, {{kKo, kNe, kYa}, "MissLayer"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    MojiireGame g;
    ASSERT_TRUE(g.loaded());
    g.EnterNext(0, 0);
    ASSERT_TRUE(g.CloseQuestion());
    ASSERT_TRUE(g.TapTiles(c.taps));
    ASSERT_TRUE(g.WaitForDialog("MojiSelectionDialog", 1));
    // Gives the confirmation dialog the same 0.6 s that CloseQuestion allows the question dialog
    // before its button is tapped.
    g.h().Advance(0.6f);
    ASSERT_TRUE(g.Tap("Dialogs/MojiSelectionDialog/summary/btn_ok", 0.1f));
    EXPECT_TRUE(g.WaitForLayer(c.layer, 1));
  }
}

// Three taps fill the row and bring up the dialog. Closing it takes back や alone and leaves こ, ね
// and an empty third slot; the second half then empties slot 1 to have two gaps to choose from.
TEST(MojiirePlay, ClosingTheDialogGivesBackOnlyTheLastCharacterAndAGapIsFilledFirst) {
  MojiireGame g;
  ASSERT_TRUE(g.loaded());
  g.EnterNext(0, 0);
  ASSERT_TRUE(g.CloseQuestion());
  ASSERT_TRUE(g.TapTiles({kKo, kNe, kYa}));
  ASSERT_TRUE(g.WaitForDialog("MojiSelectionDialog", 1));
  g.h().Advance(0.6f);
  ASSERT_TRUE(g.Tap("Dialogs/MojiSelectionDialog/summary/btn_close", 1));
  EXPECT_EQ(g.Layer(), "MojiireLayer");
  EXPECT_EQ(g.SlotWord(1), "こ");
  EXPECT_EQ(g.SlotWord(2), "ね");
  EXPECT_EQ(g.SlotWord(3), "");
  EXPECT_EQ(g.SpriteAt(MojiireGame::Tile(kYa)), "illust/moji/select_word") << "the last tile is free again";
  // こ still sits in slot 1, so its tile keeps the used sprite.
  EXPECT_EQ(g.SpriteAt(MojiireGame::Tile(kKo)), "illust/moji/answer_word");

  // The first slot given back, the next tile goes into the gap.
  ASSERT_TRUE(g.TapAt(MojiireGame::Slot(1)));
  // ね is still in slot 2. TapTiles returning true only says that the tap was made, not that the
  // tile was taken, so the slot itself is checked afterwards.
  ASSERT_TRUE(g.TapTiles({kNe}));
  EXPECT_EQ(g.SlotWord(1), "") << "a used tile offers nothing";
  // Slots 1 and 3 are both empty now and や must go to the first of them. The row then reads や, ね
  // and a gap, so it is not full and no dialog may open.
  ASSERT_TRUE(g.TapTiles({kYa}));
  EXPECT_EQ(g.SlotWord(1), "や");
  EXPECT_FALSE(g.DialogShown("MojiSelectionDialog")) << "the third slot is still empty";
}

TEST(MojiirePlay, ASectionWithoutAWordIsJudgedByATapOnThePicture) {
  // The first two pixels lie 60 apart in x and 65 in y and both clear, so the answer is an area
  // and not a single point. The third lies outside it.
  struct Case {
    eng::Vec2 pixel;
    const char* layer;
  } cases[] = {{{497, 240}, "ClearLayer"}, {{557, 305}, "ClearLayer"}, {{300, 650}, "MissLayer"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pixel.x) + ", " + std::to_string(c.pixel.y));
    MojiireGame g;
    ASSERT_TRUE(g.loaded());
    g.EnterNext(0, 1);
    EXPECT_FALSE(g.ShownAt("Mojiire"));
    EXPECT_TRUE(g.ShownAt("StageImage"));
    EXPECT_EQ(g.SpriteAt("StageImage"), "illust/stage/mojiire_01");
    // Find also returns hidden objects, so a null result means that the button does not exist on
    // this screen, not just that it is switched off.
    EXPECT_EQ(g.Find(std::string(MojiireGame::kPlay) + "AnswerButton"), nullptr);
    ASSERT_TRUE(g.CloseQuestion());
    ASSERT_TRUE(g.TapPicture(c.pixel));
    // The two checks bracket the delay: after 1.0 s the play screen must still be up, and the
    // result has to follow within the next 0.5 s.
    g.h().Advance(1.0f);
    EXPECT_EQ(g.Layer(), "MojiireLayer") << "judged 1.2 s after the tap";
    EXPECT_TRUE(g.WaitForLayer(c.layer, 0.5f));
  }
}

TEST(MojiirePlay, TheFirstCasesQuestionOpensHalfASecondAfterEntryOrOnceItsTitleHasHandedOver) {
  {
    SCOPED_TRACE("a later section, without a title");
    MojiireGame g;
    ASSERT_TRUE(g.loaded());
    g.EnterNext(0, 2);
    // 0.4 s and then 0.2 s more put one check on each side of the half second.
    g.h().Advance(0.4f);
    EXPECT_FALSE(g.DialogShown("QuestionDialog"));
    g.h().Advance(0.2f);
    EXPECT_TRUE(g.DialogShown("QuestionDialog"));
  }
  {
    SCOPED_TRACE("from the list, the case title first");
    MojiireGame g;
    ASSERT_TRUE(g.loaded());
    g.SetLayer("StageSelectLayer");
    g.Select(0, 0);
    g.SetLayer("MojiireLayer");
    // One second is well past the half-second delay, so by now only the title can be holding the
    // question back. questionDue() shows that it is pending and not lost.
    g.h().Advance(1);
    EXPECT_NE(g.Find("OverUI/PlayTitleLayer"), nullptr);
    EXPECT_FALSE(g.DialogShown("QuestionDialog")) << "the question would cover the title";
    EXPECT_TRUE(g.play().questionDue());
    // The wait ends on the step at which the title is gone, and the question is checked without
    // letting more time pass: it must open as part of the hand-over.
    ASSERT_TRUE(g.h().AdvanceUntil([&] { return g.Find("OverUI/PlayTitleLayer") == nullptr; }, 3));
    EXPECT_TRUE(g.DialogShown("QuestionDialog"));
    EXPECT_FALSE(g.play().questionDue());
  }
}

TEST(MojiirePlay, ALaterCaseOpensItsQuestionOnlyFromTheButtonAndTheTitlesDimmerGoes) {
  MojiireGame g;
  ASSERT_TRUE(g.loaded());
  ASSERT_TRUE(g.EnterCase(1));
  // EnterCase returns once the title has closed. The extra second gives a question that opens by
  // itself time to show up before its absence is checked.
  g.h().Advance(1);
  EXPECT_FALSE(g.DialogShown("QuestionDialog"));
  EXPECT_FALSE(DimmerShown()) << "nothing follows the title that would lift the dimmer";
  EXPECT_TRUE(g.gm().isPlaying);
  ASSERT_TRUE(g.TapAt("btn_question"));
  EXPECT_TRUE(g.DialogShown("QuestionDialog"));
}

// Goes round the flow twice: a word in the wrong order leads through the miss and retry screens
// back to the same section, then the right word leads through the clear and next screens to the
// following one.
TEST(MojiirePlay, TheFlowScreensComeBackToThisScreenAndTheAnswerShowsAsAWord) {
  MojiireGame g;
  ASSERT_TRUE(g.loaded());
  g.EnterNext(0, 0);
  ASSERT_TRUE(g.CloseQuestion());
  ASSERT_TRUE(g.TapTiles({kKo, kNe, kYa}));
  g.h().Advance(0.6f);
  ASSERT_TRUE(g.Tap("Dialogs/MojiSelectionDialog/summary/btn_ok", 0.5f));
  ASSERT_TRUE(g.WaitForLayer("MissLayer", 1));
  g.h().Advance(0.5f);
  ASSERT_TRUE(g.Tap("Layers/MissLayer/btn_next"));
  ASSERT_TRUE(g.WaitForLayer("RetryLayer", 2));
  g.h().Advance(0.5f);
  ASSERT_TRUE(g.Tap("Layers/RetryLayer/btn_retry"));
  ASSERT_TRUE(g.WaitForLayer("MojiireLayer", 2));
  EXPECT_EQ(g.SlotWord(1), "") << "the panel starts again";
  EXPECT_EQ(g.SpriteAt(MojiireGame::Tile(kKo)), "illust/moji/select_word");

  // The retry asks the question again, and it has to be closed before play is armed for the next
  // taps.
  ASSERT_TRUE(g.CloseQuestion());
  ASSERT_TRUE(g.TapTiles({kNe, kKo, kYa}));
  g.h().Advance(0.6f);
  ASSERT_TRUE(g.Tap("Dialogs/MojiSelectionDialog/summary/btn_ok", 0.5f));
  ASSERT_TRUE(g.WaitForLayer("ClearLayer", 1));
  g.h().Advance(0.8f);
  ASSERT_TRUE(g.Tap("Layers/ClearLayer/btn_next"));
  ASSERT_TRUE(g.WaitForLayer("NextLayer", 2));
  EXPECT_TRUE(g.Active("Layers/NextLayer/mojiire_text"));
  g.h().Advance(0.5f);
  ASSERT_TRUE(g.Tap("Layers/NextLayer/btn_next"));
  ASSERT_TRUE(g.WaitForLayer("MojiireLayer", 2));
  // Sections count from 0, so this is the second one, which has no word and shows StageImage in
  // place of the slot panel.
  EXPECT_EQ(g.gm().CurrentSection, 1);
  EXPECT_TRUE(g.ShownAt("StageImage")) << "the tap section follows";
}
