/*
 * Plays the part of an ad mediation SDK on the desktop, with interstitial, rewarded and banner ads
 * drawn as test creatives in the current scene. Load outcomes come from _simulator, and delayed
 * work goes through _host.Post under an owner pointer, so that cancelling the owner drops what is
 * still waiting. A full-screen unit goes from Idle through Loading to Ready and back to Idle when
 * shown, and _showing holds the single ad on screen. Banners run their own cycle of load, draw and
 * retry. Initialize must finish before loads are accepted; banners created earlier start loading
 * at that moment.
 */
#include "engine/sdk/DesktopAdMediation.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/IdShapes.h"
#include "engine/sdk/TestCreative.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

const char* kNetwork = "MAX mediation · desktop stand-in";

// Besides the log lines, this word is the format name given to _simulator.Plan, next to "banner"
// for banners.
std::string Format(bool rewarded) { return rewarded ? "rewarded" : "interstitial"; }

// Used for the first drawing and for each later tick, so the label reads the same way throughout.
std::string CountdownText(int seconds) { return "報酬まで " + std::to_string(seconds); }

// Only warns; callers carry on with the id as given.
void CheckUnitId(const std::string& unitId) {
  if (!IdShapes::IsMediationUnitId(unitId))
    LogWarning("sdk/mediation: unit id '" + unitId + "' is not 16 lower-case hexadecimal digits");
}

}  // namespace

DesktopAdMediation::DesktopAdMediation(SdkHost host, const AdSimulationSettings& settings, uint32_t seed)
    : _host(std::move(host)), _settings(settings), _simulator(seed) {}

// Waiting callbacks capture this, units or banners by address, so they are cancelled under every
// owner used for posting before those objects go away: the service itself, the full-screen units,
// the banners and the ad on screen.
DesktopAdMediation::~DesktopAdMediation() {
  _host.CancelOwner(this);
  for (auto* units : {&_interstitials, &_rewardedUnits})
    for (auto& [id, unit] : *units) _host.CancelOwner(unit.get());
  for (auto& [id, banner] : _banners) _host.CancelOwner(banner.get());
  if (_showing) _host.CancelOwner(_showing.get());
}

// Takes effect once. A second call, even while the first is still waiting, is dropped together
// with its onInitialized. A malformed key is logged but does not stop initialisation.
void DesktopAdMediation::Initialize(const std::string& sdkKey, std::function<void()> onInitialized) {
  if (_initialized || _initializing) {
    Log("sdk/mediation: Initialize called again; ignored");
    return;
  }
  if (!IdShapes::IsMediationSdkKey(sdkKey))
    LogWarning("sdk/mediation: the SDK key is not 86 letters, digits and '-' (check AdvertisementData.json)");
  _sdkKey = sdkKey;
  _initializing = true;
  _host.Post(this, _settings.mediationInitLatency, [this, onInitialized = std::move(onInitialized)] {
    // The flags change before anything else runs, so onInitialized can call Load and have it
    // accepted.
    _initializing = false;
    _initialized = true;
    Log("sdk/mediation: initialised");
    // CreateBanner does not load before initialisation, so the banners waiting since then get
    // their first load here.
    for (auto& [id, banner] : _banners) LoadBanner(*banner);
    if (onInitialized) onInitialized();
  });
}

// Creates the unit on first use. Units live behind unique_ptr, so their addresses hold when the
// map grows; Load relies on this when it posts with the unit as owner and captures it by
// reference.
DesktopAdMediation::FullscreenUnit& DesktopAdMediation::Unit(bool rewarded, const std::string& unitId) {
  auto& units = rewarded ? _rewardedUnits : _interstitials;
  auto& slot = units[unitId];
  if (!slot) {
    slot = std::make_unique<FullscreenUnit>();
    slot->unitId = unitId;
    slot->rewarded = rewarded;
  }
  return *slot;
}

// Looks up without creating, so asking about an unknown id does not leave an entry behind.
const DesktopAdMediation::FullscreenUnit* DesktopAdMediation::FindUnit(bool rewarded,
                                                                       const std::string& unitId) const {
  auto& units = rewarded ? _rewardedUnits : _interstitials;
  auto it = units.find(unitId);
  return it == units.end() ? nullptr : it->second.get();
}

