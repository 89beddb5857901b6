/*
 * Lets test scripts and the state dump look at the running game without changing it. The hooks
 * answer questions about the current layer, the dialogs and picture positions; DumpGameState
 * gathers the same kind of facts, plus the controller's fields and case records, into JSON. Each
 * manager is checked with Exists before use, so both also work while a scene lacks some of them.
 */
#include "core/GameScriptHooks.h"

#include <nlohmann/json.hpp>

#include "core/DialogBase.h"
#include "core/GameManager.h"
#include "core/LayerBase.h"
#include "core/LayerManager.h"
#include "core/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PicturePixels.h"

namespace {
// A dialog counts as shown once it has slid in and until it is hidden.
bool DialogShown(const std::string& name) {
  auto* ui = UIManager::Exists() ? UIManager::Instance() : nullptr;
  if (!ui || !ui->IsDialogShown(name)) return false;
  DialogBase* d = ui->GetDialog(name);
  // Being marked as shown is not enough: the dialog must be active with its whole parent chain and
  // within half a unit of its resting height 0. At y = 0.4 it counts, at y = -300, still on its
  // way, it does not.
  return d && d->gameObject().activeInHierarchy() && std::abs(d->rectTransform().LocalPosition().y) < 0.5f;
}

// Goes from the current layer to its "StageImage" object and that object's Image, which does the
// conversion. If a link is missing the result is nullopt, so a script can tell "no picture here"
// from a real position such as (0, 0).
std::optional<eng::Vec2> PicturePixelToCanvas(eng::Vec2 pixel) {
  auto* layers = LayerManager::Exists() ? LayerManager::Instance() : nullptr;
  LayerBase* layer = layers ? layers->GetLayer(layers->LayerNanme()) : nullptr;
  if (!layer) return std::nullopt;
  eng::GameObject* stage = layer->gameObject().FindByName("StageImage");
  auto* image = stage ? stage->GetComponent<eng::Image>() : nullptr;
  if (!image) return std::nullopt;
  return eng::PicturePixels::PixelToCanvas(*image, pixel);
}
}  // namespace

// The hooks capture nothing and look the managers up on each call, so they can be made before a
// scene is loaded and stay valid when it changes.
eng::ScriptHooks MakeGameScriptHooks() {
  eng::ScriptHooks hooks;
  hooks.currentLayer = [] {
    // An empty name means there is no layer manager yet.
    return LayerManager::Exists() ? LayerManager::Instance()->LayerNanme() : std::string();
  };
  hooks.dialogShown = DialogShown;
  // Known means that the UI manager can find the dialog, open or not; this lets a script tell a
  // wrong name from a dialog that is just closed.
  hooks.dialogKnown = [](const std::string& name) {
    return UIManager::Exists() && UIManager::Instance()->GetDialog(name) != nullptr;
  };
  hooks.picturePixelToCanvas = PicturePixelToCanvas;
  return hooks;
}

std::string DumpGameState() {
  // The ordered type keeps keys in the order they are added, so two dumps can be compared line by
  // line.
  nlohmann::ordered_json j;
  if (LayerManager::Exists()) {
    j["layer"] = LayerManager::Instance()->LayerNanme();
    j["previousLayer"] = LayerManager::Instance()->PrevLayerName();
  }
  // Created before the check, so "dialogs" is present as an empty array even without a UI manager.
  // The layer keys, "GameManager" and "levels" are left out when their manager is absent.
  j["dialogs"] = nlohmann::json::array();
  if (UIManager::Exists())
    for (auto& name : UIManager::Instance()->ShownDialogs()) j["dialogs"].push_back(name);
  if (GameManager::Exists()) {
    auto* gm = GameManager::Instance();
    nlohmann::ordered_json g;
    g["IsBGM"] = gm->IsBGM;
    g["SelectStageName"] = gm->SelectStageName;
    g["SelectStageNumber"] = gm->SelectStageNumber;
    g["CurrentSection"] = gm->CurrentSection;
    g["StageMissCount"] = gm->StageMissCount;
    g["SelectedShindanNum"] = gm->SelectedShindanNum;
    g["ShindanScore"] = gm->ShindanScore;
    g["SelectedItemNumber"] = gm->SelectedItemNumber;
    g["LastCompletedLevel"] = gm->LastCompletedLevel;
    g["LastCompletedSection"] = gm->LastCompletedSection;
    g["IsFirstOpen"] = gm->IsFirstOpen;
    g["IsTutorialPlayed"] = gm->IsTutorialPlayed;
    g["IsReviewDone"] = gm->IsReviewDone;
    g["IsRetry"] = gm->IsRetry;
    g["IsNext"] = gm->IsNext;
    g["LoadDone"] = gm->LoadDone;
    g["RewardCount"] = gm->RewardCount;
    g["InterstitialCount"] = gm->InterstitialCount;
    g["TrapCount"] = gm->TrapCount;
    g["QATrapCount"] = gm->QATrapCount;
    g["ReviewCount"] = gm->ReviewCount;
    g["HintCount"] = gm->HintCount;
    g["CurrentRectangle"] = gm->CurrentRectangle;
    g["CurrentTrapRectangle"] = gm->CurrentTrapRectangle;
    g["ClassPoint"] = gm->ClassPoint;
    g["UsePangleMode"] = gm->UsePangleMode;
    g["IsAdmobDebugMode"] = gm->IsAdmobDebugMode;
    g["isPlaying"] = gm->isPlaying;
    g["_useStageSelectPage"] = gm->_useStageSelectPage;
    g["OnMaxDebugMode"] = gm->OnMaxDebugMode;
    g["isDebugMode"] = gm->isDebugMode;
    g["isVivration"] = gm->isVivration;
    g["QandAData"] = gm->QandAData;
    g["getRemoteCount"] = gm->getRemoteCount;
    g["debugCount"] = gm->debugCount;
    g["tenjinCount"] = gm->tenjinCount;
    j["GameManager"] = g;
    j["levels"] = nlohmann::json::array();
    // Follows the list's order, which is the order of the cases; before the progress has loaded
    // the array is empty.
    for (auto& record : gm->levelSaveDataList)
      j["levels"].push_back({{"stageId", record->stageId},
                             {"status", record->status},
                             {"clearLevel", record->clearLevel},
                             {"hints", record->hints}});
  }
  // Indents by one space per level, which puts each value on its own line.
  return j.dump(1);
}
