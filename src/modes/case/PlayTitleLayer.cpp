/*
 * Fills and animates an overlay with a numbered caption and a name, then passes control on when it
 * is closed. Awake looks up the two texts, so SetText has nothing to write to before it has run.
 * Awake, Start and DeclareFields each run the IntroOverlay step first.
 */
#include "modes/case/PlayTitleLayer.h"

#include <cstdio>

#include "engine/app/App.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

void PlayTitleLayer::DeclareFields(eng::FieldSet& f) {
  IntroOverlay::DeclareFields(f);
  // The prefix string, not to be confused with _stageText, the text element it is written to.
  f.Add("stageText", stageText);
  f.Add("_isStartImage", _isStartImage);
}

void PlayTitleLayer::Awake() {
  IntroOverlay::Awake();
  if (auto* o = gameObject().FindByName("StageText")) _stageText = o->GetComponent<eng::Text>();
  if (auto* o = gameObject().FindByName("Text")) _text = o->GetComponent<eng::Text>();
}

// The plate opens from a line, as the play screen's own title does.
void PlayTitleLayer::Start() {
  IntroOverlay::Start();
  if (auto* plate = gameObject().Find("Plate")) {
    // Only the height starts at 0, so the plate unfolds vertically; OutBack carries it slightly
    // past full size before it settles.
    plate->rect().SetLocalScale({1, 0, 1});
    eng::DOScale(*plate, eng::Vec3{1, 1, 1}, 0.4f)->SetEase(eng::Ease::OutBack);
  }
}

// Pads but never cuts: 7 gives "CASE 07" and 123 gives "CASE 123". The buffer has room for any
// int32_t.
std::string PlayTitleLayer::StageCaption(const std::string& prefix, int32_t stageId) {
  char number[16];
  std::snprintf(number, sizeof number, "%02d", stageId);
  return prefix + number;
}

void PlayTitleLayer::SetText(int32_t stageId, const std::string& text) {
  if (_stageText) _stageText->SetText(StageCaption(stageText, stageId));
  if (_text) _text->SetText(text);
}

void PlayTitleLayer::Close() {
  // When BeginClose refuses, neither the dialog nor the question is started.
  if (!BeginClose()) return;
  if (_isStartImage) ShowStartDialog();
  else HandOverToQuestion();
}