// A load ends in a loaded or loadFailed event, except when the unit is already loading or loaded:
// then the call is only logged and raises no event of its own.
void DesktopAdMediation::Load(bool rewarded, const std::string& unitId) {
  CheckUnitId(unitId);
  FullscreenUnit& unit = Unit(rewarded, unitId);
  if (!_initialized) {
    Log("sdk/mediation: " + Format(rewarded) + " " + unitId + " asked to load before initialisation");
    // Posted with no delay rather than called here, so the handler does not run inside the
    // caller's Load.
    _host.Post(this, 0, [this, rewarded, unitId] {
      if (auto& fn = Events(rewarded).loadFailed) fn(unitId, AdError::kNotInitialized);
    });
    return;
  }
  if (unit.state != LoadState::Idle) {
    Log("sdk/mediation: " + Format(rewarded) + " " + unitId +
        (unit.state == LoadState::Loading ? " is already loading" : " is already loaded"));
    return;
  }
  // Set before the wait begins, so a second Load during the delay is turned away above.
  unit.state = LoadState::Loading;
  // The outcome is settled now, including whether the host is online; losing the connection during
  // the delay does not change it.
  LoadPlan plan = _simulator.Plan(rewarded ? _settings.rewarded : _settings.interstitial, Format(rewarded),
                                  _host.IsOnline());
  _host.Post(&unit, plan.delay, [this, &unit, result = plan.result] {
    const std::string id = unit.unitId;
    if (result.filled) {
      // The state changes before the event, so a loaded handler can call Show at once. In the
      // failure branch, Idle is likewise set first, so a loadFailed handler can call Load again.
      unit.state = LoadState::Ready;
      ++unit.served;
      if (auto& fn = Events(unit.rewarded).loaded) fn(id);
    } else {
      unit.state = LoadState::Idle;
      Log("sdk/mediation: " + Format(unit.rewarded) + " " + id + " failed to load: " + result.message + " (" +
          std::to_string(result.errorCode) + ")");
      if (auto& fn = Events(unit.rewarded).loadFailed) fn(id, result.errorCode);
    }
  });
}

// False for an unknown id, and false again as soon as Show has taken the ad.
bool DesktopAdMediation::IsReady(bool rewarded, const std::string& unitId) const {
  const FullscreenUnit* unit = FindUnit(rewarded, unitId);
  return unit && unit->state == LoadState::Ready;
}

void DesktopAdMediation::Show(bool rewarded, const std::string& unitId) {
  int error = 0;
  // FindUnit is const and so returns a pointer to const; the unit itself belongs to this non-const
  // object, so changing it through the cast is allowed.
  FullscreenUnit* unit = const_cast<FullscreenUnit*>(FindUnit(rewarded, unitId));
  // An ad on screen is reported ahead of a missing load, so showing an unloaded unit during
  // another ad gives kAlreadyShowing, not kNotReady.
  if (_showing) error = AdError::kAlreadyShowing;
  else if (!unit || unit->state != LoadState::Ready) error = AdError::kNotReady;
  if (error) {
    Log("sdk/mediation: cannot show " + Format(rewarded) + " " + unitId +
        (error == AdError::kAlreadyShowing ? ": another ad is on screen" : ": no ad is loaded"));
    _host.Post(this, 0, [this, rewarded, unitId, error] {
      if (auto& fn = Events(rewarded).displayFailed) fn(unitId, error);
    });
    return;
  }
  // Showing uses the ad up. The unit is free to load its next one while this one is still on
  // screen.
  unit->state = LoadState::Idle;
  _showing = std::make_unique<Showing>();
  _showing->unit = unit;
  _showing->countdown = rewarded ? _settings.rewardedCountdownSeconds : 0;
  DrawFullscreen();
  _host.Post(this, 0, [this, rewarded, unitId] {
    if (auto& fn = Events(rewarded).displayed) fn(unitId);
  });
  if (!rewarded) return;
  // The ticks belong to _showing, not to the service, so Close can cancel them alone. With a
  // setting of 5 the first tick comes after 1 second and the reward after 5. With 0 the single
  // tick is still posted, which keeps the reward event out of the Show call.
  if (_showing->countdown > 0) _host.Post(_showing.get(), 1, [this] { CountDown(); });
  else _host.Post(_showing.get(), 0, [this] { CountDown(); });
}

