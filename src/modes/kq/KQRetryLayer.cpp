#include "modes/kq/KQRetryLayer.h"

#include "ads/AdPlacement.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "engine/app/App.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/FlowAds.h"
#include "modes/kq/KQFlow.h"

void KQRetryLayer::Initialize() {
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

void KQRetryLayer::RetryShowRectangle() {
  _isShownRectangle = true;
  AdPlacement::DrawAndShowRectangle(RectangleManager::AfterResult, AdPlacement::Network4::Adg);
}

std::string KQRetryLayer::ClearLayerName() const { return KQFlow::kClear; }

std::string KQRetryLayer::ListLayerName() const { return KQFlow::kList; }
