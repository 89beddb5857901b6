/*
 * Runs a section with two stacked pictures: SetStageImage puts the previous section's picture
 * opaque over the current one, and closing the question dialog fades it out. The reveal section
 * skips play and uses the same fade, whose completion opens the result screen. The entry counter,
 * the fade tween and GameManager's isPlaying flag tie these steps together: the counter voids
 * callbacks of earlier visits, and the flag gates the buttons.
 */
#include "modes/kq/KQPlayLayer.h"

#include <sstream>

#include "content/EditorSettingData.h"
#include "content/PicturePath.h"
#include "content/StageData.h"
#include "core/DialogBase.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/CasePlaySupport.h"
#include "modes/case/ReviewDialog.h"
#include "modes/kq/KQFlow.h"

void KQPlayLayer::DeclareFrontispieceField(eng::FieldSet& f) { f.Add("_frontispieceNum", _frontispieceNum); }

void KQPlayLayer::Create() {
  CreatePlayScreen();
  eng::GameObject* stage = gameObject().Find("StageImage");
  eng::GameObject* cover = gameObject().Find("StageImage2");
  _stageImage2 = cover ? cover->GetComponent<eng::Image>() : nullptr;
  if (!_stageImage2) eng::Log("対象のUIが見つかりません.:StageImage2");
  // The previous picture lies right over the case picture, under the word
  // panel, the title plate and the marker.
  if (stage && cover && cover->parent() == stage->parent()) cover->SetSiblingIndex(stage->SiblingIndex() + 1);
  // The cover starts transparent, so it hides nothing before SetStageImage gives it a picture.
  if (_stageImage2) _stageImage2->SetAlpha(0);
  // The shared row's dots are laid out by code; this screen's dots stay where
  // its scene puts them.
  if (eng::GameObject* row = gameObject().Find("Progress")) row->SetActive(false);
  // Each dot's own active flag is recorded here, keyed by its address, for PlaceProgressDot to
  // read back later.
  if (eng::GameObject* row = gameObject().Find("KQProgress"))
    for (auto& dot : row->children()) _dotShown[dot.get()] = dot->activeSelf();
  // Closing the question is what uncovers the current picture; this fade has no follow-up step.
  if (auto* question = UIManager::Instance()->GetDialog("QuestionDialog"))
    question->HideDialogCallback = [this] { FadeStageImage2(kFadeSeconds); };
}

// The counter goes up before the base entry runs, so a reveal started during that entry captures
// the new number. A callback that captured 2 finds 3 after the next entry and stops.
void KQPlayLayer::Initialize() {
  _entry += 1;
  _revealing = false;
  PlayLayer::Initialize();
}

// Both tests are needed: this layer must be the manager's current one, and its object must be
// active in the hierarchy.
bool KQPlayLayer::IsShownLayer() const {
  auto* layers = LayerManager::Instance();
  return layers && layers->LayerNanme() == gameObject().name() && gameObject().activeInHierarchy();
}

void KQPlayLayer::SetStageImage() {
  PlayLayer::SetStageImage();
  if (!_stageImage2) return;
  // A fade still running from before would go on lowering the alpha of the picture set below, so
  // it is stopped first.
  if (_fade2) _fade2->Kill();
  _fade2.reset();
  auto* gm = GameManager::Instance();
  StageData* stage = CaseFlow::SelectedStage("KQPlayLayer");
  // The first section has no predecessor, so the cover stays transparent. This also keeps the
  // subtraction below from going under zero.
  if (!stage || gm->CurrentSection == 0) {
    _stageImage2->SetAlpha(0);
    return;
  }
  // The previous section's own picture, also when the case names one for all.
  size_t previous = size_t(gm->CurrentSection - 1);
  // In section 2 this takes the picture of Section[1]. An index past the end gives an empty path,
  // which is reported below.
  std::string path = previous < stage->Section.size() ? PicturePath(PictureKind::Stage, stage->Section[previous].Illust) : "";
  _stageImage2->SetSprite(path);
  if (path.empty() || !_stageImage2->NativeSize())
    eng::LogWarning("KQPlayLayer: the previous picture \"" + path + "\" of case " +
                    std::to_string(gm->SelectStageNumber + 1) + " is missing");
  _stageImage2->SetAlpha(1);
}

// Fades the cover to transparent and then runs the optional follow-up. Without a cover image the
// follow-up runs at once, so the reveal still reaches the result screen. A new call replaces a
// fade in progress.
void KQPlayLayer::FadeStageImage2(float seconds, std::function<void()> then) {
  if (!_stageImage2) {
    if (then) then();
    return;
  }
  if (_fade2) _fade2->Kill();
  _fade2 = eng::DOFade(*_stageImage2, 0, seconds);
  if (then) _fade2->OnComplete(std::move(then));
}

