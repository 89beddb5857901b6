/*
 * Simulates express ads from load to dislike. A load plans its outcome at once and, after the
 * delay, creates ads in _ads and hands their ids to the caller, who then shows, hides or destroys
 * them by id. Draw builds the view from an ad's state, and ScheduleSlide redraws it on a timer.
 * Posts owned by the service look the id up again when they run, whereas slide timers are owned by
 * the ad itself and hold a reference to it, so they must be cancelled before it is freed.
 */
#include "engine/sdk/DesktopPangleAds.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/IdShapes.h"
#include "engine/sdk/TestCreative.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace eng {

const std::vector<std::string>& IPangleAds::DislikeReasons() {
  static const std::vector<std::string> reasons = {"興味がない", "何度も表示される", "内容が不快"};
  return reasons;
}

DesktopPangleAds::DesktopPangleAds(SdkHost host, const AdSimulationSettings& settings, uint32_t seed)
    : _host(std::move(host)), _settings(settings), _simulator(seed) {}

DesktopPangleAds::~DesktopPangleAds() {
  // Two kinds of owner are in use: the service for loads and event callbacks, and each ad for its
  // slide timer.
  _host.CancelOwner(this);
  for (auto& [id, ad] : _ads) _host.CancelOwner(ad.get());
}

DesktopPangleAds::Ad* DesktopPangleAds::Find(AdViewId id, const char* call) {
  auto it = _ads.find(id);
  if (it != _ads.end()) return it->second.get();
  LogWarning(std::string("sdk/pangle: ") + call + " on ad " + std::to_string(id) + ", which does not exist");
  return nullptr;
}

void DesktopPangleAds::LoadExpressBanner(const PangleAdRequest& request, PangleLoadEvents events) {
  if (!IdShapes::IsDigits(request.slotId, 9))
    LogWarning("sdk/pangle: slot id '" + request.slotId + "' is not 9 digits");
  // Whether the load fills, and whether the host is online, is settled here; the posted step only
  // delivers that result.
  LoadPlan plan = _simulator.Plan(_settings.pangleExpress, "express", _host.IsOnline());
  _host.Post(this, plan.delay, [this, request, events = std::move(events), result = plan.result] {
    if (!result.filled) {
      if (events.error) events.error(result.errorCode, result.message);
      return;
    }
    std::vector<AdViewId> ids;
    // A request for zero or fewer ads still yields one. Asking for 3 on a fresh service gives ids
    // 1, 2 and 3.
    for (int i = 0; i < std::max(1, request.adCount); ++i) {
      auto ad = std::make_unique<Ad>();
      ad->id = _nextId++;
      ad->request = request;
      ids.push_back(ad->id);
      _ads.emplace(ad->id, std::move(ad));
    }
    if (events.loaded) events.loaded(ids);
  });
}

void DesktopPangleAds::SetSlideInterval(AdViewId id, int milliseconds) {
  if (Ad* ad = Find(id, "SetSlideInterval")) {
    ad->slideMs = std::max(0, milliseconds);
    ScheduleSlide(*ad);
  }
}

void DesktopPangleAds::ScheduleSlide(Ad& ad) {
  // Cancelling first keeps a single timer per ad, however often Show or SetSlideInterval is
  // called, and is also what stops the slides after Hide or an interval of 0.
  _host.CancelOwner(&ad);
  if (!ad.shown || ad.slideMs <= 0) return;
  // An interval of 5000 ms becomes a delay of 5 seconds. Each run books the next one. The
  // reference stays valid because the map holds ads by pointer, so adding others does not move
  // this one.
  _host.Post(&ad, ad.slideMs / 1000.0f, [this, &ad] {
    ++ad.creative;
    Draw(ad);
    ScheduleSlide(ad);
  });
}

void DesktopPangleAds::Show(AdViewId id, AdViewPosition position, PangleInteraction interaction) {
  Ad* ad = Find(id, "Show");
  if (!ad) return;
  ad->interaction = std::move(interaction);
  ad->position = position;
  ad->shown = true;
  Draw(*ad);
  ScheduleSlide(*ad);
  // The ad may be gone by the time this runs, so it is found again by id. The handler is copied
  // before the call so that it may destroy its own ad.
  _host.Post(this, 0, [this, id] {
    auto it = _ads.find(id);
    if (it != _ads.end())
      if (auto fn = it->second->interaction.shown) fn(id);
  });
}

