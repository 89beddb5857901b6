/*
 * Supplies the common start and end of an entry for the two diagnosis screens, together with their
 * shared lookups and header actions. A screen calls LookUpCommonChildren and BindOptionalButtons
 * from its Create, then BeginEntry and FinishEntry around its own work in Initialize. Children
 * missing from the layout leave null pointers, which the later steps test. The flick callbacks
 * registered at the end of an entry reach the screen through virtual methods.
 */
#include "modes/shindan/ShindanLayerBase.h"

#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "core/ModelManager.h"
#include "core/UIManager.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/CasePlaySupport.h"

void ShindanLayerBase::DeclareFields(eng::FieldSet& f) {
  LayerBase::DeclareFields(f);
  f.Add("_isEffect", _isEffect);
  f.Add("_playTitleLayer", _playTitleLayer);
  f.Add("_selectDialog", _selectDialog);
}

void ShindanLayerBase::ResetRoundFlags() {
  auto* gm = GameManager::Instance();
  gm->IsRetry = false;
  gm->IsNext = false;
}

void ShindanLayerBase::LookUpCommonChildren() {
  _cover = FindChildComponent<eng::Image>("Cover");
  _stageImageObj = FindChild("StageImage");
  // Object and image are kept apart, because the object can exist without an Image component. The
  // scale of 2 set here is replaced when PreInitialize runs.
  if (_stageImageObj) {
    _stageImage = _stageImageObj->GetComponent<eng::Image>();
    _stageImageObj->rect().SetLocalScale({2, 2, 1});
  }
  _stageText = FindChildComponent<eng::Text>("StageText");
  _clearText = FindChildComponent<eng::Text>("play_header/stageText");
  _questionText = FindChildComponent<eng::Text>("QuestionBox/Text");
  for (int32_t i = 0; i < ShindanSupport::kAnswers; ++i)
    _btnText[i] = FindChildComponent<eng::Text>(std::string(kAnswerButtons[i]) + "/Text");
}

void ShindanLayerBase::BindOptionalButtons(OptionalButtons extra) {
  // The back button and the settings live in the header where the layout has
  // them there; the screen's own are bound where it has them.
  auto bind = [this](const char* path, const std::function<void()>& action) {
    // Looked up first, so a layout without this button gets no binding for it.
    if (gameObject().Find(path)) SetPointerClick(path, action);
  };
  bind("btn_back", [this] { OnPointerClickBtnBack(); });
  bind("btn_hint", [this] { OnPointerClickHint(); });
  bind("btn_question", [this] { OnPointerClickQuestion(); });
  gameObject().RegisterMessage("OnPointerClickBtnQ", [this] { OnPointerClickQuestion(); });  // the header's 「?」
  bind("btn_setting", [this] { OnPointerBtnConfig(); });
  for (const auto& [path, action] : extra) bind(path, action);
}

void ShindanLayerBase::PreInitialize() {
  if (!_stageImageObj) return;
  // The picture is doubled in x and y only with _isEffect set; otherwise it returns to its own
  // size.
  float s = _isEffect ? 2.0f : 1.0f;
  _stageImageObj->rect().SetLocalScale({s, s, 1});
}

void ShindanLayerBase::BeginEntry() {
  LayerBase::Initialize();
  auto* gm = GameManager::Instance();
  gm->CheckNetwork();
  gm->HideRectangle();
  gm->HideTrapRectangle();
  // Counted on entry and not on an answer, so leaving without answering still counts.
  gm->ReviewCount += 1;
  gm->SelectedShindanNum = ShindanSupport::kNoAnswer;
  UIManager::Instance()->CallbackBtnBack([this] { OnPointerClickBtnBack(); });
}

void ShindanLayerBase::HideCoverAndPicture() {
  if (_cover) {
    // The object stays active while its image is disabled and fully transparent, so nothing is
    // drawn over the screen.
    _cover->gameObject().SetActive(true);
    _cover->SetColor({0, 0, 0, 0});
    _cover->SetEnabled(false);
  }
  if (_stageImage) _stageImage->gameObject().SetActive(false);
  // Needed besides the line above for a "StageImage" object that has no Image component.
  if (_stageImageObj) _stageImageObj->SetActive(false);
}

void ShindanLayerBase::FinishEntry() {
  // Without a ModelManager the flicks are left out and the rest of the entry goes on.
  if (auto* m = ModelManager::Instance()) {
    m->AddGestureCallback(ModelManager::FlickDirection::Right, [this] { FlickRightCallback(); });
    m->AddGestureCallback(ModelManager::FlickDirection::Left, [this] { FlickLeftCallback(); });
  }
  // No title sequence brings the header in: it is shown on entry, so the way
  // back and the settings are always there.
  UIManager::Instance()->IsHeader(true);
  GameManager::Instance()->isPlaying = true;
  CaseFlow::PlaySound("scene_switch");
}

bool ShindanLayerBase::IsCurrentLayer() const {
  auto* layers = LayerManager::Instance();
  // The layer name is compared with the object's name, so the two must match; after renaming one
  // alone, the screens' delayed steps would no longer run.
  return layers && layers->LayerNanme() == gameObject().name() && gameObject().activeInHierarchy();
}

void ShindanLayerBase::OnPointerClickBtnBack() {
  CaseFlow::PlayClick();
  GameManager::Instance()->isPlaying = false;
  LayerManager::Instance()->SetLayer(CaseFlow::ListLayerName());
}

void ShindanLayerBase::OnPointerClickHint() { CasePlaySupport::OpenPlayDialog("HintDialog", false); }
void ShindanLayerBase::OnPointerClickQuestion() { CasePlaySupport::OpenPlayDialog("QuestionDialog", false); }
void ShindanLayerBase::OnPointerBtnConfig() { CasePlaySupport::OpenPlayDialog("ConfigDialog", true); }
