// engine/audio: the sound service. Clips are played by id: "btn_click" is the file
// btn_click.wav (or btn_click.ogg) in the sounds folder given at construction.
// Effects fire and forget; music is tracked per instance so it can be stopped by id.
// Music and effects are switched on and off separately; a switched-off kind simply
// does not start. Without an audio device (headless, SDL_AUDIODRIVER=dummy, no sound
// card) every call still works and lands in History(), which is also kept with a
// device, so tests and scripts can see what played.
// The device is opened on a worker thread (probing for a sound card that is not
// there can take 100 ms): until it is open the service runs as without one, and
// the music and effects asked for meanwhile start when it opens.
// Nothing here knows the game: it never names a clip, and it keeps no save record
// (the game stores the two switches itself). Main thread only (but the opening).
#pragma once
#include <atomic>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace eng {

class AudioService {
 public:
  // headless: never opens a device. Otherwise StartOpening opens one; when that
  // fails (or the driver is SDL's dummy one) the service runs without one.
  AudioService(std::string soundsDir, bool headless);
  ~AudioService();
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  // Starts opening the device on a worker (once; never headless). SDL video is
  // started before, so the two never start side by side.
  void StartOpening();
  // Takes the device once the worker is done with it, never waiting, and starts
  // what was asked for meanwhile. Called every frame.
  void Update();
  // Waits for the opening (starting it when it has not been), then as Update.
  void FinishOpening();
  bool IsOpening() const { return _opening; }
  bool HasDevice() const { return _device; }

  void PlayEffect(std::string_view id);
  // Starts another instance of the music clip (an instance already playing goes on).
  void PlayMusic(std::string_view id, bool loop = true);
  // Stops every playing and looping instance of the music clip.
  void StopMusic(std::string_view id);
  // An instance of the clip has started and has not been stopped, finished or paused.
  // Without a device a clip that does not loop counts as playing until it is stopped.
  bool IsMusicPlaying(std::string_view id) const;

  // Pauses and resumes every instance of one music clip (the ad covers the game).
  void PauseMusic(std::string_view id);
  void ResumeMusic(std::string_view id);
  // Pauses and resumes every sound at once (full-screen ads).
  void PauseAll();
  void ResumeAll();
  bool IsPausedAll() const { return _pausedAll; }

  void SetMusicOn(bool on) { _musicOn = on; }
  void SetEffectsOn(bool on) { _effectsOn = on; }
  bool IsMusicOn() const { return _musicOn; }
  bool IsEffectsOn() const { return _effectsOn; }

  // What was asked and done, in order: "effect:ID", "music:ID", "stop:ID",
  // "pause:ID", "resume:ID", "pause-all", "resume-all". Switched-off and missing
  // clips do not appear.
  const std::vector<std::string>& History() const { return _history; }
  void ClearHistory() { _history.clear(); }

 private:
  struct Clip {
    bool found = false;
    std::string path;
    Mix_Chunk* chunk = nullptr;  // with a device only, decoded at its first use
  };
  struct MusicInstance {
    std::string id;
    int channel = -1;  // -1 without a device
    Mix_Chunk* chunk = nullptr;
    bool paused = false;
    int loops = 0;  // as Mix_PlayChannel takes them
  };

  // Runs on the worker: touches nothing of the service but what it returns.
  static bool OpenDevice(std::string& message);
  void TakeDevice();
  void StartWaitingSounds(const std::vector<std::string>& effects);
  const Clip* FindClip(std::string_view id);
  std::string ClipPath(std::string_view id) const;
  int Start(const Clip& clip, int loops);
  bool IsLive(const MusicInstance& m) const;
  void Prune();

  std::string _soundsDir;
  bool _headless = false;
  bool _device = false;
  bool _opening = false;  // the worker was started and its result not yet taken
  bool _openingStarted = false;
  std::thread _opener;
  std::atomic<bool> _openerDone{false};
  bool _openedOk = false;        // written by the worker before _openerDone
  std::string _openMessage;      // the same: logged when the device is taken
  std::vector<std::string> _waitingEffects;  // asked for while the device opens
  bool _musicOn = true;
  bool _effectsOn = true;
  bool _pausedAll = false;
  std::map<std::string, Clip, std::less<>> _clips;
  std::vector<MusicInstance> _music;
  std::vector<std::string> _history;
};

}  // namespace eng
