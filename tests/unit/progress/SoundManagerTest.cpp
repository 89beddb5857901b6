/*
 * Checks the music and effect switches of SoundManager against an audio service whose History
 * lists what was started. Calls go to the manager, which passes them on or holds them back
 * according to its switches, and the same two switches make up its saved record.
 */
#include "progress/SoundManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ProgressTestSupport.h"
#include "engine/audio/AudioService.h"

namespace {
struct Sound : ::testing::Test {
  // Declared before the manager, which gets a pointer to it in SetUp, so it is destroyed after it.
  eng::AudioService audio{JIKENBO_ASSETS "/sounds", true};
  SoundManager sound;
  void SetUp() override { sound.SetAudio(&audio); }
};
}  // namespace

TEST_F(Sound, SwitchingMusicOffStopsItAndOnAgainResumesIt) {
  sound.PlayMusic("bgk_music");
  sound.PlayMusic("bgk_music");
  EXPECT_EQ(std::count(audio.History().begin(), audio.History().end(), "music:bgk_music"), 1)
      << "a second start does not layer the music";
  sound.SetMusicOn(false);
  EXPECT_FALSE(sound.IsMusicPlaying("bgk_music"));
  sound.PlayMusic("bgk_music");
  EXPECT_FALSE(sound.IsMusicPlaying("bgk_music")) << "switched off: nothing starts";
  sound.SetMusicOn(true);
  EXPECT_TRUE(sound.IsMusicPlaying("bgk_music"));
}

// An effect asked for while the switch is off is dropped, not played later: of the two calls, the
// history shows one.
TEST_F(Sound, EffectsFollowTheirOwnSwitch) {
  sound.SetSoundEffectsOn(false);
  sound.PlaySound("btn_click");
  sound.SetSoundEffectsOn(true);
  sound.PlaySound("btn_click");
  EXPECT_EQ(std::count(audio.History().begin(), audio.History().end(), "effect:btn_click"), 1);
}

TEST_F(Sound, TheSavedRecordCarriesBothSwitchesAndReadsBack) {
  sound.SetMusicOn(false);
  EXPECT_EQ(sound.Save().dump(), R"({"is_music_on":false,"is_sound_effects_on":true})");
  SoundManager other;
  // The text "no" is not a boolean, so effects stay at their initial on, while the valid member
  // beside it is still taken.
  other.Load(nlohmann::ordered_json::parse(R"({"is_music_on":false,"is_sound_effects_on":"no"})"));
  EXPECT_FALSE(other.IsMusicOn());
  EXPECT_TRUE(other.IsSoundEffectsOn()) << "a wrong member leaves its switch";
}
