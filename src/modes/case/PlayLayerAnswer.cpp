// Taps on the case picture: window pixels -> canvas -> picture pixels, judged
// against the section's answer rectangle; and the rectangle drawn over the
// picture in debug mode so a content author can see the regions.
#include <sstream>

#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "core/Timer.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "modes/case/AnswerRect.h"
#include "engine/ui/PicturePixels.h"
#include "modes/case/PlayLayer.h"
#include "progress/SoundManager.h"

using eng::GameObject;

namespace {
GameObject* AnswerIconOf(const eng::ObjectRef& ref, GameObject& layer) {
  return ref ? ref.get() : layer.Find("AnswerIcon");
}
}  // namespace

eng::Canvas* PlayLayer::PlayCanvas() const {
  if (_canvas)
    if (auto* c = _canvas->GetComponent<eng::Canvas>()) return c;
  return eng::Input::FindCanvas(gameObject().scene());
}

eng::Vec2 PlayLayer::GetAnswerImagePosition() const {
  eng::Canvas* canvas = PlayCanvas();
  eng::Vec2 screen = app().input().mousePosition();
  return canvas ? canvas->ScreenToCanvas(screen) : screen;
}

eng::Vec2 PlayLayer::GetStageImagePosition() const {
  eng::Canvas* canvas = PlayCanvas();
  eng::Vec2 screen = app().input().mousePosition();
  if (!canvas || !_stageImage) return {0, 0};
  if (auto pixel = eng::PicturePixels::ScreenToPixel(*canvas, *_stageImage, screen)) return *pixel;
  // No picture: the element stands for a picture of the measured size.
  eng::Vec2 local = _stageImage->rectTransform().CanvasToLocal(canvas->ScreenToCanvas(screen));
  return eng::PicturePixels::LocalToPixel(local, _stageImage->rectTransform().LocalRect(), _originalTextureSize);
}

void PlayLayer::ShowAnswerIcon() {
  GameObject* icon = AnswerIconOf(_answerIcon, gameObject());
  if (!icon) return;
  eng::Vec2 canvasPoint = GetAnswerImagePosition();
  GameObject* parent = icon->parent();
  icon->rect().SetLocalPosition(parent ? parent->rect().CanvasToLocal(canvasPoint) : canvasPoint);
  icon->SetActive(true);
}

void PlayLayer::OnClickStageImage() {
  if (auto* s = SoundManager::Instance()) s->PlaySound("play_tap");
  GameObject* icon = AnswerIconOf(_answerIcon, gameObject());
  if (_answerCheck) return;
  if (_answerPattern != AnswerPattern::TapAnserButton && icon && icon->activeSelf()) return;
  auto* gm = GameManager::Instance();
  if (gm->isVivration) app().platform().haptics().Impact();
  if (_isShake && _stageImageObj) {
    _stageImageObj->rect().SetLocalPosition(_stageImageHome);
    eng::DOShakePosition(*_stageImageObj, 0.5f, 10, 10);
  }
  if (!gm->isPlaying) return;
  // The click itself is the touch of this frame; the tracker may have missed a
  // press and release that came within one frame.
  ShowAnswerIcon();
  _touchPosition = GetStageImagePosition();
  if (_answerPattern == AnswerPattern::TapAnserButton) {
    if (_answerButton) _answerButton->SetActive(true);
    return;
  }
  CheckAnswerConfirmation();
}

void PlayLayer::CheckAnswerConfirmation() {
  if (_answerCheck || !_hasSection) return;
  _answerCheck = true;
  bool hit = AnswerRect::Of(currentSectionData).Contains(_touchPosition);
  std::ostringstream line;
  line << "### Answer : (" << _touchPosition.x << ", " << _touchPosition.y << ") " << (hit ? "hit" : "miss");
  eng::Log(line.str());
  app().Invoke(&gameObject(), kJudgeDelay, [this, hit, visit = _visit] {
    // Gone back to the list meanwhile: the judgement no longer leads anywhere.
    if (visit != _visit || !IsCurrentLayer()) {
      eng::Log("PlayLayer: left before the judgement was shown");
      return;
    }
    if (hit) ShowClearLayer();
    else ShowMissLayer();
  });
  if (GameTimer) GameTimer->IsCount = false;
}

void PlayLayer::OnClickAnswer() {
  if (auto* s = SoundManager::Instance()) s->PlaySound("btn_click");
  GameObject* icon = AnswerIconOf(_answerIcon, gameObject());
  if (icon && icon->activeSelf()) return;
  auto* gm = GameManager::Instance();
  if (gm->isVivration) app().platform().haptics().Impact();
  if (!gm->isPlaying) return;
  if (_touchManager.getTouch()._touch_flag) ShowAnswerIcon();
  app().Invoke(&gameObject(), kJudgeDelay, [this, visit = _visit] {
    if (visit == _visit && IsCurrentLayer()) ShowClearLayer();
  });
}

void PlayLayer::SetDebugMode(int32_t stageId, int32_t sectionId) {
  if (!_answerLayer || !_stageImage || !_hasSection) return;
  PlaceAnswerLayer();
  std::ostringstream line;
  AnswerRect r = AnswerRect::Of(currentSectionData);
  line << "### AnswerLayer : case " << stageId + 1 << " section " << sectionId + 1 << " centre (" << r.x << ", "
       << r.y << ") size " << r.w << " x " << r.h << ", magnification " << _spriteMagnification;
  eng::Log(line.str());
}

// The overlay is placed through the same mapping the judging uses, so it covers
// exactly the judged pixels whatever the picture's size or the element's layout.
void PlayLayer::PlaceAnswerLayer() {
  auto native = _stageImage->NativeSize();
  eng::Vec2 size = native && native->x > 0 && native->y > 0 ? *native : _originalTextureSize;
  eng::Rect drawn = native ? _stageImage->DrawnRect() : _stageImage->rectTransform().LocalRect();
  eng::Rect local = eng::PicturePixels::PixelRectToLocal(AnswerRect::Of(currentSectionData).PixelBounds(), drawn, size);
  eng::RectTransform& rt = _answerLayer->rectTransform();
  eng::Vec2 parentPivot = _stageImage->rectTransform().pivot();
  rt.SetAnchors(parentPivot, parentPivot);
  rt.SetPivot({0, 0});
  rt.SetAnchoredPosition({local.x, local.y});
  rt.SetSize({local.w, local.h});
}
