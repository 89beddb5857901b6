/*
 * Gives dialogs their slide-in, their hiding and helpers that attach actions to children found by
 * name. Show tweens the object itself, whereas Hide runs the optional callback and then hands the
 * dialog's object name to UIManager.
 */
#include "core/DialogBase.h"

#include "core/GameManager.h"
#include "core/LayerBase.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiTweens.h"

// Takes the normal hide path, so a HideDialogCallback set before Create runs here too.
void DialogBase::Create() { Hide(true); }

void DialogBase::Initialize() { gameObject().SetActive(true); }

void DialogBase::Show() {
  float time = UIManager::Instance() ? UIManager::Instance()->DialogDispTime : 0.5f;
  eng::DOLocalMoveY(gameObject(), 0, time);
}

void DialogBase::Hide(bool isFadeOut) {
  if (HideDialogCallback) {
    // Called through a copy, so the callback may clear or replace HideDialogCallback without
    // destroying the function that is running.
    auto cb = HideDialogCallback;
    cb();
  }
  if (auto* ui = UIManager::Instance()) ui->HideDialog(gameObject().name(), isFadeOut);
}

void DialogBase::SetButtonOnClickEvent(const std::string& name, std::function<void()> action) {
  if (auto* o = gameObject().Find(name)) Binding::AddButtonClick(*o, std::move(action));
  else eng::Log("対象のUIが見つかりません.:" + name);
}

void DialogBase::SetPointerDown(const std::string& name, std::function<void()> action) {
  if (auto* o = gameObject().Find(name)) Binding::Register(*o, CustomClickEvent::CallbackType::PointerDown, std::move(action));
  else eng::Log("対象のUIが見つかりません.:" + name);
}

void DialogBase::SetPointerUp(const std::string& name, std::function<void()> action) {
  if (auto* o = gameObject().Find(name)) Binding::Register(*o, CustomClickEvent::CallbackType::PointerUp, std::move(action));
  else eng::Log("対象のUIが見つかりません.:" + name);
}

void DialogBase::SetPointerClick(const std::string& name, std::function<void()> action) {
  if (auto* o = gameObject().Find(name)) Binding::Register(*o, CustomClickEvent::CallbackType::PointerClick, std::move(action));
}

// Clears every callback type on the child, down and up included, not just the click.
void DialogBase::DeletePointerClick(const std::string& name) {
  if (auto* o = gameObject().Find(name))
    if (auto* c = o->GetComponent<CustomClickEvent>()) c->DeleteCallback();
}

void DialogBase::SetIsPlayingLater(float delay) {
  // GameManager is looked up when the delay ends, not now, so its absence at that moment is
  // handled.
  app().Invoke(&gameObject(), delay, [] {
    if (auto* gm = GameManager::Instance()) gm->isPlaying = true;
  });
}
