/*
 * Builds on the base case list: after it has initialized, each row of the remote case data is
 * looked up by path and its icons are set from the saved status of that case. The message
 * registered in Awake opens this list by its own object name.
 */
#include "modes/itemtool/ItemToolStageSelectLayer.h"

#include <algorithm>

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"
#include "modes/case/CaseFlow.h"

void ItemToolStageSelectLayer::DeclareFields(eng::FieldSet& f) {
  StageSelectLayer::DeclareFields(f);
  f.Add("_useRestartDialog", _restartDialogIgnored);
}

void ItemToolStageSelectLayer::Awake() {
  StageSelectLayer::Awake();
  gameObject().RegisterMessage("OnPointerBtnList", [this] { OnPointerBtnList(); });
}

// The base initialization runs first, so the icon states set by MarkRow are applied last and
// stand.
void ItemToolStageSelectLayer::Initialize() {
  StageSelectLayer::Initialize();
  int32_t rows = int32_t(RemoteDataManager::GetData().size());
  for (int32_t i = 0; i < rows; ++i) MarkRow(i);
}

void ItemToolStageSelectLayer::MarkRow(int32_t index) {
  std::string button = std::string(CANVAS_SCROLLVIEW_PATH) + std::to_string(index) + "/Button";
  eng::GameObject* row = gameObject().Find(button);
  if (!row) return;
  auto* gm = GameManager::Instance();
  int32_t status = gm->GetLevelSaveData(index).status;
  // A status other than Open or Clear leaves the row's icons untouched.
  if (status == LevelSaveData::Open) {
    if (eng::GameObject* open = row->Find("open_icon")) open->SetActive(false);
  } else if (status == LevelSaveData::Clear) {
    // The completion flag is looked up by StageId, whereas the save status uses the row index.
    bool complete = gm->GetItemToolCompleteData(RemoteDataManager::GetData()[size_t(index)].StageId);
    if (eng::GameObject* icon = row->Find("clear/chear_icon")) icon->SetActive(!complete);
    if (eng::GameObject* icon = row->Find("clear/complete_icon")) icon->SetActive(complete);
  }
}

void ItemToolStageSelectLayer::OnPointerBtnList() {
  // Until loading is done a press does nothing, not even the click sound.
  if (!GameManager::Instance()->LoadDone) return;
  CaseFlow::PlayClick();
  LayerManager::Instance()->SetLayer(gameObject().name());
}
