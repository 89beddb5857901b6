/*
 * Drives the case list in both its forms, the scrolled StageSelectLayer and the paged
 * StageSelectPageLayer, from saved state to the entry into play. Each test writes save data,
 * preferences or flags first and opens the list afterwards, because the marks and counts are
 * checked as the list shows them on opening. Taps then go to the entries by path, and the results
 * are read from the shared GameManager and the current layer. Switches and the paged form come
 * from other scenes or from edits to the scene and prefab JSON, which are handed to the game when
 * it is constructed.
 */
#include <gtest/gtest.h>

#include "CasePlayGame.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "modes/case/StageSelectPageLayer.h"
#include "progress/LevelSaveData.h"

namespace {
constexpr const char* kEntries = "Layers/StageSelectLayer/ScrollView/Viewport/Content/";
// Builds the path of one part of an entry, with entries named by their index from 0: EntryPart(1,
// "lock") ends in Content/1/Button/lock.
std::string EntryPart(int i, const char* part) { return std::string(kEntries) + std::to_string(i) + "/Button/" + part; }
// Follows the path to its Text without checks, so the path must name an existing object that has a
// Text component.
eng::Color ColorAt(CasePlayGame& g, const std::string& path) {
  return g.Find(path)->GetComponent<eng::Text>()->color();
}
bool Mark(CasePlayGame& g, int i, const char* part) { return g.Active(EntryPart(i, part)); }
// The path starts below the canvas, as g.Tap and g.Find expect it; calls that go straight to
// g.h().Tap have to put "Canvas/" in front.
std::string EntryButton(int i) { return std::string(kEntries) + std::to_string(i) + "/Button"; }
}  // namespace

TEST(StageList, EachEntryShowsItsCaseWithTheMarkOfItsSavedState) {
  CasePlayGame g;
  ASSERT_TRUE(g.loaded());
  auto& gm = g.gm();
  gm.GetLevelSaveData(0).status = LevelSaveData::Clear;
  gm.GetLevelSaveData(0).clearLevel = 3;
  gm.GetLevelSaveData(1).status = LevelSaveData::Open;
  gm.GetLevelSaveData(2).status = 7;  // not a state: shown and stored as locked
  // Only has to differ from 0, so that the reset on opening the list can be seen at the end.
  gm.StageMissCount = 4;
  ASSERT_TRUE(g.OpenList());

  EXPECT_TRUE(Mark(g, 0, "clear"));
  EXPECT_FALSE(Mark(g, 0, "open_icon"));
  EXPECT_FALSE(Mark(g, 0, "lock"));
  EXPECT_TRUE(Mark(g, 1, "open_icon"));
  EXPECT_FALSE(Mark(g, 1, "clear"));
  EXPECT_TRUE(Mark(g, 2, "lock"));
  // Opening the list has written the corrected state back to the save data, not just drawn a lock
  // for it.
  EXPECT_EQ(gm.GetLevelSaveData(2).status, LevelSaveData::Lock);
  EXPECT_TRUE(Mark(g, 3, "lock"));

  EXPECT_EQ(g.TextAt(EntryPart(1, "title_text")), "ひとつだけの謎");
  // With a picture on the entry the number is the plain StageId.
  EXPECT_EQ(g.TextAt(EntryPart(1, "stage_text")), "2");
  // Colours per state, from the prefab.
  EXPECT_EQ(ColorAt(g, EntryPart(0, "stage_text")), (eng::Color{0x9E / 255.f, 0x3A / 255.f, 0x2C / 255.f, 1}));
  // Compares an open entry with a locked one; only the difference matters here, not the values.
  EXPECT_NE(ColorAt(g, EntryPart(1, "title_text")), ColorAt(g, EntryPart(3, "title_text")));
  // Sections cleared over all sections, and the miss count starts again.
  EXPECT_EQ(g.TextAt("Layers/StageSelectLayer/stage_text"), "3/7");
  EXPECT_EQ(gm.StageMissCount, 0);
}

