/*
 * Swaps a case between its before and after pictures by showing and hiding images over the play
 * screen, with a banner at each change a tap makes. The Show methods are the ways into a case, and
 * the tap handlers carry it on from there. PlayEffectText is shared by the changes and owns
 * _touchBlock. Two counters, _banner and _start, are captured by delayed callbacks so that these
 * can tell when a later banner or case start has overtaken them.
 */
#include "modes/comparison/ComparisonPlayLayer.h"

#include "core/LayerManager.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/PlayLayer.h"

using eng::GameObject;

namespace {
eng::Vec3 WithScaleY(GameObject& o, float y) {
  eng::Vec3 s = o.rect().localScale();
  return {s.x, y, s.z};
}
template <class G>
void SetShown(G* graphic, bool shown) {
  if (graphic) graphic->gameObject().SetActive(shown);
}
}  // namespace

void ComparisonPlayLayer::Start() { Create(); }

void ComparisonPlayLayer::Create() {
  // Start, PlayEffectText and the Show methods all come through here, so whichever runs first does
  // the setup. A second pass would hide the pictures again in the middle of a case.
  if (_created) return;
  _created = true;
  LayerBase::Create();
  _effectImage = FindChildComponent<eng::Image>("Effect");
  _beforeImage = FindChildComponent<eng::Image>("BeforeImage");
  _touchBefore = FindChildComponent<eng::Image>("TouchBefore");
  _touchPlayBefore = FindChildComponent<eng::Image>("TouchPlayBefore");
  _btnBefore = FindChildComponent<eng::Image>("btn_before");
  _effectText = FindChildComponent<eng::Text>("Effect/Text");
  _tapText = FindChildComponent<eng::Text>("TapText");
  GameObject* play = _canvas ? _canvas->Find("Layers/PlayLayer") : nullptr;
  // Without "Layers/PlayLayer" under the canvas the PlayLayer beside this component is used. It
  // may still be null, so each later use checks it.
  _playLayer = play ? play->GetComponent<PlayLayer>() : gameObject().GetComponent<PlayLayer>();
  if (!_playLayer) eng::LogWarning("ComparisonPlayLayer: no PlayLayer at \"Layers/PlayLayer\"; the header buttons stay as they are");

  if (_effectImage) {
    // Folded to zero height here so that the first banner has something to unfold from.
    _effectImage->rectTransform().SetLocalScale(WithScaleY(_effectImage->gameObject(), 0));
    SetShown(_effectImage, false);
  }
  SetShown(_beforeImage, false);
  SetShown(_tapText, false);
  SetShown(_touchPlayBefore, false);
  // Nothing to tap before a case has started on its before picture.
  SetShown(_touchBefore, false);
  SetPointerUp("TouchBefore", [this] { OnPointerUpTouchBefore(); });
  SetPointerUp("btn_before", [this] { OnPointerUpBtnBefore(); });
  SetPointerUp("TouchPlayBefore", [this] { OnPointerUpBtnTouchPlayBefore(); });
}

void ComparisonPlayLayer::Initialize() { LayerBase::Initialize(); }

void ComparisonPlayLayer::PlayEffectText(const std::string& txt, std::function<void()> callback) {
  Create();
  _touchBlock = true;
  if (_effectText) _effectText->SetText(txt);
  // Marks this banner as the newest. If banner 1 starts at 0 s and banner 2 at 1 s, the timer of
  // banner 1 finds _banner at 2 after 2 s and leaves the block alone; the timer of banner 2 clears
  // it at 3 s.
  int banner = ++_banner;
  // Otherwise the old sequence would go on folding the same object that the new one unfolds.
  if (_bannerSequence) _bannerSequence->Kill();
  if (_effectImage) {
    GameObject& effect = _effectImage->gameObject();
    effect.SetActive(true);
    _bannerSequence = app().tweens().Sequence(&gameObject());
    _bannerSequence->Append(eng::DOScale(effect, WithScaleY(effect, 1), kBannerIn));
    _bannerSequence->AppendInterval(kBannerHold);
    _bannerSequence->Append(eng::DOScale(effect, WithScaleY(effect, 0), kBannerOut));
  }
  // Runs for 0.5 + 1 + 0.5 = 2 s, the length of the sequence, but apart from it: killing the
  // sequence does not cancel this timer, and the callback comes even when there is no effect
  // image.
  app().Invoke(&gameObject(), kBannerSeconds, [this, banner, callback = std::move(callback)] {
    if (banner == _banner) {
      _touchBlock = false;
      SetShown(_effectImage, false);
    }
    if (callback) callback();
  });
}

