/*
 * Plays clips through SDL_mixer and records music instances and calls. StartOpening runs
 * OpenDevice, on a worker where threads exist; the main thread collects the result in TakeDevice,
 * reached from Update or FinishOpening, which also starts the sounds that were waiting. Play calls
 * pass through FindClip, which caches lookups and decoded chunks, then Start, which gets a mixer
 * channel. Each music entry keeps its channel and chunk, and IsLive compares both with the mixer,
 * so that stopping or pausing by id leaves reused channels alone.
 */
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

// With all 16 channels busy, Start returns -1 and the new sound is dropped.
constexpr int kChannels = 16;

std::string Joined(std::string_view kind, std::string_view id) {
  std::string s(kind);
  s += ':';
  s += id;
  return s;
}

}  // namespace

AudioService::AudioService(std::string soundsDir, bool headless) : _soundsDir(std::move(soundsDir)), _headless(headless) {}

AudioService::~AudioService() {
  // The worker may still run, or its result may never have been taken. Destroying a joinable
  // thread would end the program, and copying _openedOk lets a device nobody took still be closed
  // below.
  if (_opener.joinable()) {
    _opener.join();
    _device = _openedOk;
  }
  if (!_device) return;
  Mix_HaltChannel(-1);
  for (auto& [id, clip] : _clips)
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioService::StartOpening() {
  if (_headless || _openingStarted) return;
  _openingStarted = true;
  _opening = true;
#ifdef __EMSCRIPTEN__
  // No threads in the page, and its audio opens at once.
  _openedOk = OpenDevice(_openMessage);
  _openerDone = true;
#else
  _opener = std::thread([this] {
    _openedOk = OpenDevice(_openMessage);
    // The release store pairs with the acquire load in Update: once the flag reads true, _openedOk
    // and _openMessage are visible to the main thread.
    _openerDone.store(true, std::memory_order_release);
  });
#endif
}

void AudioService::Update() {
  if (_opening && _openerDone.load(std::memory_order_acquire)) TakeDevice();
}

void AudioService::FinishOpening() {
  StartOpening();
  // If the worker is still busy, the join in TakeDevice does the waiting. When headless, or when
  // the result was taken before, _opening is false and nothing happens.
  if (_opening) TakeDevice();
}

void AudioService::TakeDevice() {
  if (_opener.joinable()) _opener.join();
  _opening = false;
  if (!_openMessage.empty()) Log(_openMessage);
  // Set before the waiting sounds start, because FindClip decodes and Start plays only when
  // _device is true.
  _device = _openedOk;
  std::vector<std::string> effects = std::move(_waitingEffects);
  _waitingEffects.clear();
  if (_device) StartWaitingSounds(effects);
}

// The music still asked for and the effects asked for while the device opened.
void AudioService::StartWaitingSounds(const std::vector<std::string>& effects) {
  // Music asked for during the opening was stored with channel -1 and no chunk. Looking it up
  // again decodes it now; an instance that gets no clip or channel is dropped.
  std::erase_if(_music, [&](MusicInstance& m) {
    const Clip* clip = FindClip(m.id);
    m.chunk = clip ? clip->chunk : nullptr;
    m.channel = clip ? Start(*clip, m.loops) : -1;
    if (m.channel >= 0 && m.paused) Mix_Pause(m.channel);
    return m.channel < 0;
  });
  for (const std::string& id : effects)
    if (const Clip* clip = FindClip(id)) Start(*clip, 0);
  // Comes last, since the channels started above would otherwise sound during a PauseAll made
  // while the device opened.
  if (_pausedAll) Mix_Pause(-1);
}

bool AudioService::OpenDevice(std::string& message) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    message = std::string("AudioService: no audio (") + SDL_GetError() + "); sounds are only recorded";
    return false;
  }
  // SDL's dummy driver opens but nothing is heard and nothing finishes in step with
  // the game: run without a device so tests see the same model as headless.
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver && std::strcmp(driver, "dummy") == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  // 44100 Hz stereo with buffers of 1024 sample frames, about 23 ms each.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    message = std::string("AudioService: the audio device did not open (") + Mix_GetError() +
              "); sounds are only recorded";
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  return true;
}

std::string AudioService::ClipPath(std::string_view id) const {
  // The order matters: the .wav wins when both files exist.
  for (const char* ext : {".wav", ".ogg"}) {
    std::string path = _soundsDir + "/" + std::string(id) + ext;
    if (AssetFileExists(path)) return path;
  }
  return {};
}

// Each id is looked up once and, with a device, decoded once; a miss is logged once.
const AudioService::Clip* AudioService::FindClip(std::string_view id) {
  auto it = _clips.find(id);
  if (it == _clips.end()) {
    // The entry is stored before the checks, so a bad or missing id stays in the map with found
    // false, and later calls return null without another file search or warning. Map entries do
    // not move, so returned Clip pointers outlast later insertions.
    Clip& clip = _clips[std::string(id)];
    if (!DataFolder::IsSafeName(id)) {
      LogWarning("sound not found: " + std::string(id) + " (not a clip name)");
      return nullptr;
    }
    clip.path = ClipPath(id);
    if (clip.path.empty()) {
      LogWarning("sound not found: " + std::string(id));
      return nullptr;
    }
    clip.found = true;
    it = _clips.find(id);
  }
  Clip& clip = it->second;
  // A clip first looked up without a device is decoded here at its next use. A failed decode
  // clears found, so it is not tried again.
  if (clip.found && _device && !clip.chunk) {
    clip.chunk = Mix_LoadWAV(clip.path.c_str());
    if (!clip.chunk) {
      LogWarning("sound could not be read: " + clip.path + " (" + Mix_GetError() + ")");
      clip.found = false;
    }
  }
  return clip.found ? &clip : nullptr;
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
  // While opening, _device is still false, so the Start below plays nothing and the queued id
  // sounds later. The history line is written now and not repeated then.
  if (_opening) _waitingEffects.emplace_back(id);
  Start(*clip, 0);
  _history.push_back(Joined("effect", id));
}

void AudioService::PlayMusic(std::string_view id, bool loop) {
  if (!_musicOn) return;
  const Clip* clip = FindClip(id);
  if (!clip) return;
  Prune();
  int channel = Start(*clip, loop ? -1 : 0);
  // Without a device, -1 is normal and the instance is still tracked. With one it means no channel
  // was free, and neither instance nor history line is kept.
  if (_device && channel < 0) return;
  _music.push_back({std::string(id), channel, clip->chunk, false, loop ? -1 : 0});
  _history.push_back(Joined("music", id));
}

void AudioService::StopMusic(std::string_view id) {
  for (auto& m : _music)
    if (m.id == id && m.channel >= 0 && IsLive(m)) Mix_HaltChannel(m.channel);
  // Also removes instances waiting for the device, so music stopped during the opening never
  // starts.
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
    // Set without a channel too: StartWaitingSounds reads it to pause the music it starts.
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
