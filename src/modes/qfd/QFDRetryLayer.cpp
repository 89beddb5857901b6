#include "modes/qfd/QFDRetryLayer.h"

#include "ads/AdPlacement.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/FlowAds.h"
#include "modes/qfd/QFDFlow.h"

void QFDRetryLayer::Create() {
  LayerBase::Create();
  _btnRetry = gameObject().FindByName("btn_retry");
  _btnAnswer = gameObject().FindByName("btn_answer");
  _btnList = gameObject().FindByName("btn_list");
  SetPointerClick("btn_retry", [this] { OnPointerClickBtnRetry(); });
  SetPointerClick("btn_answer", [this] { OnPointerClickBtnAnswer(); });
  SetPointerClick("btn_list", [this] { OnPointerClickBtnList(); });
}

void QFDRetryLayer::Initialize() {
  LayerBase::Initialize();
  GameManager::Instance()->CheckNetwork();
  _entry += 1;
  _isShownRectangle = false;
  FlowAds::HideBanner();
  _shareText = CaseFlow::ShareText();
  if (AdPlacement::PaceInterstitial()) {
    _isShownRectangle = true;
  } else if (AdPlacement::IsRectangleOn()) {
    if (_AD) _AD.get()->SetActive(true);
    app().Invoke(&gameObject(), kRectangleDelay, [this, entry = _entry] {
      if (entry == _entry && LayerManager::Instance()->LayerNanme() == gameObject().name()) RetryShowRectangle();
    });
  } else {
    if (_AD) _AD.get()->SetActive(false);
    _isShownRectangle = true;
  }
}

void QFDRetryLayer::RetryShowRectangle() {
  _isShownRectangle = true;
  AdPlacement::DrawAndShowRectangle(RectangleManager::AfterResult, AdPlacement::Network4::Adg);
}

void QFDRetryLayer::OnPointerClickBtnRetry() {
  if (!BeginButton()) return;
  GameManager::Instance()->IsRetry = true;
  CaseFlow::ChangeLayer(QFDFlow::CurrentPlayLayer(), false);
}

void QFDRetryLayer::OnPointerClickBtnAnswer() {
  if (!BeginButton()) return;
  FlowAds::SetRewardedCallback([this] {
    eng::Log("### Skip LevelCompleted");
    FlowAds::HideRectangle();
    CaseFlow::ChangeLayer(ClearLayerName(), true);
  });
  app().Invoke(&gameObject(), 0.5f, [this] { ShowReward(); });
}

std::string QFDRetryLayer::ClearLayerName() const { return QFDFlow::kClearLayer; }

std::string QFDRetryLayer::ListLayerName() const { return QFDFlow::kListLayer; }
