/*
 * Adapts the case list to this family: a message opens the settings handler, the help button is
 * hidden, and the count text is built from GameManager's totals.
 */
#include "modes/kq/KQStageSelectLayer.h"

#include "core/ExUtils.h"
#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "modes/kq/KQFlow.h"

void KQStageSelectLayer::Awake() {
  gameObject().RegisterMessage("OnPointerBtnConfig", [this] { OnPointerBtnConfig(); });
}

void KQStageSelectLayer::Create() {
  // There is no help button on this list.
  if (eng::GameObject* help = gameObject().Find("btn_help")) {
    // Logged only when the scene does contain the button.
    eng::LogWarning("KQStageSelectLayer: the list has no help; its \"btn_help\" is hidden");
    help->SetActive(false);
  }
  StageSelectLayer::Create();
}

std::string KQStageSelectLayer::TopLayerName() const { return KQFlow::kTop; }

std::string KQStageSelectLayer::ClearCountText() const {
  auto* gm = GameManager::Instance();
  // With 12 of 80 cases cleared, the styled part reads 12 and is followed by /80.
  return ExUtils::Format(kClearCountFormat, {std::to_string(gm->GetAllClearCount()), std::to_string(gm->GetAllStageCount())});
}