void DesktopAdMediation::DrawFullscreen() {
  Scene* scene = _host.CurrentScene();
  if (!scene || !_showing) return;
  const FullscreenUnit& unit = *_showing->unit;
  const char* name = unit.rewarded ? kRewardedName : kInterstitialName;
  // Clears an earlier drawing of the same ad first, so drawing again does not stack two copies.
  TestCreative::Remove(scene, name);
  std::string title = unit.rewarded ? "TEST AD — rewarded video" : "TEST AD — interstitial";
  GameObject* root = TestCreative::BuildFullScreen(*scene, name, title,
                                                   {kNetwork, "unit " + unit.unitId, "ad #" + std::to_string(unit.served)},
                                                   [this] { Click(); }, [this] { Close(); });
  if (!root || !unit.rewarded) return;
  GameObject* card = root->Find("card");
  // CountDown finds this label by the path card/txt_countdown, so its name and parent must stay in
  // step with that lookup. The number comes from _showing, so a redraw continues the count and
  // does not restart it.
  Text* countdown = TestCreative::AddText(*card, "txt_countdown", CountdownText(_showing->countdown), 44,
                                          TestCreative::kTag);
  countdown->gameObject().rect().SetSizeDelta({600, 64});
  countdown->gameObject().rect().SetAnchoredPosition({0, -40});
}

// One tick of the rewarded countdown. Starting from 2, the first tick shows 1 and posts another;
// the second reaches 0, grants the reward and posts nothing more, so the reward event is raised
// once per showing.
void DesktopAdMediation::CountDown() {
  if (!_showing) return;
  // The guard keeps a countdown that starts at 0 from going negative, so its first tick grants the
  // reward.
  if (_showing->countdown > 0) --_showing->countdown;
  std::string text = CountdownText(_showing->countdown);
  if (_showing->countdown == 0) {
    _showing->rewardGranted = true;
    text = "報酬を獲得しました";
  } else {
    _host.Post(_showing.get(), 1, [this] { CountDown(); });
  }
  // The label is optional: if it is not found, the count and the reward go on without it.
  if (GameObject* root = TestCreative::Find(_host.CurrentScene(), kRewardedName))
    if (GameObject* label = root->Find("card/txt_countdown")) label->GetComponent<Text>()->SetText(text);
  if (!_showing->rewardGranted) return;
  std::string unitId = _showing->unit->unitId;
  Log("sdk/mediation: rewarded " + unitId + " watched to the end; reward granted");
  // Last on purpose: the handler may close the ad, which destroys _showing, and nothing after this
  // line uses it.
  if (auto& fn = _rewardedEvents.rewardReceived) fn(unitId, AdReward{});
}

// Gives -1 when nothing or an interstitial is showing. After the reward is granted it stays at 0
// until the ad is closed.
int DesktopAdMediation::rewardCountdown() const {
  return _showing && _showing->unit->rewarded ? _showing->countdown : -1;
}

void DesktopAdMediation::Click() {
  if (!_showing) return;
  bool rewarded = _showing->unit->rewarded;
  std::string unitId = _showing->unit->unitId;
  // Owned by the service rather than by _showing, so a click followed at once by Close is still
  // reported. The ad stays open after a click.
  _host.Post(this, 0, [this, rewarded, unitId] {
    if (auto& fn = Events(rewarded).clicked) fn(unitId);
  });
}

// Ends the showing whether or not the reward was reached; hidden is raised in both cases, and only
// a rewarded ad closed early is logged.
void DesktopAdMediation::Close() {
  if (!_showing) return;
  bool rewarded = _showing->unit->rewarded;
  std::string unitId = _showing->unit->unitId;
  if (rewarded && !_showing->rewardGranted) Log("sdk/mediation: rewarded " + unitId + " closed early; no reward");
  // Comes before the reset, because a tick still waiting would be tied to an owner that no longer
  // exists. This is also what stops a reward from arriving after an early close.
  _host.CancelOwner(_showing.get());
  // Cleared before hidden is posted, so the handler can show another ad without getting
  // kAlreadyShowing.
  _showing.reset();
  TestCreative::Remove(_host.CurrentScene(), rewarded ? kRewardedName : kInterstitialName);
  _host.Post(this, 0, [this, rewarded, unitId] {
    if (auto& fn = Events(rewarded).hidden) fn(unitId);
  });
}

