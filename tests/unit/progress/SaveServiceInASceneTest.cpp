// The save and sound services as components of a running headless app.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ProgressTestSupport.h"
#include "engine/app/App.h"
#include "engine/audio/AudioService.h"
#include "engine/scene/Scene.h"
#include "progress/SaveManager.h"
#include "progress/SoundManager.h"

namespace {

// Runs an app on a data folder that outlives it, so that Restart finds the files the last run
// left.
struct RunningApp {
  TempFolder data;
  std::unique_ptr<eng::App> app;
  SaveManager* save = nullptr;
  SoundManager* sound = nullptr;

  RunningApp() { Start(); }
  // Returns void because ASSERT_TRUE leaves the function with a plain return; that is also why the
  // constructor calls it instead of holding this code.
  void Start() {
    eng::AppConfig config;
    config.assetsDir = JIKENBO_ASSETS;
    config.dataDir = data.path.string();
    config.headless = true;
    app = std::make_unique<eng::App>(config);
    ASSERT_TRUE(app->Init());
    eng::GameObject* managers = app->scene().root().AddChild("Managers");
    sound = managers->AddComponent<SoundManager>();  // wakes first, as in the game scene
    save = managers->AddComponent<SaveManager>();
    app->scene().Begin();
    app->Tick(1.0f / 60);
  }
  // Ending the old app first makes its services write their files before the new one reads them.
  // Start also replaces the save and sound pointers, which would otherwise point into the
  // destroyed app.
  void Restart() {
    app.reset();
    Start();
  }
  std::string File() const { return data / "save.json"; }
};

}  // namespace

// Follows one save file through the app's life: absent after the first tick, written by a pause,
// written again when the app is destroyed, and read by the next app.
TEST(SaveServiceInAScene, ItLogsItsPathsSavesOnPauseAndOnDestroy) {
  CapturedLog log;
  RunningApp run;
  EXPECT_TRUE(log.Has("Save file path: " + run.File()));
  EXPECT_TRUE(log.Has("Save Backup file path: " + (run.data / "save_backup.json")));
  EXPECT_FALSE(std::filesystem::exists(run.File())) << "nothing is written before the first pause";

  run.app->Pause(true);
  EXPECT_EQ(ReadText(run.File()), R"({"sound_manager":{"is_music_on":true,"is_sound_effects_on":true}})");

  // Changed after the pause, so the file still says true until the app is destroyed.
  run.sound->SetMusicOn(false);
  run.Restart();  // the old app ends: its services save on destroy
  EXPECT_EQ(ReadText(run.File()), R"({"sound_manager":{"is_music_on":false,"is_sound_effects_on":true}})");
  EXPECT_FALSE(run.sound->IsMusicOn()) << "the sound service takes its switches from the save file";
  // The loaded switch has to reach the audio service as well, not just the component's own field.
  EXPECT_FALSE(run.app->audio().IsMusicOn());
}
