/*
 * Offers two ways to the result screen, directly or through a rewarded video. Both put the
 * rectangle away and bring the banner back before the layer changes. On the video path the change
 * waits for the reward callback, unless no video is ready.
 */
#include "modes/case/ConfirmLayer.h"

#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/ui/Text.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/FlowAds.h"

void ConfirmLayer::DeclareFields(eng::FieldSet& f) {
  LayerBase::DeclareFields(f);
  f.Add("_trapBg", _trapBg);
  f.Add("_AD", _AD);
}

void ConfirmLayer::Create() {
  LayerBase::Create();
  _btnResult = gameObject().FindByName("btn_result");
  _btnMovie = gameObject().FindByName("btn_movie");
  // StageName may be absent from the layout; the pointer then stays null.
  if (auto* name = gameObject().Find("StageName")) _stageName = name->GetComponent<eng::Text>();
  SetPointerClick("btn_result", [this] { OnPointerClickBtnResult(); });
  SetPointerClick("btn_movie", [this] { OnPointerClickBtnMovie(); });
}

void ConfirmLayer::Initialize() {
  LayerBase::Initialize();
  GameManager::Instance()->CheckNetwork();
}

void ConfirmLayer::LeaveForResult() {
  FlowAds::HideRectangle();
  FlowAds::ShowBanner();
}

void ConfirmLayer::OnPointerClickBtnResult() {
  if (_isTrap) return;
  CaseFlow::PlayClick();
  LeaveForResult();
  CaseFlow::ChangeLayer("ResultLayer", true);
}

void ConfirmLayer::OnPointerClickBtnMovie() {
  if (_isTrap) return;
  CaseFlow::PlayClick();
  LeaveForResult();
  // The callback must be in place before ShowReward runs, since it alone leads on from the video.
  FlowAds::SetRewardedCallback([] {
    eng::Log("### Shindan Result Completed");
    CaseFlow::ChangeLayer("ResultLayer", true);
  });
  // The video starts half a second after the tap; with none ready, the result opens at once.
  if (FlowAds::IsRewardedReady()) app().Invoke(&gameObject(), 0.5f, [this] { ShowReward(); });
  else CaseFlow::ChangeLayer("ResultLayer", true);
}

void ConfirmLayer::ShowReward() { FlowAds::ShowRewarded(); }