// --- banner ---------------------------------------------------------------

DesktopAdMediation::Banner* DesktopAdMediation::FindBanner(const std::string& unitId, const char* call) {
  // Finds only banners made by CreateBanner. For an unknown id it logs the name of the calling
  // method and returns null, and the callers then do nothing.
  auto it = _banners.find(unitId);
  if (it != _banners.end()) return it->second.get();
  LogWarning(std::string("sdk/mediation: ") + call + " for banner " + unitId + ", which was never created");
  return nullptr;
}

void DesktopAdMediation::CreateBanner(const std::string& unitId, AdViewPosition position) {
  CheckUnitId(unitId);
  auto& slot = _banners[unitId];
  // Creating the same id again moves the banner and keeps its loaded ad, background and timers; no
  // new load starts.
  if (slot) {
    Log("sdk/mediation: banner " + unitId + " exists already; moved");
    slot->position = position;
    DrawBanner(*slot);
    return;
  }
  slot = std::make_unique<Banner>();
  slot->unitId = unitId;
  slot->position = position;
  if (_initialized) LoadBanner(*slot);
}

// Allows one load at a time per banner; a call during a load is ignored. A fill schedules the next
// load only when a refresh interval is set, a failure after the retry interval, so a failing
// banner keeps trying without the game's help.
void DesktopAdMediation::LoadBanner(Banner& banner) {
  if (banner.loading) return;
  banner.loading = true;
  LoadPlan plan = _simulator.Plan(_settings.banner, "banner", _host.IsOnline());
  _host.Post(&banner, plan.delay, [this, &banner, result = plan.result] {
    banner.loading = false;
    // Copied because a handler may call DestroyBanner, which frees the banner. For the same reason
    // the event comes last, after the next load is scheduled, so that destroying the banner
    // cancels that load too.
    std::string id = banner.unitId;
    if (result.filled) {
      banner.loaded = true;
      ++banner.served;
      DrawBanner(banner);
      if (_settings.bannerRefreshSeconds > 0) RetryBanner(id, _settings.bannerRefreshSeconds);
      if (auto& fn = _bannerEvents.loaded) fn(id);
    } else {
      Log("sdk/mediation: banner " + id + " failed to load: " + result.message + "; trying again in " +
          std::to_string(int(_settings.bannerRetrySeconds)) + " s");
      // loaded is left as it was, so when a refresh fails the previous ad stays on screen.
      RetryBanner(id, _settings.bannerRetrySeconds);
      if (auto& fn = _bannerEvents.loadFailed) fn(id, result.errorCode);
    }
  });
}

void DesktopAdMediation::RetryBanner(const std::string& unitId, float delay) {
  auto it = _banners.find(unitId);
  if (it == _banners.end()) return;
  Banner* banner = it->second.get();
  // The raw pointer holds because DestroyBanner and the destructor cancel the banner's callbacks
  // before it is freed.
  _host.Post(banner, delay, [this, banner] { LoadBanner(*banner); });
}

void DesktopAdMediation::SetBannerBackgroundColor(const std::string& unitId, Color color) {
  if (Banner* banner = FindBanner(unitId, "SetBannerBackgroundColor")) {
    banner->background = color;
    DrawBanner(*banner);
  }
}

void DesktopAdMediation::ShowBanner(const std::string& unitId) {
  if (Banner* banner = FindBanner(unitId, "ShowBanner")) {
    // Records the wish even if no ad has arrived yet; the load callback calls DrawBanner, which
    // makes the banner appear once it fills.
    banner->wanted = true;
    DrawBanner(*banner);
  }
}

void DesktopAdMediation::HideBanner(const std::string& unitId) {
  if (Banner* banner = FindBanner(unitId, "HideBanner")) {
    // Only the drawing goes. The loaded ad and the refresh cycle remain, so ShowBanner can bring
    // it back without a new load.
    banner->wanted = false;
    DrawBanner(*banner);
  }
}

void DesktopAdMediation::DestroyBanner(const std::string& unitId) {
  auto it = _banners.find(unitId);
  if (it == _banners.end()) return;
  // Cancelled while the banner still exists, since its load and retry callbacks hold its address.
  // An unknown id is ignored without a warning, unlike in the other banner calls.
  _host.CancelOwner(it->second.get());
  TestCreative::Remove(_host.CurrentScene(), "AdBanner_" + unitId);
  _banners.erase(it);
}

