/*
 * Runs banner views that are created, loaded and shown independently of each other. Load and Show
 * may come in either order, because Draw puts the creative up only once a view is both shown and
 * loaded. Load results are posted under the view as owner and clicks under the service, which
 * decides what a cancel drops.
 */
#include "engine/sdk/DesktopBannerViewAds.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/IdShapes.h"
#include "engine/sdk/TestCreative.h"

namespace eng {

DesktopBannerViewAds::DesktopBannerViewAds(SdkHost host, const AdSimulationSettings& settings, uint32_t seed)
    : _host(std::move(host)), _settings(settings), _simulator(seed) {}

// Pending loads hold raw View pointers and clicks hold this, so both kinds of owner are cancelled
// before the members go.
DesktopBannerViewAds::~DesktopBannerViewAds() {
  _host.CancelOwner(this);
  for (auto& [id, view] : _views) _host.CancelOwner(view.get());
}

DesktopBannerViewAds::View* DesktopBannerViewAds::Find(AdViewId id, const char* call) {
  auto it = _views.find(id);
  if (it != _views.end()) return it->second.get();
  LogWarning(std::string("sdk/banner views: ") + call + " on view " + std::to_string(id) +
             ", which does not exist (never created, or destroyed)");
  return nullptr;
}

// A unit id of the wrong form only warns; the view is created all the same.
AdViewId DesktopBannerViewAds::CreateView(const std::string& unitId, AdSize size, AdViewPosition position,
                                          Vec2 offset) {
  if (!IdShapes::IsBannerViewUnitId(unitId))
    LogWarning("sdk/banner views: unit id '" + unitId + "' is not of the form ca-app-pub-<16 digits>/<10 digits>");
  auto view = std::make_unique<View>();
  view->id = _nextId++;
  view->unitId = unitId;
  view->size = size;
  view->position = position;
  view->offset = offset;
  AdViewId id = view->id;
  _views.emplace(id, std::move(view));
  return id;
}

void DesktopBannerViewAds::SetEvents(AdViewId id, BannerViewEvents events) {
  if (View* view = Find(id, "SetEvents")) view->events = std::move(events);
}

void DesktopBannerViewAds::Load(AdViewId id) {
  View* view = Find(id, "Load");
  if (!view) return;
  _host.CancelOwner(view);  // a newer request replaces one under way
  LoadPlan plan = _simulator.Plan(_settings.admobRectangle, "rectangle", _host.IsOnline());
  _host.Post(view, plan.delay, [this, view, result = plan.result] {
    if (result.filled) {
      view->loaded = true;
      ++view->served;
      Draw(*view);
      // The handler is copied before the call, so it may destroy the view without freeing the
      // function that is running. Nothing touches the view afterwards.
      if (auto fn = view->events.loaded) fn(view->id);
    } else {
      // A message "No fill" with code 3 is reported as "No fill (code 3)". The loaded flag is left
      // alone, so an earlier ad stays up after a failed reload.
      std::string message = result.message + " (code " + std::to_string(result.errorCode) + ")";
      if (auto fn = view->events.failedToLoad) fn(view->id, message);
    }
  });
}

void DesktopBannerViewAds::Show(AdViewId id) {
  if (View* view = Find(id, "Show")) {
    view->shown = true;
    Draw(*view);
  }
}

void DesktopBannerViewAds::Hide(AdViewId id) {
  if (View* view = Find(id, "Hide")) {
    view->shown = false;
    Draw(*view);
  }
}

// Unknown ids are ignored silently. Cancelling comes before the erase because a pending load
// points at the view.
void DesktopBannerViewAds::Destroy(AdViewId id) {
  auto it = _views.find(id);
  if (it == _views.end()) return;
  _host.CancelOwner(it->second.get());
  TestCreative::Remove(_host.CurrentScene(), ObjectName(id));
  _views.erase(it);
}

bool DesktopBannerViewAds::IsOnScreen(AdViewId id) const {
  auto it = _views.find(id);
  return it != _views.end() && it->second->shown && it->second->loaded;
}

void DesktopBannerViewAds::Draw(const View& view) {
  Scene* scene = _host.CurrentScene();
  if (!scene) return;
  if (!view.shown || !view.loaded) {
    TestCreative::Remove(scene, ObjectName(view.id));
    return;
  }
  float k = _settings.unitsPerPoint;
  std::string unit = view.unitId + (view.unitId == _settings.admobTestUnitId ? " (test unit)" : "");
  // Casting to int drops any fraction, which affects only the label; the drawn size uses the full
  // value times k.
  std::string size = std::to_string(int(view.size.width)) + "×" + std::to_string(int(view.size.height));
  AdViewId id = view.id;
  // The click callback captures the id rather than the view, which may be gone by the time of a
  // click.
  TestCreative::BuildScreenView(*scene, ObjectName(id), {view.size.width * k, view.size.height * k}, view.position,
                                view.offset * k, "TEST AD — " + size,
                                {"AdMob banner view · desktop stand-in", unit, "ad #" + std::to_string(view.served)},
                                [this, id] { Click(id); });
}

void DesktopBannerViewAds::Click(AdViewId id) {
  // Owned by the service and not the view, so a new Load, which cancels the view's work, does not
  // drop a click already posted.
  _host.Post(this, 0, [this, id] {
    // Opening the ad leaves the game; on the desktop it comes straight back.
    for (auto pick : {&BannerViewEvents::opened, &BannerViewEvents::leavingApplication, &BannerViewEvents::closed}) {
      // Looked up again for each event because the previous handler may have destroyed the view:
      // if opened does so, leavingApplication and closed are not sent.
      auto it = _views.find(id);
      if (it == _views.end()) return;
      if (auto fn = it->second->events.*pick) fn(id);
    }
  });
}

}  // namespace eng
