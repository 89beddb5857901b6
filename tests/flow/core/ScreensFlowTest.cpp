/*
 * Drives the running game through layer switches, dialogs, control bindings and the save file,
 * partly by tapping and partly by calling the managers directly. Most tests start from ReadyGame,
 * which brings a launch with a scripted document to the title; the offline test sets up CoreGame
 * itself, and the flick test needs no game. The managers are reached through their Instance()
 * calls, so a game must be constructed before they are used. Each game gets a data folder built
 * from its name, and the save test launches twice under one name to read back what the first run
 * wrote.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CoreFlowSupport.h"
#include "core/CustomClickEvent.h"
#include "core/DialogBase.h"
#include "core/LayerBase.h"
#include "core/ModelManager.h"
#include "engine/platform/Platform.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Image.h"

namespace {
// The reply is scripted before Start() loads the scene, so the document is there for the launch.
// The checks are EXPECT because gtest's ASSERT macros return from the function and cannot be used
// in a constructor.
struct ReadyGame : CoreGame {
  explicit ReadyGame(const std::string& name, bool keep = false) : CoreGame(name, keep) {
    host->Respond(kContentUrl, 200, ReadFixture("core/three_cases.json"));
    EXPECT_TRUE(Start());
    EXPECT_TRUE(harness->AdvanceUntil([&] { return layer() == "TopLayer"; }, 5));
    harness->Advance(16);  // past the first-launch opening
  }
};
}  // namespace

TEST(Layers, EnteringTheCurrentLayerInitializesItAgain) {
  ReadyGame game("same_layer");
  auto& layers = *LayerManager::Instance();
  layers.SetLayer("ProfileLayer");
  // If the repeated call were skipped, the previous layer would still be TopLayer. ProfileLayer as
  // its own predecessor shows that a full switch ran, and the layer must come out of it active.
  layers.SetLayer("ProfileLayer");
  EXPECT_EQ(layers.PrevLayerName(), "ProfileLayer");
  EXPECT_TRUE(game.harness->Find("Canvas/Layers/ProfileLayer")->activeSelf());
  EXPECT_FALSE(game.harness->Find("Canvas/Layers/TopLayer")->activeSelf());
}

TEST(Layers, ChangeLayerHidesTheHeaderAtOnceAndShowsItAfterTheSwitchOnlyWhenAsked) {
  ReadyGame game("header");
  auto* header = game.harness->Find("Canvas/Header");
  auto headerY = [&] { return header->rect().LocalPosition().y; };
  // The shown case runs first, so the second pass begins after a header at 609 and has to find it
  // moved out to 725.
  for (bool shown : {true, false}) {
    LayerManager::Instance()->ChangeLayer("ProfileLayer", shown);
    EXPECT_EQ(game.layer(), "TopLayer");  // the switch runs on the next tween step
    game.harness->Step();
    EXPECT_EQ(game.layer(), "ProfileLayer");
    game.harness->Advance(0.5f);
    EXPECT_NEAR(headerY(), shown ? 609 : 725, 0.5f);
    // Back to the title, so that the next pass also starts from TopLayer and its first check means
    // something.
    LayerManager::Instance()->SetLayer("TopLayer");
  }
}

TEST(Dialogs, HideWithoutFadeKeepsTheCoverUntilTheNextFadingHide) {
  ReadyGame game("dialog_cover");
  auto& ui = *UIManager::Instance();
  ui.ShowDialog("InfomationDialog");
  ui.ShowDialog("TutorialDialog");
  game.harness->Advance(0.6f);
  EXPECT_TRUE(game.dialog("InfomationDialog"));  // both stay on screen
  EXPECT_TRUE(game.dialog("TutorialDialog"));
  // Closing without the fade leaves DialogFade active even a second later; the fading hide of the
  // other dialog is what clears it.
  ui.GetDialog("TutorialDialog")->Hide(false);
  game.harness->Advance(1);
  EXPECT_TRUE(game.harness->Find("Canvas/DialogFade")->activeSelf());
  ui.HideDialog("InfomationDialog", true);
  game.harness->Advance(1);
  EXPECT_FALSE(game.harness->Find("Canvas/DialogFade")->activeSelf());
  EXPECT_FALSE(game.harness->Find("Canvas/OverFade")->activeSelf());
  EXPECT_FALSE(game.dialog("InfomationDialog"));
}

TEST(Dialogs, TheSettingsDialogResumesPlayHalfASecondAfterItCloses) {
  ReadyGame game("settings_close");
  ASSERT_TRUE(game.harness->Tap("Canvas/Header/btn_config"));
  ASSERT_TRUE(game.harness->AdvanceUntil([&] { return game.dialog("ConfigDialog"); }, 2));
  // Set by hand, so that the later true can only come from closing the dialog.
  game.gm().isPlaying = false;
  ASSERT_TRUE(game.harness->Tap("Canvas/Dialogs/ConfigDialog/btn_close"));
  EXPECT_FALSE(game.dialog("ConfigDialog"));
  // The two advances bracket the half second: still paused at 0.4 s, playing again at 0.6 s.
  game.harness->Advance(0.4f);
  EXPECT_FALSE(game.gm().isPlaying);
  game.harness->Advance(0.2f);
  EXPECT_TRUE(game.gm().isPlaying);
}

TEST(Dialogs, TheTitleSoundButtonStoresTheSettingAtOnceAndTheSettingsDialogShowsIt) {
  ReadyGame game("sound_button");
  auto& prefs = game.harness->app().prefs();
  EXPECT_EQ(prefs.GetInt("SOUND_SETTING"), 1);
  ASSERT_TRUE(game.harness->Tap("Canvas/Layers/TopLayer/btn_music"));
  EXPECT_EQ(prefs.GetInt("SOUND_SETTING"), 0);
  // The change is already flushed to storage, without waiting for a pause or the end of the run.
  EXPECT_FALSE(prefs.HasUnflushedChanges());
  EXPECT_FALSE(game.gm().IsBGM);
  EXPECT_EQ(game.harness->Find("Canvas/Layers/TopLayer/btn_music/icon")->GetComponent<eng::Image>()->sprite(),
            "image/icon_music_off");
  UIManager::Instance()->ShowDialog("ConfigDialog");
  game.harness->Advance(0.6f);
  auto* music = game.harness->Find("Canvas/Dialogs/ConfigDialog/btn_music/icon")->GetComponent<eng::Image>();
  EXPECT_EQ(music->sprite(), "image/icon_music_off");
}

TEST(Dialogs, TheNetworkNoticeComesBackWhileTheMachineStaysOffline) {
  // The host still answers with a valid document, so the notice comes from the offline setting and
  // not from a failed request. ReadyGame has no such parameter, hence the plain CoreGame.
  CoreGame game("offline_notice", false, /*offline=*/true);
  game.host->Respond(kContentUrl, 200, ReadFixture("core/three_cases.json"));
  ASSERT_TRUE(game.Start());
  ASSERT_TRUE(game.harness->AdvanceUntil([&] { return game.dialog("NetworkDialog"); }, 6));
  ASSERT_TRUE(game.harness->Tap("Canvas/Dialogs/NetworkDialog/btn_close"));
  EXPECT_FALSE(game.dialog("NetworkDialog"));
  game.harness->Advance(0.2f);
  EXPECT_TRUE(game.dialog("NetworkDialog"));
}

