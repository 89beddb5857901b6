/*
 * Forwards ad calls to two managers: banner hiding and videos to MaxAdManager, the rest to
 * GameManager.
 */
#include "modes/case/FlowAds.h"

#include "ads/MaxAdManager.h"
#include "core/GameManager.h"

namespace {
// Each call looks the manager up anew, so a null result skips that call only and logs a warning.
MaxAdManager* Max() {
  if (!MaxAdManager::Exists()) {
    eng::LogWarning("no MaxAdManager in the scene: the banner and video calls do nothing");
    return nullptr;
  }
  return MaxAdManager::Instance();
}
}  // namespace

void FlowAds::HideBanner() {
  if (auto* max = Max()) max->HideBanner();
}

void FlowAds::ShowBanner() { GameManager::Instance()->ShowBanner(); }

void FlowAds::HideRectangle() { GameManager::Instance()->HideRectangle(); }

// Replaces the callback set before; without a manager it is dropped.
void FlowAds::SetRewardedCallback(std::function<void()> onCompleted) {
  if (auto* max = Max()) max->RewardCallback = std::move(onCompleted);
}

// No manager counts as not ready, so callers take their path without a video.
bool FlowAds::IsRewardedReady() {
  auto* max = Max();
  return max && max->IsRewardedMovieReady();
}

void FlowAds::ShowRewarded() {
  if (auto* max = Max()) max->ShowRewardedAd();
}
