/*
 * Keeps a table of ad views by id and turns simulated load results into creatives and event
 * callbacks. Configure only records a view; InitView must follow before Load will do anything, and
 * it starts the first load itself. State changes that affect the picture go through Draw, which
 * reads the shown and loaded flags and either builds or removes the creative. Pending loads are
 * posted with the view as owner and hold a raw pointer to it, so they are cancelled before a view
 * is freed.
 */
#include "engine/sdk/DesktopAdgAds.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/TestCreative.h"
#include "engine/ui/Canvas.h"

namespace eng {
namespace {

std::string Id(AdViewId id) { return std::to_string(id); }

bool KnownAlignment(const std::string& h, const std::string& v) {
  return (h == "LEFT" || h == "CENTER" || h == "RIGHT") && (v == "TOP" || v == "CENTER" || v == "BOTTOM");
}

// Trims the six decimals of std::to_string: 12.5 gives "12.500000" and then "12.5"; 10 gives
// "10.000000", then "10." and finally "10". The zeros before the point survive because the search
// stops at the point.
std::string Number(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

// The settings are kept by reference, so they must outlive this object.
DesktopAdgAds::DesktopAdgAds(SdkHost host, const AdSimulationSettings& settings, uint32_t seed)
    : _host(std::move(host)), _settings(settings), _simulator(seed) {}

// Load callbacks capture this and a raw View pointer, so each view's pending work has to go before
// the map frees the views.
DesktopAdgAds::~DesktopAdgAds() {
  _host.CancelOwner(this);
  for (auto& [id, view] : _views) _host.CancelOwner(view.get());
}

// Sizes are in points, not canvas units; Draw scales them. Every type other than SP and LARGE, an
// empty one included, gets the medium rectangle.
AdSize DesktopAdgAds::SizeOf(const std::string& adType) {
  if (adType == "SP") return {320, 50};
  if (adType == "LARGE") return {320, 100};
  return AdSize::MediumRectangle();
}

Vec2 DesktopAdgAds::CanvasCentre(const AdgViewConfig& c, Vec2 s, Vec2 canvas, float k) {
  const AdgMargin& m = c.margin;
  Vec2 p;
  // With a canvas 750 wide, a view 640 wide, a left margin of 10 and k = 2, LEFT gives -375 + 320
  // + 20 = -35. When centred, opposite margins work against each other: left 10 and right 0 shift
  // the centre by 10 * 2 / 2 = 10.
  if (c.horizontal == "LEFT") p.x = -canvas.x / 2 + s.x / 2 + m.left * k;
  else if (c.horizontal == "RIGHT") p.x = canvas.x / 2 - s.x / 2 - m.right * k;
  else p.x = (m.left - m.right) * k / 2;
  if (c.vertical == "BOTTOM") p.y = -canvas.y / 2 + s.y / 2 + m.bottom * k;
  else if (c.vertical == "TOP") p.y = canvas.y / 2 - s.y / 2 - m.top * k;
  else p.y = (m.bottom - m.top) * k / 2;
  return p;
}

// The pointer stays valid until Destroy, since the map owns each view through a unique_ptr and
// adding other views does not move it.
DesktopAdgAds::View* DesktopAdgAds::Find(AdViewId id, const char* call) {
  auto it = _views.find(id);
  if (it != _views.end()) return it->second.get();
  LogWarning(std::string("sdk/adg: ") + call + " on view " + Id(id) + ", which does not exist");
  return nullptr;
}

std::string DesktopAdgAds::LocationId(const View& view) const {
  return _settings.platform == "IOS" ? view.config.iosLocationId : view.config.androidLocationId;
}

// Bad alignment or a missing location id only warns; the view is still created and gets an id. Ids
// count up from 1 and are not reused after Destroy.
AdViewId DesktopAdgAds::Configure(AdgViewConfig config, AdgEvents events) {
  if (!KnownAlignment(config.horizontal, config.vertical))
    LogWarning("sdk/adg: alignment '" + config.horizontal + "', '" + config.vertical +
               "' is not LEFT/CENTER/RIGHT and TOP/CENTER/BOTTOM; unknown parts are centred");
  auto view = std::make_unique<View>();
  view->id = _nextId++;
  view->config = std::move(config);
  view->events = std::move(events);
  if (LocationId(*view).empty())
    LogWarning("sdk/adg: view " + Id(view->id) + " has no " + _settings.platform + " location id; it will not fill");
  // Copied first because the move on the next line leaves view null.
  AdViewId id = view->id;
  _views.emplace(id, std::move(view));
  return id;
}

// Also serves as a restart: it drops a load under way and the current ad, and takes visibility
// from the config again. The initialised flag must be set before Load, which otherwise ignores the
// call. The failure count carries over.
void DesktopAdgAds::InitView(AdViewId id) {
  View* view = Find(id, "InitView");
  if (!view) return;
  _host.CancelOwner(view);
  view->initialised = true;
  view->loaded = false;
  view->paused = false;
  view->shown = !view->config.hidden;
  Draw(*view);
  Load(id);
}

void DesktopAdgAds::Load(AdViewId id) {
  View* view = Find(id, "Load");
  if (!view) return;
  if (!view->initialised) {
    Log("sdk/adg: Load on view " + Id(id) + " before InitView; ignored");
    return;
  }
  _host.CancelOwner(view);
  // Connectivity is sampled when the load is requested, so going offline during the delay does not
  // change the result.
  bool online = _host.IsOnline();
  LoadPlan plan = _simulator.Plan(_settings.adgRectangle, "rectangle", online);
  // Replaces only the result; the planned delay still applies, so the failure arrives as late as
  // any other.
  if (LocationId(*view).empty()) plan.result = {false, _settings.adgRectangle.failCode, "No location id"};
  _host.Post(view, plan.delay, [this, view, online, result = plan.result] {
    AdgEvents events = view->events;  // a handler may destroy the view
    if (result.filled) {
      view->failuresInARow = 0;
      view->loaded = true;
      ++view->served;
      Draw(*view);
      if (events.receiveAd) events.receiveAd("ReceiveAd");
    } else if (!online) {
      // Being offline does not count towards the error limit. A failed load of any kind leaves an
      // earlier ad loaded and on screen.
      if (events.needConnection) events.needConnection("NeedConnection");
    } else if (++view->failuresInARow >= _settings.adgErrorLimit) {
      view->failuresInARow = 0;
      if (events.exceedErrorLimit) events.exceedErrorLimit("ExceedErrorLimit");
    } else {
      if (events.failedToReceiveAd) events.failedToReceiveAd("FailedToReceiveAd: " + result.message);
    }
  });
}

void DesktopAdgAds::Show(AdViewId id) {
  if (View* view = Find(id, "Show")) {
    view->shown = true;
    Draw(*view);
  }
}

void DesktopAdgAds::Hide(AdViewId id) {
  if (View* view = Find(id, "Hide")) {
    view->shown = false;
    Draw(*view);
  }
}

void DesktopAdgAds::Pause(AdViewId id) {
  if (View* view = Find(id, "Pause")) view->paused = true;
}

void DesktopAdgAds::Resume(AdViewId id) {
  if (View* view = Find(id, "Resume")) view->paused = false;
}

// Unknown words are stored as given and CanvasCentre treats them as centred. A visible view moves
// at once, without a new load.
void DesktopAdgAds::SetPosition(AdViewId id, const std::string& horizontal, const std::string& vertical) {
  View* view = Find(id, "SetPosition");
  if (!view) return;
  if (!KnownAlignment(horizontal, vertical))
    LogWarning("sdk/adg: SetPosition('" + horizontal + "', '" + vertical + "'): unknown parts are centred");
  view->config.horizontal = horizontal;
  view->config.vertical = vertical;
  Draw(*view);
}

void DesktopAdgAds::SetEasyPositioning(AdViewId id, bool on) {
  if (View* view = Find(id, "SetEasyPositioning")) view->easyPositioning = on;
}

// An unknown id returns without a warning, unlike the calls that use Find. The pending load must
// be cancelled before the erase frees the view it points to.
void DesktopAdgAds::Destroy(AdViewId id) {
  auto it = _views.find(id);
  if (it == _views.end()) return;
  _host.CancelOwner(it->second.get());
  TestCreative::Remove(_host.CurrentScene(), ObjectName(id));
  _views.erase(it);
}

// Answers from the flags alone and does not look into the scene.
bool DesktopAdgAds::IsOnScreen(AdViewId id) const {
  auto it = _views.find(id);
  return it != _views.end() && it->second->shown && it->second->loaded;
}

bool DesktopAdgAds::IsPaused(AdViewId id) const {
  auto it = _views.find(id);
  return it != _views.end() && it->second->paused;
}

void DesktopAdgAds::Draw(const View& view) {
  Scene* scene = _host.CurrentScene();
  if (!scene) return;
  if (!view.shown || !view.loaded) {
    TestCreative::Remove(scene, ObjectName(view.id));
    return;
  }
  const AdgViewConfig& c = view.config;
  float k = _settings.unitsPerPoint;
  AdSize points = SizeOf(c.adType);
  Vec2 size{points.width * k, points.height * k};
  auto* canvas = scene->FindObjectOfType<Canvas>();
  // Without a Canvas in the scene, placement falls back to a 750 by 1334 reference size.
  Vec2 canvasSize = canvas ? canvas->referenceSize() : Vec2{750, 1334};
  const AdgMargin& m = c.margin;
  std::vector<std::string> lines = {
      "ADG · desktop stand-in" + std::string(c.testMode ? " · test mode" : ""),
      "location " + LocationId(view) + " (" + _settings.platform + ")",
      c.horizontal + " / " + c.vertical + "  margin " + Number(m.left) + ", " + Number(m.top) + ", " +
          Number(m.right) + ", " + Number(m.bottom),
      "→ " + c.callbackObjectName + "  ad #" + std::to_string(view.served)};
  // CanvasCentre has already worked in the alignment and margins as an offset from the middle, so
  // the anchor is always Center.
  TestCreative::BuildScreenView(*scene, ObjectName(view.id), size, AdViewPosition::Center,
                                CanvasCentre(c, size, canvasSize, k), "TEST AD — ADG " + c.adType, lines);
}

}  // namespace eng
