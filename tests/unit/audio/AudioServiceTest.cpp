/*
 * Exercises the sound service in three settings: told to use no device, with SDL's dummy driver,
 * and with the disk driver, where SDL_mixer really decodes and plays. The service keeps track of
 * what was asked for even when nothing can be heard, so each test reads IsMusicPlaying or History
 * rather than sound. With a device allowed, opening is asynchronous, so FinishOpening has to come
 * before HasDevice is read. Clips are small files written into a temp folder that each test gets
 * anew.
 */
#include "engine/audio/AudioService.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using History = std::vector<std::string>;

// A short mono 16-bit PCM tone, enough for the mixer to decode.
void WriteWav(const std::string& path, int samples = 2205) {
  auto u32 = [](std::ofstream& f, uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& f, uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream f(path, std::ios::binary);
  uint32_t dataSize = uint32_t(samples) * 2;
  f.write("RIFF", 4);
  // The size counts all that follows this field: 36 header bytes plus the samples. The default
  // 2205 samples make 4410 bytes, so 4446 is written, for a tone of 0.1 s.
  u32(f, 36 + dataSize);
  f.write("WAVEfmt ", 8);
  // The format block in order: its length, PCM, one channel, sample rate, bytes per second, bytes
  // per sample frame, bits per sample.
  u32(f, 16);
  u16(f, 1);
  u16(f, 1);
  u32(f, 22050);
  u32(f, 22050 * 2);
  u16(f, 2);
  u16(f, 16);
  f.write("data", 4);
  u32(f, dataSize);
  // A square wave: the sign changes every 25 samples, 50 for a full period, which is 441 Hz at
  // 22050 samples per second.
  for (int i = 0; i < samples; ++i) u16(f, uint16_t((i / 25) % 2 ? 8000 : -8000));
}

// Sets an environment variable for one scope and puts the old state back. Declared before the
// AudioService in a test, it is destroyed after it, so the driver setting holds for the service's
// whole life. The name is kept as a pointer and must outlive the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    // The old value is copied because setenv may invalidate what getenv returned.
    if (const char* old = std::getenv(name)) _old = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // A variable that was unset is removed again, not set to an empty text.
    if (_old) setenv(_name, _old->c_str(), 1);
    else unsetenv(_name);
  }

 private:
  const char* _name;
  std::optional<std::string> _old;
};

class AudioServiceTest : public ::testing::Test {
 protected:
  AudioServiceTest() {
    for (const char* id : {"btn_click", "bgk_music", "cancel"}) WriteWav(dir / (std::string(id) + ".wav"));
  }
  TempDir dir;
};

TEST_F(AudioServiceTest, SwitchedOffKindsDoNotPlayAndTheOtherKindGoesOn) {
  eng::AudioService audio(dir.path.string(), true);
  EXPECT_FALSE(audio.HasDevice());
  EXPECT_TRUE(audio.IsMusicOn());
  EXPECT_TRUE(audio.IsEffectsOn());

  audio.PlayEffect("btn_click");
  audio.PlayMusic("bgk_music");
  audio.SetMusicOn(false);
  // A stop is recorded even with music off; the play after it is refused and leaves no entry.
  audio.StopMusic("bgk_music");
  audio.PlayMusic("bgk_music");
  audio.PlayEffect("cancel");
  EXPECT_FALSE(audio.IsMusicPlaying("bgk_music"));

  audio.SetEffectsOn(false);
  audio.PlayEffect("btn_click");
  audio.SetMusicOn(true);
  audio.PlayMusic("bgk_music");
  EXPECT_TRUE(audio.IsMusicPlaying("bgk_music"));
  EXPECT_FALSE(audio.IsEffectsOn());

  EXPECT_EQ(audio.History(), (History{"effect:btn_click", "music:bgk_music", "stop:bgk_music",
                                      "effect:cancel", "music:bgk_music"}));
}

TEST_F(AudioServiceTest, StopMusicStopsEveryInstanceOfThatClipOnly) {
  eng::AudioService audio(dir.path.string(), true);
  WriteWav(dir / "other.wav");
  audio.PlayMusic("bgk_music");
  audio.PlayMusic("bgk_music", false);
  audio.PlayMusic("other");
  audio.StopMusic("bgk_music");
  EXPECT_FALSE(audio.IsMusicPlaying("bgk_music"));
  EXPECT_TRUE(audio.IsMusicPlaying("other"));
}

TEST_F(AudioServiceTest, PauseAllHoldsMusicUntilResumeButMusicPausedByIdStaysPaused) {
  eng::AudioService audio(dir.path.string(), true);
  WriteWav(dir / "other.wav");
  audio.PlayMusic("bgk_music");
  audio.PlayMusic("other");
  // `other` is paused on its own before the general pause, so ResumeAll must leave it alone.
  audio.PauseMusic("other");
  audio.PauseAll();
  EXPECT_FALSE(audio.IsMusicPlaying("bgk_music"));
  audio.ResumeAll();
  EXPECT_TRUE(audio.IsMusicPlaying("bgk_music"));
  EXPECT_FALSE(audio.IsMusicPlaying("other"));
  audio.ResumeMusic("other");
  EXPECT_TRUE(audio.IsMusicPlaying("other"));
  EXPECT_EQ(audio.History(), (History{"music:bgk_music", "music:other", "pause:other", "pause-all",
                                      "resume-all", "resume:other"}));
}

