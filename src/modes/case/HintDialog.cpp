/*
 * Shows the current section's hint under a cover and runs whichever way of unlocking the rules
 * choose. Initialize reads the saved flags, sets up cover and content, and words the cover by the
 * same rule that a click on it applies again. The unlocking paths meet in OpneHint, which uncovers
 * the hint, writes the flag into the save record and reports it; the counted ones raise HintCount
 * first. The questionnaire and video paths go on after a half-second Invoke, and the review path
 * can leave the opening to another dialog.
 */
#include "modes/case/HintDialog.h"

#include "content/PicturePath.h"
#include "content/RemoteDataManager.h"
#include "content/Section.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/case/CaseDialogSupport.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/ReviewDialog.h"
#include "tracking/AnalyticsManager.h"
#include "ads/MaxAdManager.h"

using eng::Log;

void HintDialog::DeclareFields(eng::FieldSet& f) {
  f.AddEnum("_hintPattern", _hintPattern,
            {{"Text", HintPattern::Text}, {"PartiallyHidden", HintPattern::PartiallyHidden}});
  f.Add("_isReviewDialog", _isReviewDialog);
  f.Add("_backFade", _backFade);
  f.Add("_imageBG", _imageBG);
}

void HintDialog::Create() {
  DialogBase::Create();
  auto find = [this](const char* path) {
    eng::GameObject* o = gameObject().Find(path);
    if (!o) Log(std::string("対象のUIが見つかりません.:") + path);
    return o;
  };
  if (auto* o = find("cover/Text")) _hintTitleText = o->GetComponent<eng::Text>();
  _coverHint = find("cover");
  _closeButton = find("btn_close");
  SetPointerClick("btn_close", [this] { OnPointerClickBtnClose(); });
  SetPointerClick("cover/hint", [this] { OnPointerClickHintButton(); });
  // Only the content pointer of the chosen variant is filled; the other stays null, so later code
  // tests both before use.
  if (_hintPattern == HintPattern::PartiallyHidden) {
    if (auto* o = find("hintimage")) _hintImage = o->GetComponent<eng::Image>();
    // The close button goes away once the picture shows: the picture itself closes.
    SetPointerClick("hintimage", [this] { OnPointerClickBtnClose(); });
  } else if (auto* o = find("explane/Text")) {
    _hintText = o->GetComponent<eng::Text>();
  }
}

HintSwitches HintDialog::CurrentSwitches() {
  const Status& platform = RemoteDataManager::GetStatus();
  // The braces fill HintSwitches by position, so the order must follow its fields: isReview,
  // hintReview, questionNum. The middle value comes from a different record than the other two.
  return {platform.IsReview, RemoteDataManager::GetRemoteData().Status.HintReview, platform.QuestionNum};
}

void HintDialog::Initialize() {
  DialogBase::Initialize();
  auto* gm = GameManager::Instance();
  hints = HintFlags(gm->GetPlayData().hints);
  // ShowOpened switches this button off in the picture variant, so it has to come back on before
  // the branch below decides again.
  if (_closeButton) _closeButton->SetActive(true);
  Log("確認 : " + std::to_string(gm->CurrentSection));
  Log("確認 : " + hints.Flag(gm->CurrentSection));
  _videoPending = false;

  if (!hints.IsOpen(gm->CurrentSection)) {
    if (_coverHint) _coverHint->SetActive(true);
    if (_hintPattern == HintPattern::PartiallyHidden && _hintImage) _hintImage->gameObject().SetActive(false);
  } else {
    ShowOpened();
  }

  const Section* section = CaseFlow::CurrentSectionData("HintDialog");
  // Without section data the hint is an empty string, and the setters below still run instead of
  // keeping the previous section's content.
  std::string hint = section ? section->Hint : "";
  if (_hintPattern == HintPattern::PartiallyHidden) {
    if (_hintImage) _hintImage->SetSprite(PicturePath(PictureKind::Hint, hint));
  } else if (_hintText) {
    _hintText->SetText(hint);
  }
  // HintCount does not include this hint yet: unless IsReview is 1, a count of 3 makes the cover
  // ask for a review when HintReview is 1, and for a video otherwise.
  if (_hintTitleText) _hintTitleText->SetText(HintCoverText(ChooseHintUnlock(gm->HintCount, CurrentSwitches())));
}

// The hint is showing: no cover; the picture variant shows its picture and backdrop.
void HintDialog::ShowOpened() {
  if (_coverHint) _coverHint->SetActive(false);
  // The text variant needs nothing beyond lifting the cover, and it keeps its close button.
  if (_hintPattern != HintPattern::PartiallyHidden) return;
  if (_hintImage) _hintImage->gameObject().SetActive(true);
  if (auto* bg = _imageBG.get()) bg->SetActive(true);
  if (auto* fade = _backFade.get()) fade->SetActive(false);
  if (_closeButton) _closeButton->SetActive(false);
}

