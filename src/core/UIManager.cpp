/*
 * Opens and closes dialogs by object name while fading the dimmers and sliding the header bar.
 * Initialize builds the name map from the scene's dialog list, so lookups find nothing until it
 * has run. Both public show calls end in ShowDialogWithFade, which raises the dimmers, prepares
 * the dialog and then shows it. HideDialog slides the dialog away and, on request, fades the
 * dimmers out and switches them off.
 */
#include "core/UIManager.h"

#include "core/DialogBase.h"
#include "core/Header.h"
#include "core/ScreenLayoutCheck.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiTweens.h"

using eng::GameObject;

void UIManager::DeclareFields(eng::FieldSet& f) {
  f.Add("_dialogs", _dialogs);
  f.Add("_header", _header);
  f.Add("_dialogFade", _dialogFade);
  f.Add("OverFade", OverFade);
  f.Add("HeaderDispTime", HeaderDispTime);
  f.Add("DialogDispTime", DialogDispTime);
}

void UIManager::Initialize() {
  if (_header) _headerComponent = _header.get()->GetComponent<Header>();
  IsHeader(false);
  for (auto& ref : _dialogs) {
    GameObject* obj = ref.get();
    if (!obj) continue;
    // The component is looked up by the object's own name, so a dialog object must be named
    // exactly like its component type. A mismatch is logged and the dialog stays out of the map,
    // where no later call can find it.
    auto* dialog = dynamic_cast<DialogBase*>(obj->GetComponentByTypeName(obj->name()));
    if (!dialog) {
      eng::LogError("UIManager: '" + obj->Path() + "' has no dialog component named " + obj->name());
      continue;
    }
    _dialogsDictionary[obj->name()] = obj;
    dialog->Create();
    obj->SetActive(false);
  }
  if (OverFade) OverFade.get()->SetActive(false);
  if (_headerComponent) _headerComponent->Create();
}

void UIManager::IsHeader(bool shown) {
  if (!_header) return;
  eng::DOLocalMoveY(*_header.get(), shown ? 609.0f : 725.0f, HeaderDispTime);
}

void UIManager::CallbackBtnBack(std::function<void()> callback) {
  if (_headerComponent) _headerComponent->BackCallback = std::move(callback);
}

DialogBase* UIManager::GetDialog(const std::string& dialogname) {
  auto it = _dialogsDictionary.find(dialogname);
  if (it == _dialogsDictionary.end()) return nullptr;
  return dynamic_cast<DialogBase*>(it->second->GetComponentByTypeName(dialogname));
}

void UIManager::ShowDialogWithFade(const std::string& name, float overFadeAlpha, float overFadeTime,
                                   float dialogFadeAlpha, float dialogFadeTime) {
  DialogBase* dialog = GetDialog(name);
  if (!dialog) {
    eng::LogError("UIManager: no dialog named \"" + name + "\"");
    return;
  }
  if (GameObject* over = OverFade.get()) {
    over->SetActive(true);
    eng::DOFadeObject(*over, overFadeAlpha, overFadeTime);
  }
  GameObject* fade = _dialogFade.get();
  if (fade) {
    fade->SetActive(true);
    // The dialog dimmer is reset to transparent before the dialog is prepared, and its fade starts
    // only after Show, so it rises from 0 each time. OverFade starts from whatever alpha it
    // currently has.
    eng::SetObjectAlpha(*fade, 0);
  }
  dialog->Initialize();
  // Set before Show, so code that Show runs already sees the dialog marked as shown.
  dialog->_shown = true;
  dialog->Show();
  ScreenLayoutCheck::CheckDialogSoon(*this, name, DialogDispTime);
  if (fade) eng::DOFadeObject(*fade, dialogFadeAlpha, dialogFadeTime);
}

void UIManager::ShowDialog(const std::string& name) { ShowDialogWithFade(name, 0.95f, 0.3f, 0.95f, 0.5f); }

void UIManager::ShowNoAniDialog(const std::string& name) { ShowDialogWithFade(name, 0.0f, 0.01f, 0.0f, 0.01f); }

void UIManager::HideDialog(const std::string& name, bool isFadeOut) {
  auto it = _dialogsDictionary.find(name);
  if (it == _dialogsDictionary.end()) return;
  if (auto* dialog = GetDialog(name)) dialog->_shown = false;
  // The object is moved off to y -2000 but not deactivated here, so the flag cleared above marks
  // it as hidden, not its active state.
  eng::DOLocalMoveY(*it->second, -2000, DialogDispTime);
  if (!isFadeOut) return;
  if (GameObject* over = OverFade.get()) {
    eng::DOFadeObject(*over, 0, 0.3f)->OnComplete([over] { over->SetActive(false); });
  }
  if (GameObject* fade = _dialogFade.get()) {
    eng::DOFadeObject(*fade, 0, 0.5f)->OnComplete([fade] { fade->SetActive(false); });
  }
}

bool UIManager::IsDialogShown(const std::string& name) {
  DialogBase* d = GetDialog(name);
  return d && d->IsShown();
}

std::vector<std::string> UIManager::ShownDialogs() const {
  std::vector<std::string> out;
  for (auto& [name, obj] : _dialogsDictionary)
    if (auto* d = dynamic_cast<DialogBase*>(obj->GetComponentByTypeName(name)); d && d->IsShown()) out.push_back(name);
  return out;
}