TEST(StageList, ATapOnALockedCaseOpensItInDebugModeAndDoesNothingOtherwise) {
  // Each pass builds a game of its own, so the case opened in the debug pass is set up anew for
  // the other one.
  for (bool debug : {true, false}) {
    SCOPED_TRACE(debug ? "debug mode" : "release");
    CasePlayOptions o;
    if (debug) o.scene = "scenes/debug.json";
    CasePlayGame g(o);
    ASSERT_TRUE(g.loaded());
    ASSERT_TRUE(g.OpenList());
    ASSERT_TRUE(Mark(g, 2, "lock"));
    g.Tap(EntryButton(2), 1.0f);
    EXPECT_EQ(g.Layer(), "StageSelectLayer") << "a locked case is never entered";
    EXPECT_EQ(g.gm().GetLevelSaveData(2).status, debug ? LevelSaveData::Open : LevelSaveData::Lock);
    // The same tap must swap the marks in debug mode and leave them alone otherwise, so both marks
    // are compared with the flag.
    EXPECT_EQ(Mark(g, 2, "open_icon"), debug) << "the list is drawn again at once";
    EXPECT_EQ(Mark(g, 2, "lock"), !debug);
  }
}

TEST(StageList, ChoosingAnOpenCaseStoresTheSelectionAndZoomsIntoPlay) {
  CasePlayGame g;
  ASSERT_TRUE(g.loaded());
  g.gm().GetLevelSaveData(1).status = LevelSaveData::Open;
  ASSERT_TRUE(g.OpenList());
  // Left over from an earlier play, as it were: choosing a case must set the section back to 0 and
  // entering play must end with IsRetry false. Both are set after the list has opened, so the
  // reset has to come from the choice.
  g.gm().IsRetry = true;
  g.gm().CurrentSection = 2;
  ASSERT_TRUE(g.h().Tap("Canvas/" + EntryButton(1)));
  g.h().Advance(0.1f);
  // A second tap during the zoom is ignored.
  g.h().Tap("Canvas/" + EntryButton(0));
  // The selection is stored while the list is still showing, and the tap on entry 0 has not
  // replaced it.
  EXPECT_EQ(g.gm().SelectStageNumber, 1);
  EXPECT_EQ(g.gm().SelectStageName, "1");
  EXPECT_EQ(g.gm().CurrentSection, 0);
  EXPECT_EQ(g.Layer(), "StageSelectLayer") << "the zoom takes its time";
  ASSERT_TRUE(g.h().AdvanceUntil([&] { return g.Layer() == "PlayLayer"; }, 1.0f));
  EXPECT_EQ(g.Previous(), "StageSelectLayer");
  EXPECT_FALSE(g.gm().IsRetry);
  EXPECT_EQ(g.gm().SelectStageNumber, 1);
  // The event counts case and section from one: case index 1 and section index 0 give 2_1.
  EXPECT_TRUE(g.h().LogContains("### Firebase Analytics Log Event : Play ### 2_1"));
  EXPECT_FALSE(g.Active("Layers/StageSelectLayer/SelectImage")) << "the list is left behind";
}

TEST(StageList, StartContinueBeginsAtTheFirstUnplayedSection) {
  CasePlayOptions o;
  o.scene = "scenes/continue_list.json";
  CasePlayGame g(o);
  ASSERT_TRUE(g.loaded());
  // Marks the first section of case 0 as played, so the first unplayed one is section index 1.
  g.h().app().prefs().SetInt("play_0_0", 1);
  g.gm().GetLevelSaveData(2).status = LevelSaveData::Open;
  ASSERT_TRUE(g.OpenList());
  ASSERT_TRUE(g.EnterCase(0));
  EXPECT_EQ(g.gm().CurrentSection, 1);
  // Case 3 has no stored preference: it starts at its first section.
  g.Tap("Header/btn_back", 0.5f);
  ASSERT_EQ(g.Layer(), "StageSelectLayer");
  ASSERT_TRUE(g.EnterCase(2));
  EXPECT_EQ(g.gm().CurrentSection, 0);
}

TEST(StageList, TheRestartDialogChoosesBetweenContinuingAndStartingAgain) {
  CasePlayOptions o;
  o.scene = "scenes/restart_list.json";
  // Both passes start from the same stored progress, so the different sections at the end come
  // from the button alone.
  for (bool cont : {true, false}) {
    SCOPED_TRACE(cont ? "continue" : "redo");
    CasePlayGame g(o);
    ASSERT_TRUE(g.loaded());
    g.h().app().prefs().SetInt("play_0_0", 1);
    g.gm().IsTutorialPlayed = true;
    ASSERT_TRUE(g.OpenList());
    // Long enough for the zoom to have led into play, had the dialog not come up in between.
    g.Tap(EntryButton(0), 0.8f);
    EXPECT_EQ(g.Layer(), "StageSelectLayer");
    ASSERT_TRUE(g.DialogShown("RestartDialog"));
    g.Tap(cont ? "Dialogs/RestartDialog/btn_continue" : "Dialogs/RestartDialog/btn_redo", 0.1f);
    ASSERT_TRUE(g.h().AdvanceUntil([&] { return g.Layer() == "PlayLayer"; }, 2));
    // Section 0 is stored as played: continuing goes on at index 1, while starting again ignores
    // that and begins at 0.
    EXPECT_EQ(g.gm().CurrentSection, cont ? 1 : 0);
  }
}

