/*
 * Checks the texts of a layer or dialog after a delay, when it should have come to rest, and logs
 * the faults. Both entry points do nothing while the check is disabled. The timer keeps only the
 * screen's name and looks the screen up again when it fires, since the player may have left it by
 * then.
 */
#include "core/ScreenLayoutCheck.h"

#include <cmath>
#include <set>

#include "core/DialogBase.h"
#include "core/Header.h"
#include "core/LayerBase.h"
#include "core/LayerManager.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutCheck.h"

namespace {
// The cover has lifted and the header has slid in by then.
constexpr float kLayerSettleSeconds = 0.5f;
constexpr float kHeaderShownY = 609;

void LogOnce(eng::GameObject& root) {
  // Keyed by the fault's text, so opening the same screen again adds no repeated warnings.
  static std::set<std::string> logged;
  for (auto& fault : eng::LayoutCheck::CheckTexts(root, false))
    if (logged.insert(fault).second) eng::LogWarning(fault);
}
}  // namespace

namespace ScreenLayoutCheck {

void CheckLayerSoon(eng::Component& owner, const std::string& layerName) {
  if (!eng::LayoutCheck::enabled()) return;
  owner.app().Invoke(&owner.gameObject(), kLayerSettleSeconds, [layerName] {
    // Exists is asked first because Instance logs an error when the scene has no manager.
    auto* layers = LayerManager::Exists() ? LayerManager::Instance() : nullptr;
    if (!layers || layers->LayerNanme() != layerName) return;
    if (LayerBase* layer = layers->GetLayer(layerName)) LogOnce(layer->gameObject());
    Header* header = UIManager::Exists() ? UIManager::Instance()->header() : nullptr;
    // Only a header within 1 unit of its shown height is checked: 608.5 passes, 610 does not.
    if (header && std::fabs(header->rectTransform().LocalPosition().y - kHeaderShownY) < 1) LogOnce(header->gameObject());
  });
}

void CheckDialogSoon(eng::Component& owner, const std::string& dialogName, float slideSeconds) {
  if (!eng::LayoutCheck::enabled()) return;
  owner.app().Invoke(&owner.gameObject(), slideSeconds + 0.2f, [dialogName] {
    auto* ui = UIManager::Exists() ? UIManager::Instance() : nullptr;
    DialogBase* dialog = ui && ui->IsDialogShown(dialogName) ? ui->GetDialog(dialogName) : nullptr;
    if (dialog) LogOnce(dialog->gameObject());
  });
}

}  // namespace ScreenLayoutCheck