bool DesktopAdMediation::IsBannerOnScreen(const std::string& unitId) const {
  auto it = _banners.find(unitId);
  // Answers from the banner's own flags and does not look at the scene.
  return it != _banners.end() && it->second->wanted && it->second->loaded;
}

// Rebuilds the strip from the banner's state, so callers change a field and then call this.
// Removing the old strip comes before the test of wanted and loaded, which is how hiding works.
void DesktopAdMediation::DrawBanner(const Banner& banner) {
  Scene* scene = _host.CurrentScene();
  if (!scene) return;
  std::string name = "AdBanner_" + banner.unitId;
  TestCreative::Remove(scene, name);
  if (!banner.wanted || !banner.loaded) return;
  GameObject* system = TestCreative::SystemLayer(*scene);
  if (!system) return;
  // Points to canvas units: 320 x 50 points at the default 2 units per point give 640 x 100.
  Vec2 size{AdSize::Banner().width * _settings.unitsPerPoint, AdSize::Banner().height * _settings.unitsPerPoint};
  GameObject* strip = system->AddChild(name);
  // BottomCenter and Custom both come out as 0, the bottom edge. The pivot below uses the same
  // value, so at the top the strip's upper edge meets the parent's upper edge and the strip hangs
  // inside it.
  float anchorY = banner.position == AdViewPosition::TopCenter ? 1.0f
                  : banner.position == AdViewPosition::Center  ? 0.5f
                                                               : 0.0f;
  strip->rect().SetAnchors({0, anchorY}, {1, anchorY});
  strip->rect().SetPivot({0.5f, anchorY});
  strip->rect().SetAnchoredPosition({0, 0});
  // The anchors span the full width, so a width of 0 here means as wide as the parent; vertically
  // they coincide, so size.y is the actual height.
  strip->rect().SetSizeDelta({0, size.y});
  auto* background = strip->AddComponent<Image>();
  background->SetColor(banner.background);
  // The click handler stays with the drawn view, so it holds its own copy of the id and not a
  // reference to the banner.
  std::string id = banner.unitId;
  GameObject* view = TestCreative::BuildView(*strip, "creative", size, "TEST AD — banner",
                                             {"MAX", id, "#" + std::to_string(banner.served)}, [this, id] {
                                               if (auto& fn = _bannerEvents.clicked) fn(id);
                                             });
  TestCreative::Place(*view, AdViewPosition::Center);
  // A refresh can redraw the strip while a full-screen ad is open, so the new strip has to be put
  // beneath it each time.
  TestCreative::KeepBelowFullScreen(*strip);
}

// --- debugger -------------------------------------------------------------

void DesktopAdMediation::ShowMediationDebugger() {
  Scene* scene = _host.CurrentScene();
  if (!scene) return;
  auto state = [](LoadState s) { return s == LoadState::Ready ? "ready" : s == LoadState::Loading ? "loading" : "idle"; };
  // A snapshot taken on opening; later changes show only when the debugger is opened again. The
  // SDK key is reported by its shape, not its text.
  std::vector<std::string> lines = {
      std::string("SDK key: ") + (IdShapes::IsMediationSdkKey(_sdkKey) ? "well formed" : "WRONG SHAPE"),
      std::string("initialised: ") + (_initialized ? "yes" : _initializing ? "in progress" : "no"),
      "platform: " + _settings.platform};
  for (auto& [id, unit] : _interstitials) lines.push_back("interstitial " + id + ": " + state(unit->state));
  for (auto& [id, unit] : _rewardedUnits) lines.push_back("rewarded " + id + ": " + state(unit->state));
  for (auto& [id, banner] : _banners)
    lines.push_back("banner " + id + ": " + (banner->loaded ? "loaded" : "not loaded") +
                    (banner->wanted ? ", shown" : ", hidden"));
  TestCreative::Remove(scene, kDebuggerName);
  // The empty argument stands where the click handler goes. Closing removes only the debugger's
  // own drawing and leaves _showing untouched.
  TestCreative::BuildFullScreen(*scene, kDebuggerName, "Mediation debugger (TEST)", lines, {},
                                [this] { TestCreative::Remove(_host.CurrentScene(), kDebuggerName); });
}

}  // namespace eng
