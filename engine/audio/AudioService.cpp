#include "engine/audio/AudioService.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/AssetFiles.h"
#include "engine/storage/DataFolder.h"

namespace eng {

namespace {

constexpr int kChannels = 16;

std::string Joined(std::string_view kind, std::string_view id) {
  std::string s(kind);
  s += ':';
  s += id;
  return s;
}

}  // namespace

AudioService::AudioService(std::string soundsDir, bool headless) : _soundsDir(std::move(soundsDir)) {
  if (!headless) OpenDevice();
}

AudioService::~AudioService() {
  if (!_device) return;
  Mix_HaltChannel(-1);
  for (auto& [id, clip] : _clips)
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioService::OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log(std::string("AudioService: no audio (") + SDL_GetError() + "); sounds are only recorded");
    return;
  }
  // SDL's dummy driver opens but nothing is heard and nothing finishes in step with
  // the game: run without a device so tests see the same model as headless.
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver && std::strcmp(driver, "dummy") == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log(std::string("AudioService: the audio device did not open (") + Mix_GetError() +
        "); sounds are only recorded");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  _device = true;
}

std::string AudioService::ClipPath(std::string_view id) const {
  for (const char* ext : {".wav", ".ogg"}) {
    std::string path = _soundsDir + "/" + std::string(id) + ext;
    if (AssetFileExists(path)) return path;
  }
  return {};
}

// Each id is looked up (and with a device decoded) once; a miss is logged once.
const AudioService::Clip* AudioService::FindClip(std::string_view id) {
  if (auto it = _clips.find(id); it != _clips.end()) return it->second.found ? &it->second : nullptr;
  Clip& clip = _clips[std::string(id)];
  if (!DataFolder::IsSafeName(id)) {
    LogWarning("sound not found: " + std::string(id) + " (not a clip name)");
    return nullptr;
  }
  std::string path = ClipPath(id);
  if (path.empty()) {
    LogWarning("sound not found: " + std::string(id));
    return nullptr;
  }
  if (_device) {
    clip.chunk = Mix_LoadWAV(path.c_str());
    if (!clip.chunk) {
      LogWarning("sound could not be read: " + path + " (" + Mix_GetError() + ")");
      return nullptr;
    }
  }
  clip.found = true;
  return &clip;
}

// The channel the clip plays on, -1 without a device or when none is free.
int AudioService::Start(const Clip& clip, int loops) {
  if (!_device) return -1;
  int channel = Mix_PlayChannel(-1, clip.chunk, loops);
  if (channel < 0) LogWarning(std::string("AudioService: no free channel (") + Mix_GetError() + ")");
  return channel;
}

void AudioService::PlayEffect(std::string_view id) {
  if (!_effectsOn) return;
  const Clip* clip = FindClip(id);
  if (!clip) return;
  Start(*clip, 0);
  _history.push_back(Joined("effect", id));
}

void AudioService::PlayMusic(std::string_view id, bool loop) {
  if (!_musicOn) return;
  const Clip* clip = FindClip(id);
  if (!clip) return;
  Prune();
  int channel = Start(*clip, loop ? -1 : 0);
  if (_device && channel < 0) return;
  _music.push_back({std::string(id), channel, clip->chunk, false});
  _history.push_back(Joined("music", id));
}

void AudioService::StopMusic(std::string_view id) {
  for (auto& m : _music)
    if (m.id == id && m.channel >= 0 && IsLive(m)) Mix_HaltChannel(m.channel);
  std::erase_if(_music, [&](const MusicInstance& m) { return m.id == id; });
  _history.push_back(Joined("stop", id));
}

// With a device an instance is live while its channel still plays its chunk: a
// finished channel may since have been taken by another sound.
bool AudioService::IsLive(const MusicInstance& m) const {
  if (!_device) return true;
  return m.channel >= 0 && Mix_Playing(m.channel) && Mix_GetChunk(m.channel) == m.chunk;
}

void AudioService::Prune() {
  std::erase_if(_music, [&](const MusicInstance& m) { return !IsLive(m); });
}

bool AudioService::IsMusicPlaying(std::string_view id) const {
  if (_pausedAll) return false;
  return std::any_of(_music.begin(), _music.end(),
                     [&](const MusicInstance& m) { return m.id == id && !m.paused && IsLive(m); });
}

void AudioService::PauseMusic(std::string_view id) {
  for (auto& m : _music) {
    if (m.id != id) continue;
    if (m.channel >= 0 && IsLive(m)) Mix_Pause(m.channel);
    m.paused = true;
  }
  _history.push_back(Joined("pause", id));
}

void AudioService::ResumeMusic(std::string_view id) {
  for (auto& m : _music) {
    if (m.id != id) continue;
    // Under PauseAll the channel stays held; ResumeAll lets it go on.
    if (m.channel >= 0 && IsLive(m) && !_pausedAll) Mix_Resume(m.channel);
    m.paused = false;
  }
  _history.push_back(Joined("resume", id));
}

void AudioService::PauseAll() {
  if (_device) Mix_Pause(-1);
  _pausedAll = true;
  _history.push_back("pause-all");
}

void AudioService::ResumeAll() {
  if (_device) {
    // Music paused by id stays paused.
    std::vector<bool> held(Mix_AllocateChannels(-1), false);
    for (auto& m : _music)
      if (m.paused && m.channel >= 0 && m.channel < int(held.size())) held[m.channel] = IsLive(m);
    for (int ch = 0; ch < int(held.size()); ++ch)
      if (!held[ch]) Mix_Resume(ch);
  }
  _pausedAll = false;
  _history.push_back("resume-all");
}

}  // namespace eng
