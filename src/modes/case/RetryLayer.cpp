/*
 * Runs the screen after a miss: it settles which ad the entry gets, then lets the player leave by
 * retry, answer or list. Initialize closes a gate, _isShownRectangle, which opens once the ad
 * decision is made; BeginButton tests it for those three buttons, while share ignores it.
 * Destinations and the ad step are virtual, so variants change them without repeating the flow.
 */
#include "modes/case/RetryLayer.h"

#include "ads/AdPlacement.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "engine/app/App.h"
#include "engine/platform/Platform.h"
#include "engine/ui/ScrollRect.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/FlowAds.h"
#include "progress/PointMater.h"

void RetryLayer::DeclareFields(eng::FieldSet& f) {
  LayerBase::DeclareFields(f);
  f.Add("_AD", _AD);
}

void RetryLayer::Awake() {
  gameObject().RegisterMessage("OnPointerClickBtnShare", [this] { OnPointerClickBtnShare(); });
}

void RetryLayer::Create() {
  LayerBase::Create();
  _btnRetry = gameObject().FindByName("btn_retry");
  _btnAnswer = gameObject().FindByName("btn_answer");
  _btnList = gameObject().FindByName("btn_list");
  SetPointerClick("btn_retry", [this] { OnPointerClickBtnRetry(); });
  SetPointerClick("btn_answer", [this] { OnPointerClickBtnAnswer(); });
  SetPointerClick("btn_list", [this] { OnPointerClickBtnList(); });
}

void RetryLayer::Initialize() {
  LayerBase::Initialize();
  auto* gm = GameManager::Instance();
  gm->CheckNetwork();
  // Delayed rectangles remember this number: one scheduled during entry 3 finds 4 after the player
  // returns, and does nothing.
  _entry += 1;
  _isShownRectangle = false;
  FlowAds::HideBanner();
  _shareText = CaseFlow::ShareText();
  // An entry gets an interstitial, a rectangle or neither. The first and last branches open the
  // gate themselves, since RetryShowRectangle does not run there and the buttons would stay dead.
  if (AdPlacement::PaceInterstitial()) {
    _isShownRectangle = true;
  } else if (AdPlacement::IsRectangleOn()) {
    if (_AD) _AD.get()->SetActive(true);
    // The base version opens the gate at once; an override that uses ShowRectangleLater instead
    // keeps the buttons waiting for the delay.
    ShowRectangleOfEntry();
  } else {
    if (_AD) _AD.get()->SetActive(false);
    _isShownRectangle = true;
  }
  if (!DecidesClass()) return;
  gm->SetClass(true);
  if (Point) Point->SetParamater(gm->ClassPoint);
}

void RetryLayer::SetAnswerData() {
  if (auto* scroll = gameObject().GetComponentInChildren<eng::ScrollRect>()) scroll->ScrollToTop();
}

void RetryLayer::RetryShowRectangle() {
  _isShownRectangle = true;
  AdPlacement::ShowCurrentRectangle(RectangleManager::AfterResult);
}

void RetryLayer::ShowRectangleLater(float delay) {
  app().Invoke(&gameObject(), delay, [this, entry = _entry] {
    // Both tests are needed. Leaving does not change _entry, so the layer name catches that;
    // coming back restores the name, but the entry number has moved on.
    if (entry == _entry && LayerManager::Instance()->LayerNanme() == gameObject().name()) RetryShowRectangle();
  });
}

bool RetryLayer::BeginButton() {
  // A press that comes too early has no effect, not even the click sound, and callers must return
  // at once on false.
  if (!_isShownRectangle) return false;
  CaseFlow::PlayClick();
  FlowAds::HideRectangle();
  FlowAds::ShowBanner();
  return true;
}

void RetryLayer::OnPointerClickBtnRetry() {
  if (!BeginButton()) return;
  GameManager::Instance()->IsRetry = true;
  CaseFlow::ChangeLayer(RetryLayerName(), false);
}

void RetryLayer::OnPointerClickBtnAnswer() {
  if (!BeginButton()) return;
  // The callback is registered before ShowReward can run, and the move to the clear layer happens
  // inside it. Declining the question therefore leaves the player on this screen.
  FlowAds::SetRewardedCallback([this] {
    eng::Log("### Skip LevelCompleted");
    FlowAds::HideRectangle();
    CaseFlow::ChangeLayer(ClearLayerName(), true);
  });
  if (!AsksBeforeVideo()) {
    app().Invoke(&gameObject(), 0.5f, [this] { ShowReward(); });
    return;
  }
  app().platform().dialog().Show("", kVideoQuestion, "はい", "いいえ", [this](bool yes) {
    if (yes) app().Invoke(&gameObject(), 0.5f, [this] { ShowReward(); });
  });
}

void RetryLayer::ShowReward() { FlowAds::ShowRewarded(); }

void RetryLayer::OnPointerClickBtnShare() {
  CaseFlow::PlayClick();
  CaseFlow::Share(_shareText);
}

void RetryLayer::OnPointerClickBtnList() {
  if (!BeginButton()) return;
  CaseFlow::ChangeLayer(ListLayerName(), true);
}

std::string RetryLayer::ClearLayerName() const { return "ClearLayer"; }

std::string RetryLayer::ListLayerName() const { return CaseFlow::ListLayerName(); }

std::string RetryLayer::RetryLayerName() const { return CaseFlow::PlayLayerName(); }