TEST(StageList, TwoTextsShowTheCasesClearedAndTheNumberOfCases) {
  CasePlayOptions o;
  o.prefabs.push_back({"prefabs/layers/StageSelectLayer.json", [](nlohmann::json& p) {
                         // Relies on the list's own component being the first in the prefab; the
                         // switch would have no effect on another component.
                         p["components"][0]["_isDoubleObjectClearText"] = true;
                         // Adds the two text objects under the names that are read below. In
                         // nlohmann JSON a brace list of pairs that begin with a string becomes an
                         // object, so the additional braces around the Text entry keep
                         // "components" an array.
                         for (const char* name : {"clear_text", "all_text"})
                           p["children"].push_back({{"name", name},
                                                    {"rect", {{"pos", {0, 0}}, {"size", {100, 50}}}},
                                                    {"components", {{{"type", "Text"}, {"text", ""}}}}});
                       }});
  CasePlayGame g(o);
  ASSERT_TRUE(g.loaded());
  g.gm().GetLevelSaveData(0).status = LevelSaveData::Clear;
  g.gm().GetLevelSaveData(2).status = LevelSaveData::Clear;
  ASSERT_TRUE(g.OpenList());
  // Counts cases and not sections, and the cleared ones need not follow each other: cases 0 and 2
  // give 2 of 4.
  EXPECT_EQ(g.TextAt("Layers/StageSelectLayer/clear_text"), "2");
  EXPECT_EQ(g.TextAt("Layers/StageSelectLayer/all_text"), "4");
}

TEST(StageList, TheHeadersListButtonOpensTheCasebookAndItsBackReturnsToTheList) {
  CasePlayGame g;
  ASSERT_TRUE(g.loaded());
  ASSERT_TRUE(g.OpenList());
  g.Tap("Header/btn_list", 0.5f);
  ASSERT_EQ(g.Layer(), "ListLayer");
  // The casebook names the first case, which is open without any setup, while the locked ones
  // appear as question marks.
  EXPECT_NE(g.TextAt("Layers/ListLayer/ListPanel/Text").find("雨の日の訪問者"), std::string::npos);
  EXPECT_NE(g.TextAt("Layers/ListLayer/ListPanel/Text").find("？？？"), std::string::npos) << "locked cases stay hidden";
  g.Tap("Layers/ListLayer/SiteList");
  EXPECT_NE(g.TextAt("Layers/ListLayer/ListPanel/Text").find("0 / 7"), std::string::npos);
  g.Tap("Header/btn_back", 0.5f);
  EXPECT_EQ(g.Layer(), "StageSelectLayer");
}

// ---- the paged list

namespace {
// Options for a game whose scene uses the paged list with the given grid. The layer's name occurs
// in several places of the scene, so the edit works on the scene as text and parses it again,
// instead of finding each field.
CasePlayOptions PageListOptions(int lines, int columns) {
  CasePlayOptions o;
  o.sceneEdit = [](nlohmann::json& scene) {
    std::string text = scene.dump();
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again without end.
    auto replace = [&text](const std::string& from, const std::string& to) {
      for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    };
    replace("prefabs/layers/StageSelectLayer.json", "prefabs/layers/StageSelectPageLayer.json");
    replace("Canvas/Layers/StageSelectLayer", "Canvas/Layers/StageSelectPageLayer");
    // dump() without an indent writes no space after the colon, and the pattern has to match that
    // form; a pattern that is not found changes nothing and reports nothing.
    replace("\"_useStageSelectPage\":false", "\"_useStageSelectPage\":true");
    scene = nlohmann::json::parse(text);
  };
  // Lines and columns are captured by value because the edit runs after this function has
  // returned.
  o.prefabs.push_back({"prefabs/layers/StageSelectPageLayer.json", [lines, columns](nlohmann::json& p) {
                         p["components"][0]["_numOfLines"] = lines;
                         p["components"][0]["_numOfColumns"] = columns;
                       }});
  return o;
}
// Dereferences the result of the cast unchecked, so it may be called only in a loaded game made
// with PageListOptions.
StageSelectPageLayer& PageList() {
  return *dynamic_cast<StageSelectPageLayer*>(LayerManager::Instance()->GetLayer("StageSelectPageLayer"));
}
}  // namespace

