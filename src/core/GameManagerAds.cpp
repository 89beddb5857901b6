// GameManager's ad helpers: the network draw, hiding the normal and trap
// rectangles, bringing the banner back, measuring a UI rectangle, and the
// placement set-up once the content document is there.
#include "ads/AdNetworkDraw.h"
#include "ads/AdgRectangleManager.h"
#include "ads/AdgTrapRectangleManager.h"
#include "ads/MaxAdManager.h"
#include "ads/PangleManager.h"
#include "ads/PangleManager2nd.h"
#include "ads/RectangleManager.h"
#include "ads/RectangleManager2nd.h"
#include "ads/RectangleManager3rd.h"
#include "ads/TrapPangleManager.h"
#include "ads/TrapRectangleManager.h"
#include "ads/TrapRectangleManager2nd.h"
#include "ads/TrapRectangleManager3rd.h"
#include "content/RemoteDataManager.h"
#include "content/Status.h"
#include "core/GameManager.h"
#include "engine/scene/RectTransform.h"

namespace {
// Runs fn on the scene's manager of type T, when the scene has one.
template <class T, class F>
void With(F fn) {
  if (T::Exists()) fn(*T::Instance());
}
}  // namespace

int32_t GameManager::checkRectangleAdPercent(bool trapFlag) {
  eng::Log("### Check Rectangle Ad Percent ###");
  int32_t result = AdNetworkDraw::Draw(AdNetworkRatios::From(RemoteDataManager::GetStatus(), trapFlag), app().random());
  eng::Log("### Show AD Num : " + std::to_string(result));
  return result;
}

// The Pangle banner is not hidden here, except that one still on screen is
// replaced by a fresh request: nothing else ever takes it off the screen.
void GameManager::HideRectangle() {
  With<RectangleManager>([](RectangleManager& m) { m.HideRectangleAll(); });
  With<RectangleManager2nd>([](RectangleManager2nd& m) { m.HideRectangle(); });
  With<RectangleManager3rd>([](RectangleManager3rd& m) { m.HideRectangle(); });
  With<AdgRectangleManager>([](AdgRectangleManager& m) {
    m.HideADGRectangle();
    m.LoadADGRectangle();
  });
  With<PangleManager>([](PangleManager& m) {
    if (m.IsShowing()) m.LoadBannerAd(1);
  });
}

void GameManager::HideTrapRectangle() {
  With<TrapRectangleManager>([](TrapRectangleManager& m) { m.HideRectangle(); });
  With<TrapRectangleManager2nd>([](TrapRectangleManager2nd& m) { m.HideRectangle(); });
  With<TrapRectangleManager3rd>([](TrapRectangleManager3rd& m) { m.HideRectangle(); });
  With<AdgTrapRectangleManager>([](AdgTrapRectangleManager& m) {
    m.HideADGRectangle();
    m.LoadADGRectangle();
  });
  if (UsePangleMode) With<TrapPangleManager>([](TrapPangleManager& m) { m.LoadBannerAd(1); });
}

void GameManager::ShowBanner() {
  With<MaxAdManager>([](MaxAdManager& m) {
    m.ShownBanner = true;
    m.ShowBanner();
  });
}

// A rectangle with one anchor point has its own size; one stretched between its
// anchors takes its share of the parent's size. The root canvas (whose parent is
// the scene root) is measured by its own rect.
eng::Vec2 GameManager::GetRectSize(eng::GameObject& rect) {
  eng::GameObject* parent = rect.parent();
  if (!parent || parent->IsSceneRoot()) return rect.rect().Size();
  const eng::RectTransform& r = rect.rect();
  if (r.anchorMin() == r.anchorMax()) return r.sizeDelta();
  eng::Vec2 s = GetRectSize(*parent);
  eng::Vec2 d = r.anchorMax() - r.anchorMin();
  return {s.x * d.x + r.sizeDelta().x, s.y * d.y + r.sizeDelta().y};
}

void GameManager::SetUpAdPlacements() {
  const Status& s = RemoteDataManager::GetStatus();
  if (s.AdmobTestAdOn == 1) IsAdmobDebugMode = true;
  if (s.AdmobRatio1 > 0 || s.TrapAdmobRatio1 > 0) {
    eng::Log("### Admob Setup Rectangle 1st GameManager");
    With<RectangleManager>([](RectangleManager& m) { m.Setup(); });
    With<TrapRectangleManager>([](TrapRectangleManager& m) { m.Setup(); });
  }
  if (s.AdmobRatio2 > 0 || s.TrapAdmobRatio2 > 0) {
    eng::Log("### Admob Setup Rectangle 2nd GameManager");
    With<RectangleManager2nd>([](RectangleManager2nd& m) { m.Setup(); });
    With<TrapRectangleManager2nd>([](TrapRectangleManager2nd& m) { m.Setup(); });
  }
  if (s.AdmobRatio3 > 0 || s.TrapAdmobRatio3 > 0) {
    eng::Log("### Admob Setup Rectangle 3rd GameManager");
    With<RectangleManager3rd>([](RectangleManager3rd& m) { m.Setup(); });
    With<TrapRectangleManager3rd>([](TrapRectangleManager3rd& m) { m.Setup(); });
  }
  if (s.AdgRatio > 0 || s.TrapAdgRatio > 0) {
    eng::Log("### ADG Setup Rectangle GameManager");
    With<AdgRectangleManager>([](AdgRectangleManager& m) { m.SetupADG(); });
    With<AdgTrapRectangleManager>([](AdgTrapRectangleManager& m) { m.SetupADG(); });
  }
  if ((s.PangleRatio > 0 || s.TrapPangleRatio > 0) && UsePangleMode) {
    eng::Log("### Pangle Setup Rectangle GameManager");
    With<PangleManager>([](PangleManager& m) { m.LoadBannerAd(1); });
    With<PangleManager2nd>([](PangleManager2nd& m) { m.LoadBannerAd(1); });
    With<TrapPangleManager>([](TrapPangleManager& m) { m.LoadBannerAd(1); });
  }
}
