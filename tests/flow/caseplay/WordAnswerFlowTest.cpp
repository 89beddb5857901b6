/*
 * Plays the section that is answered with a word made of character tiles instead of a tap on the
 * picture. Tapping an offered tile puts its character into the first empty slot and marks the tile
 * as used; tapping a slot, or cancelling the final dialog, gives a character back to its tile.
 * Once every slot is filled the confirmation dialog opens, and its OK button leads to the clear or
 * miss screen. The last two tests cover how the picture and the word panel replace each other.
 */
#include <gtest/gtest.h>

#include "CasePlayGame.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "engine/scene/GameObject.h"
#include "modes/case/PlayLayer.h"
#include "modes/case/PlayWordController.h"

namespace {
constexpr const char* kPanel = "Layers/PlayLayer/Mojiire/";
// The word section: case 1, section 3, answer サクマ; offered タ サ カ ミ ク ナ ド マ サ ノ.
void EnterWordSection(CasePlayGame& g) {
  // Leaves the play screen first, so that the SetLayer at the end enters it with the fields set in
  // between.
  LayerManager::Instance()->SetLayer("ListLayer");
  g.gm().SelectStageNumber = 0;
  g.gm().SelectStageName = "0";
  g.gm().CurrentSection = 2;
  g.gm().IsNext = true;
  LayerManager::Instance()->SetLayer("PlayLayer");
}
// Tiles and slots are numbered from 1 in the order of the offered characters, so サ is both Tile(2)
// and Tile(9).
std::string Tile(int n) { return std::string(kPanel) + "SelectWord/Word_" + std::to_string(n); }
std::string Slot(int n) { return std::string(kPanel) + "AnswerWord/Word_" + std::to_string(n); }
PlayWordController& Word(CasePlayGame& g, const std::string& path) {
  return *g.Find(path)->GetComponent<PlayWordController>();
}
std::string Slots(CasePlayGame& g) { return g.play().MojiAnswerWord(); }
}  // namespace

TEST(WordAnswer, AWordSectionShowsThePanelWithOneSlotPerCharacterAndTheOfferedTiles) {
  CasePlayGame g;
  ASSERT_TRUE(g.loaded());
  EnterWordSection(g);
  ASSERT_TRUE(g.CloseQuestion());
  EXPECT_FALSE(g.Active("Layers/PlayLayer/StageImage"));
  EXPECT_TRUE(g.Active("Layers/PlayLayer/Mojiire"));
  // Slots beyond the length of the answer are switched off: three characters leave 1 to 3 active
  // and 4 to 8 hidden.
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(g.Active(Slot(n)), n <= 3) << "slot " << n;
  // The active slots are centred around 0 at a distance of 90, so three of them stand at -90, 0
  // and 90.
  EXPECT_FLOAT_EQ(g.Find(Slot(1))->rect().LocalPosition().x, -90.f);
  EXPECT_FLOAT_EQ(g.Find(Slot(2))->rect().LocalPosition().x, 0.f);
  EXPECT_FLOAT_EQ(g.Find(Slot(3))->rect().LocalPosition().x, 90.f);
  EXPECT_EQ(Word(g, Tile(2)).GetWord(), "サ");
  EXPECT_EQ(Word(g, Tile(10)).GetWord(), "ノ");
  EXPECT_EQ(g.play().MojiSlotCount(), 3);
}

TEST(WordAnswer, TilesFillTheFirstEmptySlotAndASlotGivesItsCharacterBack) {
  CasePlayGame g;
  ASSERT_TRUE(g.loaded());
  EnterWordSection(g);
  ASSERT_TRUE(g.CloseQuestion());
  g.Tap(Tile(2));  // サ
  g.Tap(Tile(2));  // used: nothing
  EXPECT_EQ(Slots(g), "サ");
  EXPECT_TRUE(Word(g, Tile(2)).IsOff());
  g.Tap(Tile(9));  // the other サ is a tile of its own
  EXPECT_EQ(Slots(g), "ササ");
  // Take back the middle one; the gap is filled first.
  g.Tap(Slot(2));
  EXPECT_EQ(Word(g, Slot(2)).GetWord(), "");
  // Each slot remembers which tile filled it: tile 9 is freed, although tile 2 carries the same
  // character.
  EXPECT_FALSE(Word(g, Tile(9)).IsOff());
  g.Tap(Tile(5));  // ク
  EXPECT_EQ(Word(g, Slot(2)).GetWord(), "ク");
  EXPECT_FALSE(g.DialogShown("MojiSelectionDialog"));
  g.Tap(Tile(8), 0.7f);  // マ: every slot holds a character
  ASSERT_TRUE(g.DialogShown("MojiSelectionDialog"));
  EXPECT_EQ(g.TextAt("Dialogs/MojiSelectionDialog/summary/word"), "サクマ");
  // Full: further tiles do nothing.
  g.play().GetMojiSelectList()[0]->GetComponent<PlayWordController>()->SelectEvent();
  EXPECT_FALSE(Word(g, Tile(1)).IsOff());

  // Cancelling empties only the last slot and frees its tile.
  g.Tap("Dialogs/MojiSelectionDialog/summary/btn_close", 0.8f);
  EXPECT_FALSE(g.DialogShown("MojiSelectionDialog"));
  EXPECT_EQ(Slots(g), "サク");
  EXPECT_FALSE(Word(g, Tile(8)).IsOff());
  EXPECT_TRUE(g.gm().isPlaying);
  EXPECT_EQ(g.Layer(), "PlayLayer");
}

