/*
 * Holds the steps that the case lists and the play screen would otherwise repeat: reading the case
 * number, deciding on the review prompt, opening and paging dialogs, and animating the title
 * plate. The functions keep no state of their own; they read and write the flags of GameManager
 * and UIManager. The two plate functions return at once and report their end through the finish
 * callback.
 */
#include "modes/case/CasePlaySupport.h"

#include <charconv>

#include "content/EditorSettingData.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "modes/case/ReviewDialog.h"
#include "progress/SoundManager.h"

namespace {
// Tweens the height alone; x and z keep the scale they have at the moment of the call.
void ScaleY(eng::GameObject& o, float y, float duration) {
  eng::Vec3 s = o.rect().localScale();
  eng::DOScale(o, {s.x, y, s.z}, duration);
}
void Show(eng::Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}
}  // namespace

namespace CasePlaySupport {

void PlayClick() {
  if (auto* s = SoundManager::Instance()) s->PlaySound("btn_click");
}

// The whole text must be a number: "12" gives 12, while "12a", an empty text or a value too big
// for int32_t gives the fallback. "-1" parses, so the caller still has to check the range.
int32_t CaseIndexOf(const std::string& selectStageName, int32_t fallback) {
  int32_t value = 0;
  const char* end = selectStageName.data() + selectStageName.size();
  auto [ptr, ec] = std::from_chars(selectStageName.data(), end, value);
  if (ec != std::errc() || ptr != end) {
    eng::LogWarning("SelectStageName \"" + selectStageName + "\" is not a case number; using " + std::to_string(fallback));
    return fallback;
  }
  return value;
}

std::string ListLayerName() {
  return GameManager::Instance()->_useStageSelectPage ? "StageSelectPageLayer" : "StageSelectLayer";
}

// With ReviewCount 3, a count of 3 is not yet due and 4 is. It stays due for higher counts until
// reviewDone is set, as nothing here resets the count.
bool ReviewPromptDue(int32_t questionsShown, bool reviewDone) {
  return !reviewDone && RemoteDataManager::GetRemoteData().Status.ReviewCount < questionsShown;
}

void ShowReviewPrompt() {
  auto* ui = UIManager::Instance();
  auto* review = dynamic_cast<ReviewDialog*>(ui->GetDialog("ReviewDialog"));
  if (!review) {
    eng::LogWarning("the scene has no ReviewDialog; showing the question");
    ui->ShowDialog("QuestionDialog");
    return;
  }
  review->SetDefaultEvent(EditorSettingData::Get().REVIEW_DEFAULT_TEXT, true);
  ui->ShowDialog("ReviewDialog");
}

// The click sounds even when nothing opens. Clearing isPlaying before the dialog shows makes a
// second tap return false instead of opening another dialog.
bool OpenPlayDialog(const char* dialog, bool configTime) {
  PlayClick();
  auto* gm = GameManager::Instance();
  if (!gm->isPlaying) return false;
  gm->isPlaying = false;
  if (configTime) UIManager::Instance()->DialogDispTime = 0.5f;
  UIManager::Instance()->ShowDialog(dialog);
  return true;
}

// Pages count from 1, and FlickDialog gets the target page before NowPage follows. On page 2 of 3
// a flick to the right goes to page 1, and the next one does nothing. The ends are tested for
// equality, so NowPage must lie between 1 and MaxPage.
void FlickDialogPage(int32_t dialogType, bool toRight) {
  auto* ui = UIManager::Instance();
  if (toRight) {
    if (ui->NowPage == 1) return;
    ui->FlickDialog(UIManager::DialogType(dialogType), UIManager::FlickDirection::Right, ui->NowPage - 1);
    ui->NowPage -= 1;
  } else {
    if (ui->NowPage == ui->MaxPage) return;
    ui->FlickDialog(UIManager::DialogType(dialogType), UIManager::FlickDirection::Left, ui->NowPage + 1);
    ui->NowPage += 1;
  }
}

// Counted from the call, the plate unfolds at 0.3 s, the texts appear at 0.8 s, the fold starts at
// 2.8 s and finish runs at 3.8 s. The callbacks hold raw pointers, so the plate and texts must
// live as long as the sequence; a null one is skipped.
void PlayTitlePlate(eng::Component& layer, eng::Image* plate, eng::Text* stageText, eng::Text* titleText,
                    std::function<void()> finish) {
  auto seq = layer.app().tweens().Sequence(&layer.gameObject());
  seq->AppendInterval(0.3f);
  seq->AppendCallback([plate] {
    if (!plate) return;
    eng::GameObject& o = plate->gameObject();
    o.SetActive(true);
    eng::Vec3 s = o.rect().localScale();
    // The height starts from zero, or there would be nothing to unfold.
    o.rect().SetLocalScale({s.x, 0, s.z});
    ScaleY(o, 1, 0.5f);
  });
  seq->AppendInterval(0.5f);
  seq->AppendCallback([stageText, titleText] {
    Show(stageText, true);
    Show(titleText, true);
  });
  seq->AppendInterval(2.0f);
  seq->AppendCallback([plate, stageText] {
    if (plate) ScaleY(plate->gameObject(), 0, 0.5f);
    if (stageText) ScaleY(stageText->gameObject(), 0, 0.5f);
  });
  seq->AppendInterval(1.0f);
  seq->AppendCallback(std::move(finish));
}

void ShowShortTitlePlate(eng::Component& layer, eng::Image* plate, eng::Text* stageText, eng::Text* titleText,
                         std::function<void()> finish) {
  GameManager::Instance()->IsRetry = false;
  UIManager::Instance()->IsHeader(true);
  Show(plate, true);
  Show(stageText, true);
  Show(titleText, true);
  // A tween of 0.01 s folds the plate and the number almost at once, while the title text keeps
  // its scale.
  if (plate) ScaleY(plate->gameObject(), 0, 0.01f);
  if (stageText) ScaleY(stageText->gameObject(), 0, 0.01f);
  layer.app().Invoke(&layer.gameObject(), 2.0f, std::move(finish));
}

// Bytes of the form 10xxxxxx continue a character and are skipped, so a kana of three bytes counts
// as 1.
int32_t CharacterCount(const std::string& utf8) {
  int32_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace CasePlaySupport
