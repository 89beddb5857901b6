/*
 * Stops play and turns the dimmer on in Awake, then waits for a timer or a message to close.
 * Derived classes call BeginClose from Close and hand over only when it returns true; the _closed
 * flag behind it keeps a timed close and a manual one from both starting the question.
 */
#include "modes/case/IntroOverlay.h"

#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "modes/case/CaseFlow.h"

void IntroOverlay::DeclareFields(eng::FieldSet& f) { f.Add("_showTime", _showTime); }

void IntroOverlay::Awake() {
  gameObject().RegisterMessage("Close", [this] { Close(); });
  gameObject().RegisterMessage("ShowStartDialog", [this] { ShowStartDialog(); });
  if (GameManager::Exists()) GameManager::Instance()->isPlaying = false;
  if (!UIManager::Exists()) return;
  auto* ui = UIManager::Instance();
  ui->DialogDispTime = 0.5f;
  if (auto* over = ui->overFade()) over->SetActive(true);
}

void IntroOverlay::Start() {
  if (_showTime > 0) app().Invoke(&gameObject(), _showTime, [this] { Close(); });
}

bool IntroOverlay::BeginClose() {
  if (_closed) return false;
  _closed = true;
  gameObject().SetActive(false);
  return true;
}

void IntroOverlay::ShowStartDialog() {
  // Sets the mark without going through BeginClose, so a timed Close that is still waiting gets
  // false from it.
  _closed = true;
  UIManager::Instance()->ShowDialog("StartDialog");
  DestroySelf();
}

void IntroOverlay::HandOverToQuestion() {
  CaseFlow::ShowQuestion();
  DestroySelf();
}

void IntroOverlay::DestroySelf() { gameObject().scene().Destroy(&gameObject()); }
