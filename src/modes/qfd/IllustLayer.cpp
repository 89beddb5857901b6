/*
 * Looks up a section's answer rectangle by case and section index, then either lays the overlay on
 * it or tests a point against it. Touch logging runs separately, once per Update, from the layer's
 * own TouchManager.
 */
#include "modes/qfd/IllustLayer.h"

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"
#include "modes/case/CaseFlow.h"

namespace {
// Section ids count from 0 here; a missing case or an index outside its list gives null, which
// both callers check. The pointer refers into the stage's own list, so it is used at once and not
// kept.
const Section* SectionAt(int32_t stageId, int32_t sectionId) {
  StageData* stage = CaseFlow::StageAt(stageId, "IllustLayer");
  if (!stage || sectionId < 0 || size_t(sectionId) >= stage->Section.size()) return nullptr;
  return &stage->Section[size_t(sectionId)];
}
}  // namespace

void IllustLayer::DeclareFields(eng::FieldSet& f) {
  LayerBase::DeclareFields(f);
  f.Add("_stageImage", _stageImage);
  f.Add("_answerRec", _answerRec);
}

void IllustLayer::Create() {
  LayerBase::Create();
  _touch_manager = TouchManager(false, eng::Vec2{0, 0}, TouchManager::TouchPhase::Began);
  isDebugMode = GameManager::Instance()->isDebugMode;
  if (_answerRec) _answerRec.get()->SetActive(isDebugMode);
}

void IllustLayer::Update() {
  _touch_manager.update();
  if (!_touch_manager._touch_flag) return;
  switch (_touch_manager._touch_phase) {
    case TouchManager::TouchPhase::Began: eng::Log("### Began"); break;
    case TouchManager::TouchPhase::Moved: eng::Log("### Moved"); break;
    case TouchManager::TouchPhase::Ended: eng::Log("### Ended"); break;
    default: break;
  }
}

void IllustLayer::SetDebugMode(int32_t stageId, int32_t sectionId, eng::Vec2) {
  const Section* s = SectionAt(stageId, sectionId);
  eng::GameObject* overlay = _answerRec.get();
  if (!s || !overlay) return;
  eng::RectTransform& rt = overlay->rect();
  // With the pivot at the lower left, the local position below is the rectangle's corner and not
  // its centre.
  rt.SetPivot({0, 0});
  rt.SetLocalPosition({float(s->AnswerX), float(s->AnswerY)});
  rt.SetSize({float(s->AnswerW), float(s->AnswerH)});
}

// All four edges count as inside: AnswerX 10 and AnswerW 20 accept x from 10 to 30. An unknown
// section is a wrong answer.
bool IllustLayer::CheckAnswer(int32_t stageId, int32_t sectionId, eng::Vec2 point) {
  const Section* s = SectionAt(stageId, sectionId);
  if (!s) return false;
  return point.x >= float(s->AnswerX) && point.x <= float(s->AnswerX + s->AnswerW) && point.y >= float(s->AnswerY) &&
         point.y <= float(s->AnswerY + s->AnswerH);
}