void DesktopPangleAds::Hide(AdViewId id) {
  if (Ad* ad = Find(id, "Hide")) {
    ad->shown = false;
    Draw(*ad);
    ScheduleSlide(*ad);
  }
}

void DesktopPangleAds::Destroy(AdViewId id) {
  auto it = _ads.find(id);
  if (it == _ads.end()) return;
  // This has to precede the erase, since a pending slide refers to the ad.
  _host.CancelOwner(it->second.get());
  TestCreative::Remove(_host.CurrentScene(), ObjectName(id));
  _ads.erase(it);
}

bool DesktopPangleAds::IsOnScreen(AdViewId id) const {
  auto it = _ads.find(id);
  return it != _ads.end() && it->second->shown;
}

void DesktopPangleAds::Draw(const Ad& ad) {
  Scene* scene = _host.CurrentScene();
  if (!scene) return;
  if (!ad.shown) {
    TestCreative::Remove(scene, ObjectName(ad.id));
    return;
  }
  // Sizes are scaled from points to layout units, but the caption keeps points: with a scale of 2,
  // a 300 × 250 ad is drawn 600 × 500.
  float k = _settings.unitsPerPoint;
  AdSize s = ad.request.expressSize;
  AdViewId id = ad.id;
  std::string size = std::to_string(int(s.width)) + "×" + std::to_string(int(s.height));
  GameObject* view = TestCreative::BuildScreenView(
      *scene, ObjectName(id), {s.width * k, s.height * k}, ad.position, {}, "TEST AD — express " + size,
      {"Pangle express banner · desktop stand-in", "slot " + ad.request.slotId, "creative #" + std::to_string(ad.creative)},
      [this, id] {
        _host.Post(this, 0, [this, id] {
          auto it = _ads.find(id);
          if (it != _ads.end())
            if (auto fn = it->second->interaction.clicked) fn(id);
        });
      });
  if (!view) return;
  GameObject* dislike =
      TestCreative::AddControl(*view, "btn_dislike", "×", {56, 56}, {0.86f, 0.86f, 0.88f, 1}, [this, id] { OpenDislike(id); });
  dislike->rect().SetAnchors({1, 1}, {1, 1});
  dislike->rect().SetPivot({1, 1});
  dislike->rect().SetAnchoredPosition({-10, -10});
}

void DesktopPangleAds::OpenDislike(AdViewId id) {
  GameObject* view = TestCreative::Find(_host.CurrentScene(), ObjectName(id));
  // A second tap while the panel is open does not stack another one.
  if (!view || view->Find("dislike_reasons")) return;
  GameObject* panel = view->AddChild("dislike_reasons");
  panel->rect().SetAnchors({0, 0}, {1, 1});
  panel->rect().SetSizeDelta({0, 0});
  auto& reasons = DislikeReasons();
  // The panel covers the ad, and takes taps so they do not count as clicks on it.
  panel->AddComponent<Image>()->SetColor({0.1f, 0.1f, 0.12f, 0.94f});
  panel->AddComponent<Button>();
  for (size_t i = 0; i < reasons.size(); ++i) {
    GameObject* c = TestCreative::AddControl(*panel, "reason_" + std::to_string(i), reasons[i], {440, 72},
                                             {0.86f, 0.86f, 0.88f, 1}, [this, id, i] { Dislike(id, int(i)); });
    // Rows are centred at 100, 0 and -100; at 72 high, they leave gaps of 28.
    c->rect().SetAnchoredPosition({0, 100.0f - 100.0f * float(i)});
  }
}

void DesktopPangleAds::Dislike(AdViewId id, int reason) {
  auto it = _ads.find(id);
  if (it == _ads.end()) return;
  // Copied out because Destroy frees the ad that holds it. The callback is posted under the
  // service, so cancelling the ad's own posts does not drop it.
  auto fn = it->second->interaction.disliked;
  Log("sdk/pangle: ad " + std::to_string(id) + " disliked: " + DislikeReasons()[size_t(reason)]);
  Destroy(id);
  _host.Post(this, 0, [fn, id, reason] {
    if (fn) fn(id, reason, DislikeReasons()[size_t(reason)]);
  });
}

}  // namespace eng