void HintDialog::OnPointerClickHintButton() {
  CaseFlow::PlayClick();
  auto* gm = GameManager::Instance();
  // Worked out afresh rather than kept from Initialize, so the count and switches at the moment of
  // the click decide.
  HintUnlock unlock = ChooseHintUnlock(gm->HintCount, CurrentSwitches());
  switch (unlock) {
    case HintUnlock::FreeUncounted:
      Log("ん？HintCount = " + std::to_string(gm->HintCount));
      OpneHint();
      break;
    case HintUnlock::Free:
      Log("HintCount = " + std::to_string(gm->HintCount));
      CountAndOpen();
      break;
    case HintUnlock::Review:
      UnlockByReview();
      break;
    case HintUnlock::Questionnaire:
      UnlockByQuestionnaire();
      break;
    case HintUnlock::Video:
      UnlockByVideo();
      break;
  }
}

void HintDialog::CountAndOpen() {
  // Raised before OpneHint so that the new count is already in place when the progress is saved
  // there.
  GameManager::Instance()->HintCount += 1;
  OpneHint();
}

void HintDialog::UnlockByReview() {
  // With _isReviewDialog off, the store link is opened and the hint is counted at once, without
  // waiting for a review.
  if (!_isReviewDialog) {
    CaseDialogSupport::OpenReviewLink();
    CountAndOpen();
    return;
  }
  auto* ui = UIManager::Instance();
  // A null pointer and a dialog of another type both come out of the cast as null, so one test
  // covers the two.
  auto* review = dynamic_cast<ReviewDialog*>(ui->GetDialog("ReviewDialog"));
  if (!review) {
    eng::LogError("HintDialog: no ReviewDialog in the scene; the hint stays covered");
    return;
  }
  // The review dialog's button counts the hint and opens it.
  review->SetHintEvent(EditorSettingData::Get().REVIEW_HINT_TEXT);
  ui->ShowDialog("ReviewDialog");
}

void HintDialog::UnlockByQuestionnaire() {
  UIManager::Instance()->ShowDialog("QandADialog");
  if (auto* max = MaxAdManager::Instance()) max->HideBanner();
  // The hint opens whether or not the questionnaire is answered.
  app().Invoke(&gameObject(), 0.5f, [this] { CountAndOpen(); });
}

void HintDialog::UnlockByVideo() {
  // Further clicks are ignored until the delayed call below clears the mark or Initialize resets
  // it, so one wait leads to one ad.
  if (_videoPending) return;
  auto* max = MaxAdManager::Instance();
  if (!max) {
    eng::LogError("HintDialog: no MaxAdManager in the scene; the hint stays covered");
    return;
  }
  // Only a video watched to the end runs the callback, so only that opens the hint.
  max->RewardCallback = [this] { CountAndOpen(); };
  // Set only once the manager is known to exist; set earlier, the error return above would leave
  // the cover's button dead until the next Initialize.
  _videoPending = true;
  app().Invoke(&gameObject(), 0.5f, [this] {
    _videoPending = false;
    if (auto* m = MaxAdManager::Instance()) m->ShowRewardedAd();
  });
}

// The flag goes from the record's text through HintFlags and back: "1,0,0" with section 2 becomes
// "1,0,1". A negative section only logs a warning; the flags are then written back unchanged, and
// the save and the event still follow.
void HintDialog::OpneHint(bool) {
  ShowOpened();
  auto* gm = GameManager::Instance();
  LevelSaveData& record = gm->GetPlayData();
  HintFlags flags(record.hints);
  if (!flags.Open(gm->CurrentSection)) eng::LogWarning("HintDialog: no flag for section " + std::to_string(gm->CurrentSection));
  record.hints = flags.Text();
  hints = flags;
  CaseDialogSupport::SaveProgress();
  if (StageData* stage = CaseFlow::SelectedStage("HintDialog")) AnalyticsManager::SendHintEvent(stage->StageId);
}

void HintDialog::OnPointerClickBtnClose() {
  CaseFlow::PlayClick();
  // Takes down the backdrop that ShowOpened switched on for the picture.
  if (_hintPattern == HintPattern::PartiallyHidden)
    if (auto* bg = _imageBG.get()) bg->SetActive(false);
  // The play timer resumes at once, while isPlaying comes back only after the 0.5 s delay.
  CaseDialogSupport::ResumePlayTimer();
  app().Invoke(&gameObject(), 0.5f, [this] { SetIsPlaying(); });
  Hide(true);
}

void HintDialog::SetIsPlaying() {
  if (auto* gm = GameManager::Instance()) gm->isPlaying = true;
}
