/*
 * Decides, at the start and again at the close of the title, whether the case runs with its before
 * picture. Both steps use the same test: no start dialog, a ComparisonPlayLayer on the play object
 * and a picture named by the case. When one of these fails, the close leads to the start dialog or
 * straight to the question.
 */
#include "modes/comparison/ComparisonPlayTitleLayer.h"

#include "content/PicturePath.h"
#include "content/StageData.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "modes/case/CaseFlow.h"
#include "modes/comparison/ComparisonPlayLayer.h"

namespace {
// A case whose "illust" is missing or empty has no before picture.
bool HasBeforePicture(const StageData* stage) { return stage && stage->Illust && !stage->Illust->empty(); }
}  // namespace

void ComparisonPlayTitleLayer::Start() {
  PlayTitleLayer::Start();
  ComparisonPlayLayer* comparison = FindComparison();
  if (!comparison) return;
  // With the start dialog the case is played without the before picture.
  if (!isStartImage() && HasBeforePicture(CaseFlow::SelectedStage("ComparisonPlayTitleLayer"))) {
    comparison->ShowBeforeUnderTitle();
    SetStageImage(comparison->BeforeImage());
  } else {
    comparison->ShowWithoutBefore();
  }
}

void ComparisonPlayTitleLayer::Close() {
  // When BeginClose answers false nothing below runs, so the case is not started by that call.
  if (!BeginClose()) return;
  if (isStartImage()) {
    ShowStartDialog();
    return;
  }
  ComparisonPlayLayer* comparison = FindComparison();
  if (comparison && HasBeforePicture(CaseFlow::SelectedStage("ComparisonPlayTitleLayer"))) {
    comparison->ShowBeforeAtStart();
    SetStageImage(comparison->BeforeImage());
  } else {
    // The question is shown even when no comparison layer was found, so the case can still be
    // played.
    if (comparison) comparison->ShowWithoutBefore();
    CaseFlow::ShowQuestion();
  }
  DestroySelf();
}

void ComparisonPlayTitleLayer::SetStageImage(eng::Image* img) {
  const StageData* stage = CaseFlow::SelectedStage("ComparisonPlayTitleLayer");
  if (!img || !HasBeforePicture(stage)) return;
  std::string path = PicturePath(PictureKind::Stage, *stage->Illust);
  img->SetSprite(path);
  // No native size after SetSprite is taken as a picture that did not load; an empty path is not
  // reported.
  if (!path.empty() && !img->NativeSize())
    eng::LogWarning("ComparisonPlayTitleLayer: the before picture \"" + path + "\" is missing");
}

// Null has two causes, no play object or no component on it, and only the second is logged here.
ComparisonPlayLayer* ComparisonPlayTitleLayer::FindComparison() const {
  eng::GameObject* play = CaseFlow::PlayLayerObject();
  auto* comparison = play ? play->GetComponent<ComparisonPlayLayer>() : nullptr;
  if (play && !comparison)
    eng::LogWarning("ComparisonPlayTitleLayer: " + play->name() + " has no ComparisonPlayLayer; showing the question");
  return comparison;
}
