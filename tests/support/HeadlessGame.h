// The running game a flow test drives: a headless eng::Harness on the shipped
// scene (or a variant folder of it) with a data folder of its own, the content
// document read from a test address, the game's components registered, and the
// waits and looks every flow test needs. Each test folder's game adds its own
// set-up (asset variants, probes, ad services) and helpers on top of this.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/testing/Harness.h"

class GameManager;
struct Status;

namespace eng {
class FakeTransport;
class GameObject;
}  // namespace eng

class HeadlessGame {
 public:
  // For tapSeconds: a tap lets one frame pass.
  static constexpr float kOneFrame = -1;

  virtual ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  eng::Harness& h() { return *_harness; }
  const eng::Harness& h() const { return *_harness; }
  bool loaded() const { return _loaded; }
  const std::string& dataDir() const { return _dataDir; }
  GameManager& gm();
  // The platform record of the running document.
  Status& platform();
  // The current layer and the one before it; "" before the layer manager wakes.
  std::string Layer();
  std::string Previous();
  bool DialogShown(const std::string& name);

  // Objects by their path below the game's root path.
  eng::GameObject* Find(const std::string& path);
  bool Active(const std::string& path);
  // The text of the Text there (a failure when there is none).
  std::string TextAt(const std::string& path);
  // Taps through the input path (a failure when the control is missing or
  // hidden) and lets `seconds` pass, or the game's own wait.
  bool Tap(const std::string& path, float seconds);
  bool Tap(const std::string& path) { return Tap(path, _tapSeconds); }
  // Taps the close control of the full-screen ad showing.
  bool CloseFullscreenAd();
  // The save file on disk.
  std::string SaveFile();

 protected:
  // `rootPath` comes before every path given to Find, Active, TextAt and Tap
  // ("Canvas/"); a tap lets `tapSeconds` pass.
  HeadlessGame(std::string rootPath, float tapSeconds);

  // The data folder: `dir`, or a fresh one named <freshPrefix>... when `dir` is
  // empty, removed at the end.
  void UseDataDir(const std::string& dir, const std::string& freshPrefix);
  // Removed with everything in it once the game has stopped.
  void RemoveAtEnd(const std::string& folder);
  // The app's settings for the assets in `assetsDir` and the game's data folder.
  eng::AppConfig Config(const std::string& assetsDir, uint32_t seed) const;
  // Points the content document at `contentUrl` ("" = the shipped address),
  // starts the headless app and registers the game's components.
  void Launch(const std::string& contentUrl, eng::AppConfig config);
  // The address of a file under tests/fixtures.
  static std::string FixtureUrl(const std::string& name);
  // HTTP answered by a scripted host in virtual time from now on.
  eng::FakeTransport& UseScriptedHost();
  // The ad, trap and tracking managers, for scenes that include them.
  void RegisterAdAndTrackingComponents();
  eng::ComponentRegistry& registry() { return _registry; }
  bool LoadScene(const std::string& scene = "scenes/case.json");

  // Waits of virtual time; false when the wait runs out.
  bool WaitForGame(float seconds);  // the game controller has read the document
  bool WaitForLayer(const std::string& layer, float seconds);
  bool WaitForDialog(const std::string& dialog, float seconds);

  // Puts the selection on case `stage`, section `section`, as the lists do.
  void Select(int stage, int section);
  void SetLayer(const std::string& layer);
  // The events written to events.jsonl so far: the names (of one service, or
  // of all when `service` is empty), or "service:name".
  std::vector<std::string> EventNames(const std::string& service = "");
  std::vector<std::string> EventKeys();

  bool _loaded = false;

 private:
  std::string _rootPath;
  float _tapSeconds;
  std::string _dataDir;
  std::vector<std::string> _removeAtEnd;
  eng::ComponentRegistry _registry;
  std::unique_ptr<eng::Harness> _harness;
};
