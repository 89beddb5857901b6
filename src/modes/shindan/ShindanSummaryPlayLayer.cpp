/*
 * Asks the questions of a case one per entry and keeps the answers in _answers across entries. A
 * tap stores the number, works out the diagnosis again from all answers so far and, after
 * kCushionDelay, moves to "CushionLayer". No confirmation step lies between. GameManager's
 * CurrentSection says which question is shown and which slot of _answers is written, and
 * _switchToken decides which pending switch may still run.
 */
#include "modes/shindan/ShindanSummaryPlayLayer.h"

#include "content/EditorSettingData.h"
#include "content/StageData.h"
#include "core/ExUtils.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/case/CaseFlow.h"

using eng::GameObject;

void ShindanSummaryPlayLayer::Create() {
  LayerBase::Create();
  ResetRoundFlags();
  LookUpCommonChildren();
  for (int32_t i = 0; i < ShindanSupport::kAnswers; ++i)
    SetPointerClick(kAnswerButtons[i], [this, i] { OnPointerShindanBtn(i + 1); });
  BindOptionalButtons({{"btn_share", [this] { OnPointerBtnShare(); }}});
}

void ShindanSummaryPlayLayer::Initialize() {
  BeginEntry();
  // Drops a switch still pending from an earlier entry, as its token no longer matches.
  _switchToken += 1;
  if (!SelectSection()) return;
  auto* gm = GameManager::Instance();
  if (gm->HasLevelSaveData(gm->SelectStageNumber)) gm->GetPlayData();
  // A case begins afresh at its first question.
  if (gm->CurrentSection == 0 || _answersCase != gm->SelectStageNumber) {
    _answersCase = gm->SelectStageNumber;
    _answers.assign(size_t(CaseFlow::SectionCount()), 0);
  }
  SetStageQuestion();
  ShindanSupport::WriteAnswerLabels(currentSectionData, _btnText);
  HideCoverAndPicture();
  // CurrentSection counts from 0: at 2, with a limit of 10, the captions read "Q.3" and "3/10".
  if (_stageText) _stageText->SetText("Q." + std::to_string(gm->CurrentSection + 1));
  if (_clearText)
    _clearText->SetText(std::to_string(gm->CurrentSection + 1) + "/" + std::to_string(ShindanSupport::QuestionLimit()));
  FinishEntry();
}

bool ShindanSummaryPlayLayer::SelectSection() {
  const Section* section = CaseFlow::CurrentSectionData("ShindanSummaryPlayLayer");
  _hasSection = section != nullptr;
  if (section) currentSectionData = *section;
  else UIManager::Instance()->IsHeader(true);
  // Set both ways, so answers hidden by an entry without a section come back on the next one that
  // has one.
  if (GameObject* select = gameObject().Find("ShindanSelect")) select->SetActive(_hasSection);
  return _hasSection;
}

// The question text and the answer labels come from the section where it gives
// them; the scene's stand where it does not.
void ShindanSummaryPlayLayer::SetStageQuestion() {
  if (_questionText && !currentSectionData.Question.empty()) _questionText->SetText(currentSectionData.Question);
}

void ShindanSummaryPlayLayer::OnPointerShindanBtn(int32_t num) {
  CaseFlow::PlayClick();
  GameManager::Instance()->SelectedShindanNum = num;
  RecordAnswer(num);
  // A second answer within the delay replaces the first and its switch.
  int32_t token = ++_switchToken;
  // If a first tap took token 5 and a second 6, the first timer finds 6 and does nothing; the
  // delay thus runs from the last tap.
  app().Invoke(&gameObject(), kCushionDelay, [this, token] {
    if (token == _switchToken && IsCurrentLayer()) SetCushionLayer();
  });
}

void ShindanSummaryPlayLayer::RecordAnswer(int32_t num) {
  auto* gm = GameManager::Instance();
  size_t question = size_t(gm->CurrentSection);
  // Grows the list when the question lies beyond the counted sections: index 3 with three slots
  // makes four.
  if (question >= _answers.size()) _answers.resize(question + 1, 0);
  _answers[question] = num;
  // Stored after each answer, so the diagnosis is current whenever the case ends. Answering a
  // question again overwrites its slot and is not counted twice.
  ShindanSupport::SetDiagnosis(gm->SelectStageNumber, ShindanSupport::DominantAnswer(_answers));
}

void ShindanSummaryPlayLayer::SetCushionLayer() { LayerManager::Instance()->SetLayer("CushionLayer"); }

void ShindanSummaryPlayLayer::OnPointerBtnShare() {
  CaseFlow::PlayClick();
  auto* gm = GameManager::Instance();
  if (!gm->isPlaying) return;
  const StageData* stage = CaseFlow::SelectedStage("ShindanSummaryPlayLayer");
  // With no stage found, the name is filled in as empty text.
  _lastShareText = ExUtils::Format(EditorSettingData::Get().SHARE_TEXT,
                                   {stage ? stage->StageName : "", std::to_string(gm->CurrentSection + 1)});
  CaseFlow::Share(_lastShareText);
}

// The flicks only step the page number; they turn no dialog page themselves.
void ShindanSummaryPlayLayer::FlickRightCallback() {
  auto* ui = UIManager::Instance();
  // Page 1 is the lower end. The test is for inequality, so NowPage has to lie within 1 to MaxPage
  // beforehand.
  if (ui->NowPage != 1) ui->NowPage -= 1;
}

void ShindanSummaryPlayLayer::FlickLeftCallback() {
  auto* ui = UIManager::Instance();
  // At page 3 of 5 this gives 4; at page 5 it stays.
  if (ui->NowPage != ui->MaxPage) ui->NowPage += 1;
}