TEST(WordAnswer, SubmittingTheWordLeadsToTheClearOrMissScreen) {
  // The characters decide, not the tiles: 2, 5, 8 and 9, 5, 8 both spell サクマ. The misses are クサマ,
  // with the right characters in the wrong order, and サカマ, with one wrong character.
  struct Case {
    std::vector<int> tiles;
    const char* result;
  } table[] = {{{2, 5, 8}, "ClearLayer"}, {{9, 5, 8}, "ClearLayer"}, {{5, 2, 8}, "MissLayer"}, {{2, 3, 8}, "MissLayer"}};
  for (auto& t : table) {
    CasePlayGame g;
    ASSERT_TRUE(g.loaded());
    EnterWordSection(g);
    ASSERT_TRUE(g.CloseQuestion());
    for (int n : t.tiles) g.Tap(Tile(n));
    g.h().Advance(0.5f);
    SCOPED_TRACE(Slots(g));
    ASSERT_TRUE(g.DialogShown("MojiSelectionDialog"));
    g.h().Tap("Canvas/Dialogs/MojiSelectionDialog/summary/btn_ok");
    g.h().Tap("Canvas/Dialogs/MojiSelectionDialog/summary/btn_ok");  // one answer only
    // After 0.2 seconds the play screen must still be there, and after 0.4 in total the result
    // screen.
    g.h().Advance(0.2f);
    EXPECT_EQ(g.Layer(), "PlayLayer") << "the dimmer fades first";
    g.h().Advance(0.2f);
    EXPECT_EQ(g.Layer(), t.result);
  }
}

TEST(WordAnswer, WithoutTheSwitchAWordSectionIsPlayedOnThePicture) {
  CasePlayOptions o;
  o.scene = "scenes/no_words.json";
  CasePlayGame g(o);
  ASSERT_TRUE(g.loaded());
  EnterWordSection(g);
  ASSERT_TRUE(g.CloseQuestion());
  EXPECT_TRUE(g.Active("Layers/PlayLayer/StageImage"));
  EXPECT_FALSE(g.Active("Layers/PlayLayer/Mojiire"));
  // SendMessage hands back the answer of the play screen's component, which must agree with what
  // is visible.
  EXPECT_FALSE(g.Find("Layers/PlayLayer")->SendMessage("IsMojire"));
  ASSERT_TRUE(g.TapPicture({443, 355}));
  EXPECT_TRUE(g.h().AdvanceUntil([&] { return g.Layer() == "ClearLayer"; }, 2));
}

TEST(WordAnswer, AfterAWordSectionTheNextSectionShowsThePictureAgain) {
  CasePlayGame g;
  ASSERT_TRUE(g.loaded());
  EnterWordSection(g);
  ASSERT_TRUE(g.CloseQuestion());
  EXPECT_TRUE(g.Find("Layers/PlayLayer")->SendMessage("IsMojire"));
  // The same game goes on here, so the panel shown for the word section has to be put away when
  // the screen is entered again.
  LayerManager::Instance()->SetLayer("ListLayer");
  g.gm().CurrentSection = 0;
  g.gm().IsRetry = true;
  LayerManager::Instance()->SetLayer("PlayLayer");
  ASSERT_TRUE(g.CloseQuestion());
  EXPECT_TRUE(g.Active("Layers/PlayLayer/StageImage"));
  EXPECT_FALSE(g.Active("Layers/PlayLayer/Mojiire"));
}