TEST(StagePageList, TilesAreNumberedFromOneWithTwoDigitsAndMarkedByState) {
  // Six lines of five columns hold 30 tiles a page, far more than the four cases.
  CasePlayGame g(PageListOptions(6, 5));
  ASSERT_TRUE(g.loaded());
  g.gm().GetLevelSaveData(1).status = LevelSaveData::Clear;
  LayerManager::Instance()->SetLayer("StageSelectPageLayer");
  g.h().Advance(0.2f);
  // Page0 can be fixed in the path because all the tiles lie on the first page with this grid.
  auto button = [](int i) { return "Layers/StageSelectPageLayer/StageItemPage/Content/Page0/" + std::to_string(i) + "/Button"; };
  auto part = [&](int i, const char* p) { return button(i) + "/" + p; };
  EXPECT_EQ(g.TextAt(part(0, "stage_id")), "01");
  EXPECT_EQ(g.TextAt(part(3, "stage_id")), "04");
  // Part names differ from the scrolled list: there "clear" marks a cleared case, here it belongs
  // to an open one and "icon_clear" to a cleared one.
  EXPECT_TRUE(g.Active(part(0, "clear")) && g.Active(part(0, "stage_id")));      // open
  EXPECT_TRUE(g.Active(part(1, "icon_clear")) && g.Active(part(1, "stage_id"))); // cleared
  EXPECT_TRUE(g.Active(part(2, "lock")));
  EXPECT_FALSE(g.Active(part(2, "stage_id")));
  EXPECT_EQ(PageList().pageCount(), 1) << "four cases fit on one page";
  EXPECT_FALSE(g.Active("Layers/StageSelectPageLayer/btn_next_page"));
  // A locked tile stays; an open one leads into play with the title.
  g.Tap(button(2), 1.0f);
  EXPECT_EQ(g.Layer(), "StageSelectPageLayer");
  g.Tap(button(0), 0.1f);
  ASSERT_TRUE(g.h().AdvanceUntil([&] { return g.Layer() == "PlayLayer"; }, 2));
  EXPECT_EQ(g.gm().SelectStageName, "0");
  EXPECT_TRUE(g.h().AdvanceUntil([&] { return g.DialogShown("QuestionDialog"); }, 6))
      << "entered from the paged list the case starts with its title and question";
}

TEST(StagePageList, PagingWalksEveryPageAndTheButtonsShowWhereThereIsOne) {
  CasePlayGame g(PageListOptions(1, 1));  // one tile a page: four pages
  ASSERT_TRUE(g.loaded());
  LayerManager::Instance()->SetLayer("StageSelectPageLayer");
  g.h().Advance(0.2f);
  auto& list = PageList();
  ASSERT_EQ(list.pageCount(), 4);
  // With one tile a page the tile index equals the page index.
  EXPECT_EQ(list.Tile(3)->parent()->name(), "Page3");
  EXPECT_FALSE(g.Active("Layers/StageSelectPageLayer/btn_back_page"));
  // Starts on page 0, so three steps reach the last of the four pages. The content moves left by
  // 750 for each page, for example to -1500 on page 2, and 0.8 seconds let the slide finish before
  // the exact comparison.
  for (int page = 1; page <= 3; ++page) {
    g.Tap("Layers/StageSelectPageLayer/btn_next_page", 0.8f);
    EXPECT_EQ(list.currentPage(), page);
    EXPECT_FLOAT_EQ(g.Find("Layers/StageSelectPageLayer/StageItemPage/Content")->rect().LocalPosition().x, -750.f * page);
  }
  EXPECT_FALSE(g.Active("Layers/StageSelectPageLayer/btn_next_page"));
  g.Tap("Layers/StageSelectPageLayer/btn_back_page", 0.8f);
  EXPECT_EQ(list.currentPage(), 2);
  EXPECT_TRUE(g.Active("Layers/StageSelectPageLayer/btn_next_page"));
  // The page stays as it was on the next visit.
  g.Tap("Header/btn_list", 0.5f);
  LayerManager::Instance()->SetLayer("StageSelectPageLayer");
  EXPECT_EQ(list.currentPage(), 2);
}