TEST(Input, BindingTheSameControlTwiceKeepsTheFirstAction) {
  ReadyGame game("double_binding");
  // The probe is added while ProfileLayer is not the current layer; the SetLayer below brings it
  // on screen, and only then is it tapped.
  auto* obj = game.harness->Find("Canvas/Layers/ProfileLayer")->AddChild("probe");
  obj->rect().SetSizeDelta({200, 200});
  obj->AddComponent<eng::Image>();
  auto* click = obj->AddComponent<CustomClickEvent>();
  int first = 0, second = 0;
  click->RegisterCallback(CustomClickEvent::CallbackType::PointerClick, [&] { ++first; },
                          CustomClickEvent::Animation::Default);
  click->RegisterCallback(CustomClickEvent::CallbackType::PointerClick, [&] { ++second; },
                          CustomClickEvent::Animation::Default);
  LayerManager::Instance()->SetLayer("ProfileLayer");
  ASSERT_TRUE(game.harness->Tap("Canvas/Layers/ProfileLayer/probe"));
  // One tap gives 1 and 0: the second registration neither replaces the first nor runs beside it.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST(Input, FlickThresholds) {
  struct Case { eng::Vec3 start, end; const char* expected; };
  // Moving from y 500 to 540 is "up", so y grows upwards and 1200 lies near the top of the screen.
  // There even a 500 px move gives nothing.
  const Case cases[] = {
      {{100, 500, 0}, {120, 500, 0}, ""},        // 20 px: no flick
      {{100, 500, 0}, {131, 500, 0}, "right"},   // 31 px
      {{100, 500, 0}, {69, 500, 0}, "left"},
      {{100, 500, 0}, {100, 540, 0}, "up"},
      {{100, 500, 0}, {100, 460, 0}, "down"},
      {{100, 500, 0}, {140, 540, 0}, "touch"},   // |dx| = |dy|
      {{100, 1200, 0}, {600, 1200, 0}, ""},      // presses in the top band are never flicks
  };
  for (auto& c : cases) EXPECT_EQ(ModelManager::ClassifyFlick(c.start, c.end), c.expected) << c.expected;
}

TEST(Progress, PauseWritesTheSaveAndItsBackupAndASecondLaunchReadsThem) {
  std::string saveText;
  {
    // The inner block ends the first game before the second one opens the same folder.
    ReadyGame game("pause_save");
    game.gm().ClassPoint = 77;
    game.harness->app().Pause(true);
    game.harness->Step();
    std::ifstream in(game.dataDir + "/save.json");
    std::stringstream ss;
    ss << in.rdbuf();
    saveText = ss.str();
    std::ifstream backup(game.dataDir + "/save_backup.json");
    std::stringstream bs;
    bs << backup.rdbuf();
    EXPECT_EQ(bs.str(), saveText);
    // An ordered_json keeps the keys in file order. A plain json sorts them, and begin() would
    // then give "game_manager" whatever the file says.
    auto doc = nlohmann::ordered_json::parse(saveText);
    EXPECT_EQ(doc.begin().key(), "sound_manager");
    EXPECT_EQ(doc["game_manager"]["class_point"], 77);
    EXPECT_EQ(doc["game_manager"]["level_save_data"].size(), 3u);
  }
  // The name must match the first run, because the folder is built from it, and keep stops the
  // constructor from deleting that folder.
  ReadyGame again("pause_save", /*keep=*/true);
  EXPECT_EQ(again.gm().ClassPoint, 77);
  EXPECT_TRUE(again.harness->LogContains("セーブデータを読み込み"));
}