bool KQPlayLayer::IsListEntry(const std::string& prev) const { return prev == KQFlow::kList || prev == KQFlow::kTop; }

// True tells the caller that the section has been handled here by the reveal; false leaves it to
// ordinary play.
bool KQPlayLayer::EnterUnplayedSection() {
  if (GameManager::Instance()->CurrentSection != KQFlow::kRevealSection) return false;
  Reveal();
  return true;
}

void KQPlayLayer::Reveal() {
  // With the flag off, the back button and the hint do nothing to interrupt the fade.
  GameManager::Instance()->isPlaying = false;
  _revealing = true;
  eng::Log("### KQ reveal : case " + std::to_string(GameManager::Instance()->SelectStageNumber + 1));
  FadeStageImage2(kFadeSeconds, [this, entry = _entry] {
    // The player may have left or entered again during the three seconds; in either case this
    // callback must not change the screen.
    if (entry != _entry || !IsShownLayer()) return;
    _revealing = false;
    CaseFlow::ChangeLayer(KQFlow::kResult, true);
  });
}

// A dot hidden for a shorter case comes back as the scene has it for a longer one.
void KQPlayLayer::PlaceProgressDot(eng::GameObject& dot, int32_t, int32_t) {
  // A dot that was not recorded in Create is shown.
  auto it = _dotShown.find(&dot);
  dot.SetActive(it == _dotShown.end() || it->second);
}

bool KQPlayLayer::ShowFrontispiece() {
  // The selected case counts from 0 and the field from 1: a field of 3 matches selected number 2.
  // The default 0 matches no case from 0 up.
  if (GameManager::Instance()->SelectStageNumber + 1 != _frontispieceNum) return false;
  return CreateFrontispiece() != nullptr;
}

// The question dialog always opens; when the review prompt is due it opens over
// it, and closing the prompt leaves the question where it was.
void KQPlayLayer::OpenQuestionDialog() {
  eng::Log("=== show Question === ");
  auto* ui = UIManager::Instance();
  ui->ShowDialog("QuestionDialog");
  _reviewCount += 1;
  if (CasePlaySupport::ReviewPromptDue(_reviewCount, GameManager::Instance()->IsReviewDone)) {
    // The count restarts before the dialog is looked up, so a missing prompt also waits for a full
    // new count.
    _reviewCount = 0;
    if (auto* review = dynamic_cast<ReviewDialog*>(ui->GetDialog("ReviewDialog"))) {
      review->SetDefaultEvent(EditorSettingData::Get().REVIEW_DEFAULT_TEXT, false);
      ui->ShowDialog("ReviewDialog");
    } else {
      eng::LogWarning("KQPlayLayer: the scene has no ReviewDialog for the review prompt");
    }
  }
  // Logs the overlay's anchored position with the fractions cut off: 12.7 is written as 12.
  if (eng::GameObject* overlay = gameObject().Find("StageImage/AnswerLayer")) {
    eng::Vec2 p = overlay->rect().anchoredPosition();
    std::ostringstream line;
    line << "### SetDebugMode X:" << int(p.x) << ",Y:" << int(p.y);
    eng::Log(line.str());
  }
}

// Both ways out of a judged tap call this after switching layers, so the icon is not left over the
// picture.
void KQPlayLayer::HideAnswerIcon() {
  if (eng::GameObject* icon = gameObject().Find("AnswerIcon")) icon->SetActive(false);
}

void KQPlayLayer::ShowClearLayer() {
  LayerManager::Instance()->SetLayer(KQFlow::kClear);
  HideAnswerIcon();
}

void KQPlayLayer::ShowMissLayer() {
  LayerManager::Instance()->SetLayer(KQFlow::kMiss);
  HideAnswerIcon();
}

// Only during play: the title, the question and the reveal cannot be left.
void KQPlayLayer::OnPointerClickBtnBack() {
  auto* gm = GameManager::Instance();
  if (!gm->isPlaying) return;
  CasePlaySupport::PlayClick();
  // Cleared before the change of layer, so a second press finds play stopped and returns early.
  gm->isPlaying = false;
  CaseFlow::ChangeLayer(KQFlow::kList, true);
}

// Unlike the back button, the click sounds even when play is stopped and no dialog follows.
void KQPlayLayer::OnPointerClickHint() {
  CasePlaySupport::PlayClick();
  auto* gm = GameManager::Instance();
  if (!gm->isPlaying) return;
  gm->isPlaying = false;
  UIManager::Instance()->ShowDialog("HintDialog");
}
