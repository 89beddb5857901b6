/*
 * Routes clip and music ids to one AudioService and keeps the two sound switches. Waking registers
 * with the save service, applies a saved record if there is one, then pushes both switches to the
 * audio service, with or without a record. Without an audio service the playback calls do nothing,
 * but the switches still change and are still saved.
 */
#include "progress/SoundManager.h"

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "progress/SaveManager.h"

void SoundManager::Awake() {
  if (!RegisterInstance()) return;
  if (!_audio) _audio = &app().audio();
  if (auto* save = SaveManager::Instance()) {
    save->Register(this);
    if (auto* record = save->LoadSave(*this)) Load(*record);
  }
  SetMusicOn(_isMusicOn);
  SetSoundEffectsOn(_isSoundEffectsOn);
}

void SoundManager::OnDestroy() {
  if (SaveManager::Exists())
    if (auto* save = SaveManager::Instance()) save->Unregister(this);
  ReleaseInstance();
}

eng::AudioService* SoundManager::Audio() const { return _audio; }

void SoundManager::PlaySound(std::string_view id) {
  if (auto* a = Audio()) a->PlayEffect(id);
}

void SoundManager::PlayMusic(std::string_view id, bool loop) {
  auto* a = Audio();
  if (!a || a->IsMusicPlaying(id)) return;
  a->PlayMusic(id, loop);
  // Only a looping start is remembered, and this is the one id that SetMusicOn stops and later
  // restarts.
  if (loop) _lastMusic = id;
}

void SoundManager::StopMusic(std::string_view id) {
  // An explicit stop while the music is switched off also cancels the pending restart; otherwise
  // switching on would bring back music the game had ended.
  if (_musicStoppedBySwitch == id) _musicStoppedBySwitch.clear();
  if (auto* a = Audio()) a->StopMusic(id);
}

bool SoundManager::IsMusicPlaying(std::string_view id) const {
  auto* a = Audio();
  return a && a->IsMusicPlaying(id);
}

void SoundManager::PauseAll() {
  if (auto* a = Audio()) a->PauseAll();
}

void SoundManager::ResumeAll() {
  if (auto* a = Audio()) a->ResumeAll();
}

void SoundManager::SetMusicOn(bool on) {
  _isMusicOn = on;
  auto* a = Audio();
  if (!a) return;
  if (!on && !_lastMusic.empty() && a->IsMusicPlaying(_lastMusic)) {
    a->StopMusic(_lastMusic);
    _musicStoppedBySwitch = _lastMusic;
  }
  a->SetMusicOn(on);
  if (on && !_musicStoppedBySwitch.empty()) {
    // The id is taken out and the member cleared before playing, because a moved-from string has
    // no guaranteed content and a leftover id would start the music again at the next switch-on.
    std::string id = std::move(_musicStoppedBySwitch);
    _musicStoppedBySwitch.clear();
    PlayMusic(id);
  }
}

void SoundManager::SetSoundEffectsOn(bool on) {
  _isSoundEffectsOn = on;
  if (auto* a = Audio()) a->SetEffectsOn(on);
}

nlohmann::ordered_json SoundManager::Save() {
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  record["is_music_on"] = _isMusicOn;
  record["is_sound_effects_on"] = _isSoundEffectsOn;
  return record;
}

void SoundManager::Load(const nlohmann::ordered_json& record) {
  if (!record.is_object()) {
    eng::LogWarning("sound_manager: the saved record is not an object, the switches stay on");
    return;
  }
  // With {"is_music_on":false} the music goes off and the effects switch keeps its value.
  auto take = [&](const char* key, bool& out) {
    auto it = record.find(key);
    if (it == record.end()) return;
    if (it->is_boolean()) out = it->get<bool>();
    else eng::LogWarning(std::string("sound_manager: ") + key + " is not a bool, ignored");
  };
  take("is_music_on", _isMusicOn);
  take("is_sound_effects_on", _isSoundEffectsOn);
}
