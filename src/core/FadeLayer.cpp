/*
 * Changes the screen behind a cover picture: CrossFade hides the header, shows _bg, switches the
 * layer and takes the cover away again. The steps form one tween sequence, so each waits for the
 * one before. Without a "bg" child the switch still happens, just uncovered.
 */
#include "core/FadeLayer.h"

#include "core/LayerManager.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

void FadeLayer::Create() {
  LayerBase::Create();
  _bg = FindChildComponent<eng::Image>("bg");
  if (!_bg) return;
  _bg->gameObject().SetActive(false);
  FitImageToScreen(_bg->rectTransform());
}

void FadeLayer::CrossFade(const std::string& name, bool dispHeader) {
  if (_bg) _bg->gameObject().SetActive(true);
  UIManager::Instance()->IsHeader(false);
  auto seq = app().tweens().Sequence(&gameObject());
  if (_bg) seq->Append(eng::DOFade(*_bg, 1, 0));
  // The name is captured by value because the callback may run after the caller's string is gone.
  seq->AppendCallback([name] {
    LayerManager::Instance()->SetLayer(name);
    UIManager::Instance()->HeaderDispTime = 0.25f;
  });
  if (_bg) seq->Append(eng::DOFade(*_bg, 0, 0));
  seq->AppendCallback([this, dispHeader] {
    if (_bg) _bg->gameObject().SetActive(false);
    UIManager::Instance()->IsHeader(dispHeader);
  });
}