TEST_F(AudioServiceTest, AMissingClipIsLoggedOnceAndLeavesNoTrace) {
  LogCapture log;
  eng::AudioService audio(dir.path.string(), true);
  // Six requests of both kinds give one log line, so effects and music share the record of missing
  // clips.
  for (int i = 0; i < 3; ++i) {
    audio.PlayEffect("xyz");
    audio.PlayMusic("xyz");
  }
  audio.PlayEffect("../bgk_music");
  audio.PlayEffect("/etc/passwd");
  EXPECT_EQ(log.Count("sound not found: xyz"), 1);
  EXPECT_TRUE(log.Has("sound not found: ../bgk_music"));
  EXPECT_FALSE(audio.IsMusicPlaying("xyz"));
  audio.StopMusic("xyz");
  EXPECT_EQ(audio.History(), History{"stop:xyz"});
}

TEST_F(AudioServiceTest, ClipsAreFoundAsOggAndLookedUpOnlyOnce) {
  eng::AudioService audio(dir.path.string(), true);
  // This is no playable file; without a device the clip is not decoded, so being there is enough.
  std::ofstream(dir / "scene_switch.ogg") << "OggS";
  audio.PlayEffect("scene_switch");
  // With the file gone, the second play can succeed only from the remembered lookup.
  std::filesystem::remove(dir / "scene_switch.ogg");
  audio.PlayEffect("scene_switch");
  EXPECT_EQ(audio.History(), (History{"effect:scene_switch", "effect:scene_switch"}));
}

TEST_F(AudioServiceTest, TheDummyDriverRunsWithoutADevice) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  eng::AudioService audio(dir.path.string(), false);
  audio.FinishOpening();
  EXPECT_FALSE(audio.HasDevice());
  EXPECT_FALSE(audio.IsOpening());
  audio.PlayMusic("bgk_music", false);
  EXPECT_TRUE(audio.IsMusicPlaying("bgk_music"));
}

// SDL's disk driver is a real device that writes to a file: the mixer path runs.
TEST_F(AudioServiceTest, WithADeviceMusicPlaysUntilStoppedAndAnUnreadableClipIsLogged) {
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", (dir / "out.raw").c_str());
  std::ofstream(dir / "broken.wav") << "not a wave";
  LogCapture log;
  eng::AudioService audio(dir.path.string(), false);
  audio.FinishOpening();
  if (!audio.HasDevice()) GTEST_SKIP() << "SDL has no disk audio driver here";

  audio.PlayMusic("bgk_music");
  audio.PlayMusic("bgk_music");
  audio.PlayEffect("btn_click");
  EXPECT_TRUE(audio.IsMusicPlaying("bgk_music"));
  audio.PauseAll();
  EXPECT_FALSE(audio.IsMusicPlaying("bgk_music"));
  audio.ResumeAll();
  EXPECT_TRUE(audio.IsMusicPlaying("bgk_music"));
  audio.StopMusic("bgk_music");
  EXPECT_FALSE(audio.IsMusicPlaying("bgk_music"));

  // The file exists but cannot be decoded, so it is logged and stays out of the history.
  audio.PlayEffect("broken");
  EXPECT_TRUE(log.Has("sound could not be read"));
  EXPECT_EQ(audio.History(), (History{"music:bgk_music", "music:bgk_music", "effect:btn_click",
                                      "pause-all", "resume-all", "stop:bgk_music"}));
}

// The device opens on a worker: what was asked for before it was open is heard once
// it is, as it stands then (stopped music is not, paused music waits paused).
TEST_F(AudioServiceTest, SoundsAskedForBeforeTheDeviceOpensStartWhenItOpens) {
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", (dir / "out.raw").c_str());
  WriteWav(dir / "long_effect.wav", 22050 * 3);  // still playing when looked at
  eng::AudioService audio(dir.path.string(), false);
  audio.PlayMusic("bgk_music");
  audio.PlayMusic("cancel");
  audio.PauseMusic("cancel");
  audio.PlayMusic("btn_click");
  audio.StopMusic("btn_click");
  // The music calls come before opening starts and the effect after it; both must be kept until
  // the device is ready.
  audio.StartOpening();
  audio.PlayEffect("long_effect");
  EXPECT_TRUE(audio.IsMusicPlaying("bgk_music")) << "asked for: playing, for the game, while the device opens";
  // SDL_mixer marks a pause with SDL's tick count: one in its first millisecond
  // would not hold (in the game, SDL has run for a while by then).
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  audio.FinishOpening();
  if (!audio.HasDevice()) GTEST_SKIP() << "SDL has no disk audio driver here";

  EXPECT_TRUE(audio.IsMusicPlaying("bgk_music"));
  EXPECT_FALSE(audio.IsMusicPlaying("cancel"));
  EXPECT_FALSE(audio.IsMusicPlaying("btn_click"));
  // Mix_Playing counts paused channels too; the stopped btn_click adds none.
  EXPECT_EQ(Mix_Playing(-1), 3) << "the music, the paused music and the effect";
  EXPECT_EQ(Mix_Paused(-1), 1);
  audio.ResumeMusic("cancel");
  EXPECT_TRUE(audio.IsMusicPlaying("cancel"));
}

}  // namespace
