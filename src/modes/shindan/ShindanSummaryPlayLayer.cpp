#include "modes/shindan/ShindanSummaryPlayLayer.h"

#include "content/EditorSettingData.h"
#include "content/StageData.h"
#include "core/ExUtils.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "core/ModelManager.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/CasePlaySupport.h"

using eng::GameObject;

namespace {
const char* const kButtons[] = {"ShindanSelect/btn_A", "ShindanSelect/btn_B", "ShindanSelect/btn_C", "ShindanSelect/btn_D"};
}  // namespace

void ShindanSummaryPlayLayer::DeclareFields(eng::FieldSet& f) {
  LayerBase::DeclareFields(f);
  f.Add("_isEffect", _isEffect);
  f.Add("_playTitleLayer", _playTitleLayer);
  f.Add("_selectDialog", _selectDialog);
}

void ShindanSummaryPlayLayer::Create() {
  LayerBase::Create();
  auto* gm = GameManager::Instance();
  gm->IsRetry = false;
  gm->IsNext = false;
  _cover = FindChildComponent<eng::Image>("Cover");
  _stageImageObj = FindChild("StageImage");
  if (_stageImageObj) {
    _stageImage = _stageImageObj->GetComponent<eng::Image>();
    _stageImageObj->rect().SetLocalScale({2, 2, 1});
  }
  _stageText = FindChildComponent<eng::Text>("StageText");
  _clearText = FindChildComponent<eng::Text>("play_header/stageText");
  _questionText = FindChildComponent<eng::Text>("QuestionBox/Text");
  for (int32_t i = 0; i < ShindanSupport::kAnswers; ++i) {
    _btnText[i] = FindChildComponent<eng::Text>(std::string(kButtons[i]) + "/Text");
    SetPointerClick(kButtons[i], [this, i] { OnPointerShindanBtn(i + 1); });
  }
  // The back button and the settings live in the header where the layout has
  // them there; the screen's own are bound where it has them.
  for (auto [path, action] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
           {"btn_back", [this] { OnPointerClickBtnBack(); }},
           {"btn_hint", [this] { OnPointerClickHint(); }},
           {"btn_question", [this] { OnPointerClickQuestion(); }},
           {"btn_setting", [this] { OnPointerBtnConfig(); }},
           {"btn_share", [this] { OnPointerBtnShare(); }}})
    if (gameObject().Find(path)) SetPointerClick(path, action);
}

void ShindanSummaryPlayLayer::PreInitialize() {
  if (!_stageImageObj) return;
  float s = _isEffect ? 2.0f : 1.0f;
  _stageImageObj->rect().SetLocalScale({s, s, 1});
}

void ShindanSummaryPlayLayer::Initialize() {
  LayerBase::Initialize();
  auto* gm = GameManager::Instance();
  gm->CheckNetwork();
  gm->HideRectangle();
  gm->HideTrapRectangle();
  gm->ReviewCount += 1;
  gm->SelectedShindanNum = ShindanSupport::kNoAnswer;
  _switchToken += 1;
  UIManager::Instance()->CallbackBtnBack([this] { OnPointerClickBtnBack(); });
  if (!SelectSection()) return;
  if (gm->HasLevelSaveData(gm->SelectStageNumber)) gm->GetPlayData();
  // A case begins afresh at its first question.
  if (gm->CurrentSection == 0 || _answersCase != gm->SelectStageNumber) {
    _answersCase = gm->SelectStageNumber;
    _answers.assign(size_t(CaseFlow::SectionCount()), 0);
  }
  SetStageQuestion();
  ShindanSupport::WriteAnswerLabels(currentSectionData, _btnText);
  if (_cover) {
    _cover->gameObject().SetActive(true);
    _cover->SetColor({0, 0, 0, 0});
    _cover->SetEnabled(false);
  }
  if (_stageImage) _stageImage->gameObject().SetActive(false);
  if (_stageImageObj) _stageImageObj->SetActive(false);
  if (_stageText) _stageText->SetText("Q." + std::to_string(gm->CurrentSection + 1));
  if (_clearText)
    _clearText->SetText(std::to_string(gm->CurrentSection + 1) + "/" + std::to_string(ShindanSupport::QuestionLimit()));
  if (auto* m = ModelManager::Instance()) {
    m->AddGestureCallback(ModelManager::FlickDirection::Right, [this] { FlickRightCallback(); });
    m->AddGestureCallback(ModelManager::FlickDirection::Left, [this] { FlickLeftCallback(); });
  }
  // No title sequence brings the header in: it is shown on entry, so the way
  // back and the settings are always there.
  UIManager::Instance()->IsHeader(true);
  gm->isPlaying = true;
  CaseFlow::PlaySound("scene_switch");
}

bool ShindanSummaryPlayLayer::SelectSection() {
  const Section* section = CaseFlow::CurrentSectionData("ShindanSummaryPlayLayer");
  _hasSection = section != nullptr;
  if (section) currentSectionData = *section;
  else UIManager::Instance()->IsHeader(true);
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
  app().Invoke(&gameObject(), kCushionDelay, [this, token] {
    if (token == _switchToken && IsCurrentLayer()) SetCushionLayer();
  });
}

void ShindanSummaryPlayLayer::RecordAnswer(int32_t num) {
  auto* gm = GameManager::Instance();
  size_t question = size_t(gm->CurrentSection);
  if (question >= _answers.size()) _answers.resize(question + 1, 0);
  _answers[question] = num;
  ShindanSupport::SetDiagnosis(gm->SelectStageNumber, ShindanSupport::DominantAnswer(_answers));
}

void ShindanSummaryPlayLayer::SetCushionLayer() { LayerManager::Instance()->SetLayer("CushionLayer"); }

bool ShindanSummaryPlayLayer::IsCurrentLayer() const {
  auto* layers = LayerManager::Instance();
  return layers && layers->LayerNanme() == gameObject().name() && gameObject().activeInHierarchy();
}

void ShindanSummaryPlayLayer::OnPointerBtnShare() {
  CaseFlow::PlayClick();
  auto* gm = GameManager::Instance();
  if (!gm->isPlaying) return;
  const StageData* stage = CaseFlow::SelectedStage("ShindanSummaryPlayLayer");
  _lastShareText = ExUtils::Format(EditorSettingData::Get().SHARE_TEXT,
                                   {stage ? stage->StageName : "", std::to_string(gm->CurrentSection + 1)});
  CaseFlow::Share(_lastShareText);
}

void ShindanSummaryPlayLayer::OnPointerClickBtnBack() {
  CaseFlow::PlayClick();
  GameManager::Instance()->isPlaying = false;
  LayerManager::Instance()->SetLayer(CaseFlow::ListLayerName());
}

void ShindanSummaryPlayLayer::OnPointerClickHint() { CasePlaySupport::OpenPlayDialog("HintDialog", false); }
void ShindanSummaryPlayLayer::OnPointerClickQuestion() { CasePlaySupport::OpenPlayDialog("QuestionDialog", false); }
void ShindanSummaryPlayLayer::OnPointerBtnConfig() { CasePlaySupport::OpenPlayDialog("ConfigDialog", true); }

// The flicks only step the page number; they turn no dialog page themselves.
void ShindanSummaryPlayLayer::FlickRightCallback() {
  auto* ui = UIManager::Instance();
  if (ui->NowPage != 1) ui->NowPage -= 1;
}

void ShindanSummaryPlayLayer::FlickLeftCallback() {
  auto* ui = UIManager::Instance();
  if (ui->NowPage != ui->MaxPage) ui->NowPage += 1;
}
