#include "modes/order/OrderPlayLayer.h"

#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"

float OrderPlayLayer::DotX(int32_t sections, int32_t index) {
  return float(sections - 1) * -70.0f + float(index) * 135.0f;
}

void OrderPlayLayer::Create() { CreatePlayScreen(); }

void OrderPlayLayer::DeclareComparisonField(eng::FieldSet&) {}

void OrderPlayLayer::DeclareFrontispieceField(eng::FieldSet& f) { f.Add("_frontispieceNum", _frontispieceNum); }

// The row sits at the height the scene gives it. A dot hidden for a shorter
// case is shown again: left hidden, a later case of more sections would lack
// the dots of its last sections.
void OrderPlayLayer::PlaceProgressDot(eng::GameObject& dot, int32_t sections, int32_t index) {
  dot.SetActive(true);
  dot.rect().SetLocalPosition({DotX(sections, index), 0});
}

bool OrderPlayLayer::ShowFrontispiece() {
  if (GameManager::Instance()->SelectStageNumber + 1 != _frontispieceNum) return false;
  return CreateFrontispiece() != nullptr;
}

// The question dialog always opens; when the review prompt is due it opens over
// it, and closing the prompt leaves the question where it was.
void OrderPlayLayer::OpenQuestionDialog() {
  OpenQuestionWithReviewOver("OrderPlayLayer");
}
