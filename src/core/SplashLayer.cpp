/*
 * Polls GameManager each frame until LoadDone, then changes to _sendLayerName 2 seconds later.
 * _isloaded is set with the timer, so the change is scheduled only once.
 */
#include "core/SplashLayer.h"

#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "engine/app/App.h"

void SplashLayer::DeclareFields(eng::FieldSet& f) {
  LayerBase::DeclareFields(f);
  f.Add("_sendLayerName", _sendLayerName);
}

void SplashLayer::Update() {
  if (_isloaded) return;
  auto* gm = GameManager::Instance();
  if (!gm || !gm->LoadDone) return;
  _isloaded = true;
  app().Invoke(&gameObject(), 2.0f, [this] { ChangeTopLayer(); });
}

void SplashLayer::ChangeTopLayer() { LayerManager::Instance()->ChangeLayer(_sendLayerName, true); }
