/*
 * Fades a text in and out of sight with one tween. Start creates it; OnEnable and OnDisable test
 * _blink because it stays empty until Start has found a Text.
 */
#include "anim/TextEffect.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

void TextEffect::Start() {
  auto* text = gameObject().GetComponent<eng::Text>();
  if (!text) {
    eng::LogWarning("TextEffect: 対象のUIが見つかりません.:" + gameObject().Path());
    return;
  }
  _blink = eng::DOFade(*text, 0, kFadeSeconds)->SetEase(eng::Ease::InOutCubic)->SetLoops(-1, eng::LoopType::Restart);
}

void TextEffect::OnEnable() {
  if (_blink) _blink->Play();
}

void TextEffect::OnDisable() {
  if (_blink) _blink->Pause();
}
