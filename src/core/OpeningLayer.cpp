/*
 * Plays the opening overlay in one of two modes. Begin runs either a timed tween sequence over a
 * picture and a fade cover, which destroys the object at its end, or a typed text that TypeNext
 * extends one character per timer call. Awake must have looked up the child objects first; a child
 * that is absent is skipped. Typing and the close click share setCompleted, which stops the typing
 * and decides whether a click removes the overlay.
 */
#include "core/OpeningLayer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace {
// Bytes of the UTF-8 character starting at `s[i]`.
size_t CharLength(const std::string& s, size_t i) {
  // Plain char may be signed, so without the cast a byte such as 0xE3 would be negative and pass
  // the ASCII test.
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte's top bits give the length: 0xE3 >> 4 is 14, so 3 bytes. A stray continuation
  // byte counts as 1, which keeps the typing moving.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  // A character cut off at the end of the string is clamped to the bytes left; `i` must be below
  // the size.
  return std::min(n, s.size() - i);
}
}  // namespace

void OpeningLayer::DeclareFields(eng::FieldSet& f) {
  f.AddCustom("EaseType", [this](const nlohmann::json& j) -> std::string {
    if (!j.is_string() || !eng::ParseEase(j.get<std::string>(), &EaseType))
      return "expected an ease name such as \"OutQuad\" or \"Flash\"";
    return {};
  });
  f.Add("_motionTime", _motionTime);
  f.Add("_prorogueList", _prorogueList);
  f.Add("_openingText", _openingText);
  f.Add("_textSpeed", _textSpeed);
}

void OpeningLayer::Awake() {
  if (auto* o = gameObject().Find("ProrogueImage")) _prorogueImage = o->GetComponent<eng::Image>();
  if (auto* o = gameObject().Find("OpeningText")) displayText = o->GetComponent<eng::Text>();
  if (auto* o = gameObject().Find("Fade")) _fadeImage = o->GetComponent<eng::Image>();
  gameObject().RegisterMessage("OnClickClose", [this] { OnClickClose(); });
}

void OpeningLayer::Begin(int32_t mode) {
  _isOpening = mode;
  if (mode == 1) RunStartup();
  else if (mode == 2) RunPlaytap();
}

// With the default M = 4 the cover darkens over 0-2 s, the frames run from 3 to 7 s, the cover
// returns over 9-11 s and the object goes at 12 s. StartupDuration repeats this sum as M + 8, so
// change both together.
void OpeningLayer::RunStartup() {
  if (displayText) displayText->gameObject().SetActive(false);
  const float f = 2.0f, M = _motionTime;
  auto seq = app().tweens().Sequence(&gameObject());
  if (_fadeImage) {
    _fadeImage->SetAlpha(0);
    seq->Insert(0, eng::DOFade(*_fadeImage, 1, f));
    seq->Insert(f + 1 + M + 2, eng::DOFade(*_fadeImage, 1, f));
  }
  seq->InsertCallback(f, [this] {
    if (_prorogueImage) _prorogueImage->SetColor({1, 1, 1, 1});
    if (_fadeImage) eng::DOFade(*_fadeImage, 0, 1);
  });
  int frames = int(_prorogueList.size());
  if (_prorogueImage && frames > 0) {
    _prorogueImage->SetSprite(_prorogueList[0]);
    // The value runs from 0 to the last index and is floored: 2.7 shows frame 2. The clamp keeps
    // an ease that overshoots inside the list.
    auto frameTween = app().tweens().Value(&gameObject(), 0, float(frames - 1), M, [this, frames](float v) {
      int i = std::clamp(int(std::floor(v)), 0, frames - 1);
      _prorogueImage->SetSprite(_prorogueList[size_t(i)]);
      if (i + 1 < frames) _prorogueImage->PrepareSprite(app().resources(), _prorogueList[size_t(i + 1)]);
    });
    frameTween->SetEase(EaseType);
    seq->Insert(f + 1, frameTween);
  }
  seq->InsertCallback(2 * f + 1 + M + 2, [this] {
    if (_prorogueImage) _prorogueImage->SetColor({1, 1, 1, 0});
    if (_fadeImage) eng::DOFade(*_fadeImage, 0, 1);
  });
  seq->InsertCallback(2 * f + 1 + M + 3, [this] { gameObject().scene().Destroy(&gameObject()); });
}

void OpeningLayer::RunPlaytap() {
  if (_prorogueImage) _prorogueImage->gameObject().SetActive(false);
  // The cover stays as a dark backdrop behind the typed text.
  if (_fadeImage) _fadeImage->SetAlpha(0.85f);
  GameManager::Instance()->isPlaying = false;
  auto* ui = UIManager::Instance();
  ui->DialogDispTime = 0.5f;
  if (auto* over = ui->overFade()) over->SetActive(true);
  if (!displayText) return;
  displayText->SetText("");
  TypeNext(0);
}

// Progress is counted in bytes but moves by whole characters, so the prefix never ends inside one
// of valid UTF-8. For a 1-byte then a 3-byte character the calls get 0 and 1, and the text
// completes at 4.
void OpeningLayer::TypeNext(size_t shownBytes) {
  if (setCompleted) return;
  if (shownBytes >= _openingText.size()) {
    setCompleted = true;
    return;
  }
  size_t next = shownBytes + CharLength(_openingText, shownBytes);
  displayText->SetText(_openingText.substr(0, next));
  if (next >= _openingText.size()) {
    setCompleted = true;
    return;
  }
  app().Invoke(&gameObject(), _textSpeed, [this, next] { TypeNext(next); });
}

void OpeningLayer::OnClickClose() {
  if (_isOpening != 2) return;
  auto* gm = GameManager::Instance();
  if (setCompleted) {
    LayerManager::Instance()->SetLayer(gm->PlayLayerName);
    gameObject().scene().Destroy(&gameObject());
  } else {
    if (displayText) displayText->SetText(_openingText);
    // A TypeNext call still pending sees this flag and returns, so it can't replace the full text
    // with a shorter prefix.
    setCompleted = true;
    LayerManager::Instance()->SetLayer(gm->PlayLayerName);
  }
}
