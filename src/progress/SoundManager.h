// The sound service of the game: plays clips by id on the engine's AudioService
// ("btn_click", "play_tap", "stage_clear", "stage_failure", "scene_switch",
// "cancel"; the music "bgk_music") and keeps the music and effect switches in the
// save file under "sound_manager": {"is_music_on":true,"is_sound_effects_on":true}.
// It registers with the save service when it wakes, before anything else does,
// and takes its switches from the save file there.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "progress/ISaveable.h"

namespace eng {
class AudioService;
}

class SoundManager : public Singleton<SoundManager>, public ISaveable {
 public:
  void Awake() override;
  void OnDestroy() override;

  void PlaySound(std::string_view id);
  // Starts the music unless it already plays (a second start would layer it).
  void PlayMusic(std::string_view id, bool loop = true);
  void StopMusic(std::string_view id);
  bool IsMusicPlaying(std::string_view id) const;
  void PauseAll();
  void ResumeAll();

  // Switching the music off stops what plays; switching it back on starts the
  // music that was stopped that way again.
  void SetMusicOn(bool on);
  void SetSoundEffectsOn(bool on);
  bool IsMusicOn() const { return _isMusicOn; }
  bool IsSoundEffectsOn() const { return _isSoundEffectsOn; }

  std::string SaveId() const override { return "sound_manager"; }
  nlohmann::ordered_json Save() override;
  // Takes the switches from a saved record; a missing or wrong member leaves its switch.
  void Load(const nlohmann::ordered_json& record);
  // The service to play on (the running app's unless set; tests may set their own).
  void SetAudio(eng::AudioService* audio) { _audio = audio; }

 private:
  eng::AudioService* Audio() const;

  bool _isMusicOn = true;
  bool _isSoundEffectsOn = true;
  std::string _lastMusic;             // the last looping music started
  std::string _musicStoppedBySwitch;
  eng::AudioService* _audio = nullptr;
};