void ComparisonPlayLayer::ShowBeforeUnderTitle() {
  Create();
  if (_playLayer) _playLayer->SetHeader(false);
  SetShown(_beforeImage, true);
  for (eng::Image* image : {_touchBefore, _touchPlayBefore, _btnBefore}) SetShown(image, false);
  SetShown(_tapText, false);
}

void ComparisonPlayLayer::ShowBeforeAtStart() {
  Create();
  // A question still due from an earlier start no longer matches and is dropped in
  // OpenFirstQuestion.
  ++_start;
  if (_playLayer) _playLayer->SetHeader(false);
  PlayEffectText(kBefore);
  SetShown(_beforeImage, true);
  SetShown(_touchBefore, true);
  SetShown(_touchPlayBefore, false);
  SetShown(_btnBefore, false);
  ShowTapText(kTapToChange);
}

void ComparisonPlayLayer::ShowWithoutBefore() {
  Create();
  ++_start;
  if (_playLayer) _playLayer->SetHeader(true);
  for (eng::Image* image : {_beforeImage, _touchBefore, _touchPlayBefore, _btnBefore}) SetShown(image, false);
  SetShown(_tapText, false);
}

void ComparisonPlayLayer::OnPointerUpTouchBefore() {
  // The block is checked here only; the two handlers used during play simply replace a running
  // banner.
  if (_touchBlock) return;
  CaseFlow::PlayClick();
  ChangeAfter();
}

void ComparisonPlayLayer::ChangeAfter() {
  // The start number is copied now and compared when the banner ends, 2 s later.
  PlayEffectText(kAfter, [this, start = _start] { OpenFirstQuestion(start); });
  if (_playLayer) _playLayer->SetHeader(true);
  SetShown(_touchBefore, false);
  SetShown(_tapText, false);
  SetShown(_beforeImage, false);
  SetShown(_btnBefore, true);
}

// Straight to the question dialog: the play screen's question step (review
// prompt, word panel) is left out for the first question of the case.
void ComparisonPlayLayer::OpenFirstQuestion(int start) {
  // The player may have left the case during the banner.
  auto* layers = LayerManager::Instance();
  // All must hold: no newer case start, this object's name still the current layer, and the object
  // active in the scene.
  if (start != _start || !layers || layers->LayerNanme() != gameObject().name() || !gameObject().activeInHierarchy())
    return;
  UIManager::Instance()->ShowDialog("QuestionDialog");
}

void ComparisonPlayLayer::OnPointerUpBtnBefore() {
  CaseFlow::PlayClick();
  PlayEffectText(kBefore);
  SetShown(_beforeImage, true);
  // The full tap area replaces the button, so the next tap can only lead back to the after
  // picture; OnPointerUpBtnTouchPlayBefore swaps them back.
  SetShown(_touchPlayBefore, true);
  SetShown(_btnBefore, false);
  ShowTapText(kTapToReturn);
}

void ComparisonPlayLayer::OnPointerUpBtnTouchPlayBefore() {
  CaseFlow::PlayClick();
  PlayEffectText(kAfter);
  SetShown(_beforeImage, false);
  SetShown(_btnBefore, true);
  SetShown(_tapText, false);
  SetShown(_touchPlayBefore, false);
}

void ComparisonPlayLayer::ShowTapText(const char* text) {
  if (!_tapText) return;
  _tapText->SetText(text);
  _tapText->gameObject().SetActive(true);
}
