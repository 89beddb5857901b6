/*
 * Looks up the top bar's buttons by name, binds each tap to its handler and turns dialog pages.
 * Create does all lookups before binding, because a binding is made on the object that was found.
 * The handlers then act through the shared managers: one changes the layer, one opens a dialog,
 * one passes the tap on to the current screen. The two flick methods read and write the page
 * number held in UIManager.
 */
#include "core/Header.h"

#include "ads/AdPlacement.h"
#include "core/GameManager.h"
#include "core/LayerBase.h"
#include "core/LayerManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

eng::GameObject* Header::FindButton(const char* name) const {
  // The header's own buttons first: screens have controls of the same names.
  if (auto* own = gameObject().FindByName(name)) return own;
  return gameObject().scene().Find(name);
}

void Header::Create() {
  _btnBack = FindButton("btn_back");
  _btnList = FindButton("btn_list");
  _btnSpecial = FindButton("btn_special");
  _btnConfig = FindButton("btn_config");
  _btnQ = FindButton("btn_Q");
  // A button that was not found is skipped, and the others are still bound.
  auto bind = [](eng::GameObject* o, std::function<void()> fn) {
    if (o) Binding::Register(*o, CustomClickEvent::CallbackType::PointerClick, std::move(fn));
  };
  bind(_btnList, [this] { OnPointerClickBtnList(); });
  bind(_btnBack, [this] { OnPointerClickBtnBack(); });
  bind(_btnSpecial, [this] { OnPointerClickBtnSpecial(); });
  bind(_btnConfig, [this] { OnPointerBtnConfig(); });
  bind(_btnQ, [this] { OnPointerClickBtnQ(); });
}

void Header::OnPointerClickBtnBack() {
  if (BackCallback) {
    // Runs a copy, so the callback may replace or clear BackCallback while it is running.
    auto cb = BackCallback;
    cb();
  }
}

void Header::OnPointerClickBtnList() {
  // Counts towards the next interstitial but, unlike the screens, keeps the count:
  // every further press shows one until a screen resets it.
  AdPlacement::PaceInterstitialKeepingCount();
  LayerManager::Instance()->ChangeLayer("ListLayer", true);
}

void Header::OnPointerBtnConfig() {
  auto* ui = UIManager::Instance();
  ui->DialogDispTime = 0.5f;
  ui->ShowDialog("ConfigDialog");
}

void Header::OnPointerClickBtnQ() {
  if (!LayerManager::Exists()) return;
  auto* layers = LayerManager::Instance();
  LayerBase* layer = layers->GetLayer(layers->LayerNanme());
  // A true result means the screen took the message; otherwise the tap is only logged.
  if (layer && layer->gameObject().SendMessage("OnPointerClickBtnQ")) return;
  eng::Log("Header: 「?」 has nothing to show on " + layers->LayerNanme());
}

void Header::FlickRightCallback() {
  auto* ui = UIManager::Instance();
  // Pages count from 1, so page 1 has nothing before it. From page 3, FlickDialog is given 2 while
  // NowPage is still 3, and NowPage drops to 2 afterwards.
  if (ui->NowPage == 1) return;
  ui->FlickDialog(_selectDialog, UIManager::FlickDirection::Right, ui->NowPage - 1);
  ui->NowPage -= 1;
}

void Header::FlickLeftCallback() {
  auto* ui = UIManager::Instance();
  if (ui->NowPage == ui->MaxPage) return;
  ui->FlickDialog(_selectDialog, UIManager::FlickDirection::Left, ui->NowPage + 1);
  ui->NowPage += 1;
}
