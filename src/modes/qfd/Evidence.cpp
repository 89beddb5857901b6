/*
 * Turns press, drag and release on a card into a verdict on the section. While the card moves, the
 * UIContact callbacks installed in Start keep _chosen, _choice and _data in step with the suspect
 * under it, and OnPointerUp reads only _choice to decide whether to call Judge. Judge then picks
 * the clear or the miss layer. The start position has to be stored before the card first moves, so
 * OnPointerDown and ResetPosition run Start themselves if it has not run yet.
 */
#include "modes/qfd/Evidence.h"

#include "content/PicturePath.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIContact.h"
#include "engine/ui/UiTweens.h"
#include "modes/case/CaseFlow.h"
#include "modes/qfd/QFDFlow.h"
#include "modes/qfd/Susoect.h"

// The screen height cancels out of the y term, so both axes scale by 750 / width: on a screen 1500
// pixels wide, 100 pixels move the card 50 units either way. A screen without a size gives no
// movement instead of a division by zero.
eng::Vec2 Evidence::DragDelta(eng::Vec2 pixels, eng::Vec2 screen) {
  if (screen.x <= 0 || screen.y <= 0) return {0, 0};
  float w = screen.x, h = screen.y;
  return {pixels.x * 375.0f / (w * 0.5f), pixels.y * 667.0f / (h * 0.5f) * (750.0f / w * h / 1334.0f)};
}

void Evidence::Start() {
  // Start may run again after an early call; taking the position a second time could store a place
  // the card was dragged to.
  if (!_started) _initPos = gameObject().rect().LocalPosition();
  _started = true;
  auto* contact = gameObject().GetComponent<eng::UIContact>();
  if (!contact) {
    eng::LogWarning("Evidence: " + gameObject().Path() + " has no UIContact; it cannot be dropped on a suspect");
    return;
  }
  contact->onEnter = [this](eng::UIContact& other) {
    if (auto* suspect = other.gameObject().GetComponent<Susoect>()) OnContactEnter(*suspect);
  };
  contact->onExit = [this](eng::UIContact& other) {
    if (auto* suspect = other.gameObject().GetComponent<Susoect>()) OnContactExit(*suspect);
  };
}

eng::Vec2 Evidence::ScreenSize() const {
  eng::Canvas* canvas = eng::Input::FindCanvas(gameObject().scene());
  return canvas ? canvas->screenSize() : eng::Vec2{750, 1334};
}

void Evidence::OnPointerDown(const eng::PointerEvent& e) {
  if (!_started) Start();
  _data.reset();
  _chosen = nullptr;
  _choice = kNoChoice;
  _beganpos = e.screenPosition;
  _isClick = true;
  // Drawn above the other cards of its row.
  gameObject().SetSiblingIndex(4);
}

void Evidence::OnDrag(const eng::PointerEvent& e) {
  if (!_isClick) return;
  eng::Vec2 move = DragDelta(e.screenPosition - _beganpos, ScreenSize());
  gameObject().rect().SetLocalPosition(gameObject().rect().LocalPosition() + move);
  // Each event moves the card by the step since the last one, so the reference point moves along.
  _beganpos = e.screenPosition;
}

void Evidence::OnPointerUp(const eng::PointerEvent&) {
  if (!_isClick) return;
  _isClick = false;
  eng::DOLocalMove(gameObject(), _initPos, kReturnTime);
  // "null" means no suspect was touched, while an empty _choice is a suspect without an Answer,
  // which Judge counts as a miss.
  if (_choice == kNoChoice) return;
  Judge();
}

void Evidence::ResetPosition() {
  if (!_started) Start();
  _isClick = false;
  _choice = kNoChoice;
  _chosen = nullptr;
  gameObject().rect().SetLocalPosition(_initPos);
}

void Evidence::OnContactEnter(Susoect& suspect) {
  if (!suspect.Data()) {
    eng::LogWarning("Evidence: the suspect card " + suspect.gameObject().Path() + " has no suspect; it cannot be judged");
    return;
  }
  _data = *suspect.Data();
  _choice = _data->Answer;
  _chosen = &suspect;
}

// Only leaving the suspect chosen ends the choice; a card that still lies on
// another suspect chooses that one.
void Evidence::OnContactExit(Susoect& suspect) {
  if (&suspect != _chosen) return;
  _chosen = nullptr;
  _choice = kNoChoice;
  _data.reset();
  // If several suspects with data are still touched, the last one in the list is chosen, since
  // each call overwrites the one before.
  if (auto* contact = gameObject().GetComponent<eng::UIContact>())
    for (eng::UIContact* other : contact->touching())
      if (auto* s = other->gameObject().GetComponent<Susoect>(); s && s->Data()) OnContactEnter(*s);
}

std::string Evidence::SpriteName() const {
  auto* image = gameObject().GetComponent<eng::Image>();
  if (!image) return "";
  const std::string& sprite = image->sprite();
  size_t slash = sprite.find_last_of('/');
  return slash == std::string::npos ? sprite : sprite.substr(slash + 1);
}

void Evidence::Judge() {
  std::string name = SpriteName();
  eng::Log(name);
  auto* layers = LayerManager::Instance();
  if (_choice.empty()) {
    layers->SetLayer(QFDFlow::kMissLayer);
    return;
  }
  StageData* stage = CaseFlow::SelectedStage("Evidence");
  if (!stage || stage->Section.size() <= size_t(QFDFlow::kToolSection)) {
    eng::LogWarning("Evidence: the case has no fifth section naming the decisive evidence; the drop is not judged");
    return;
  }
  const std::string& decisive = stage->Section[size_t(QFDFlow::kToolSection)].Evidence;
  // The empty check keeps a card without a picture from matching a section that names no evidence.
  bool right = !name.empty() && StripPng(decisive) == name;
  layers->SetLayer(right ? QFDFlow::kClearLayer : QFDFlow::kMissLayer);
}
