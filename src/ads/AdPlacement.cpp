/*
 * Connects screens to the ad managers: a counter decides when an interstitial is due, and a
 * network number from 0 to 4 decides which manager shows a rectangle. The counter and the last
 * drawn network live on GameManager, so successive screens share them; the calls that need them do
 * nothing when no GameManager exists.
 */
#include "ads/AdPlacement.h"

#include "ads/AdgRectangleManager.h"
#include "ads/MaxAdManager.h"
#include "ads/PangleManager.h"
#include "ads/RectangleManager2nd.h"
#include "ads/RectangleManager3rd.h"
#include "content/RemoteDataManager.h"
#include "content/Status.h"
#include "core/GameManager.h"

namespace {

// The counter rises before the test, so from 0 with a limit of 3 the first two calls return false
// and the third returns true. With resetWhenDue it starts again from 0; without, it stays at 3 and
// the fourth call is due as well. The result is true even when there is no MaxAdManager to ask.
bool Pace(bool resetWhenDue) {
  if (!GameManager::Exists()) return false;
  GameManager* gm = GameManager::Instance();
  gm->InterstitialCount += 1;
  if (gm->InterstitialCount < RemoteDataManager::GetStatus().InterstitialCount) return false;
  if (resetWhenDue) gm->InterstitialCount = 0;
  if (MaxAdManager::Exists())
    MaxAdManager::Instance()->ShowInterstitial();
  else
    eng::LogWarning("AdPlacement: an interstitial is due but the scene has no MaxAdManager");
  return true;
}

void ShowAdg() {
  if (AdgRectangleManager::Exists()) AdgRectangleManager::Instance()->ShowADGRectangle(0);
}

}  // namespace

bool AdPlacement::PaceInterstitial() { return Pace(true); }

bool AdPlacement::PaceInterstitialKeepingCount() { return Pace(false); }

bool AdPlacement::IsRectangleOn() { return RemoteDataManager::GetStatus().RectangleOn == 1; }

void AdPlacement::ShowRectangle(int32_t network, RectangleManager::RectanglePosition position, Network4 four) {
  switch (network) {
    case 0:
      if (RectangleManager::Exists()) RectangleManager::Instance()->ShowRectangle(position);
      break;
    case 1:
      if (RectangleManager2nd::Exists()) RectangleManager2nd::Instance()->ShowRectangle();
      break;
    case 2:
      if (RectangleManager3rd::Exists()) RectangleManager3rd::Instance()->ShowRectangle();
      break;
    case 3:
      ShowAdg();
      break;
    case 4:
      if (four == Network4::Adg) ShowAdg();
      if (four == Network4::Pangle && PangleManager::Exists()) PangleManager::Instance()->ShowBannerAd();
      break;
    default:
      eng::LogWarning("AdPlacement: no rectangle network " + std::to_string(network));
  }
}

// The draw is stored before it is shown, so a later ShowCurrentRectangle repeats it. A result of 0
// means either network 0 or no GameManager.
int32_t AdPlacement::DrawAndShowRectangle(RectangleManager::RectanglePosition position, Network4 four) {
  if (!GameManager::Exists()) return 0;
  GameManager* gm = GameManager::Instance();
  gm->CurrentRectangle = gm->checkRectangleAdPercent(false);
  ShowRectangle(gm->CurrentRectangle, position, four);
  return gm->CurrentRectangle;
}

void AdPlacement::ShowCurrentRectangle(RectangleManager::RectanglePosition position, Network4 four) {
  if (!GameManager::Exists()) return;
  ShowRectangle(GameManager::Instance()->CurrentRectangle, position, four);
}
