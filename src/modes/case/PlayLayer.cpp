/*
 * Carries one entry into a case section from picture to question. Create looks up the children,
 * binds the buttons and hooks the timer; Initialize then settles on a valid section, loads and
 * measures its picture, places the progress dots and starts either the title or the question.
 * GameManager holds the shared state: the selected case and section, the IsRetry and IsNext flags
 * that choose the start, and isPlaying, which gates touches and hints. Create has to run before
 * Initialize, which relies on the pointers it fills, and a failed section choice ends Initialize
 * early with only the way back bound.
 */
#include "modes/case/PlayLayer.h"

#include "content/EditorSettingData.h"
#include "content/PicturePath.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "core/ModelManager.h"
#include "core/Timer.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "modes/case/CasePlaySupport.h"
#include "modes/case/ReviewDialog.h"
#include "modes/case/RowLayout.h"

using eng::GameObject;

namespace {
// The child `name` when the scene did not point the field elsewhere.
GameObject* RefOr(const eng::ObjectRef& ref, GameObject& layer, const char* name) {
  return ref ? ref.get() : layer.Find(name);
}
// Accepts null, so optional parts of a layout can be switched without a test at each call.
void SetActive(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
template <class G>
void SetActive(G* graphic, bool on) {
  if (graphic) graphic->gameObject().SetActive(on);
}
}  // namespace

// The hook calls stand between the plain fields, so a variant can replace or drop those entries
// while the order of the others stays the same.
void PlayLayer::DeclareFields(eng::FieldSet& f) {
  LayerBase::DeclareFields(f);
  DeclareAnswerPatternField(f);
  f.Add("_isEffect", _isEffect);
  f.Add("_isTitle", _isTitle);
  f.Add("_isFrontispiece", _isFrontispiece);
  f.Add("_isMojiire", _isMojiire);
  f.Add("_isFadeStageImage", _isFadeStageImage);
  f.Add("_isShake", _isShake);
  DeclareComparisonField(f);
  f.Add("_tutorialDialog", _tutorialDialog);
  f.Add("_confirmDialog", _confirmDialog);
  f.Add("_answerIcon", _answerIcon);
  f.Add("_touchBlock", _touchBlock);
  f.Add("_progressList", _progressList);
  DeclareProgressSpriteFields(f);
  f.Add("_progresOffColor", _progresOffColor);
  f.Add("_progresOnColor", _progresOnColor);
  f.Add("_playTitleLayer", _playTitleLayer);
  f.Add("_frontispieceLayer", _frontispieceLayer);
  DeclareFrontispieceField(f);
  f.Add("_selectDialog", _selectDialog);
}

void PlayLayer::DeclareAnswerPatternField(eng::FieldSet& f) {
  f.AddEnum("_answerPattern", _answerPattern,
            {{"TapImage", AnswerPattern::TapImage}, {"TapAnserButton", AnswerPattern::TapAnserButton}});
}

void PlayLayer::DeclareProgressSpriteFields(eng::FieldSet& f) {
  f.Add("_progresOffImage", _progresOffImage);
  f.Add("_progresOnImage", _progresOnImage);
}

bool PlayLayer::ShowsCasePicture(const StageData& stage) const { return stage.Illust.has_value(); }

bool PlayLayer::IsListEntry(const std::string& prev) const {
  return prev == "StageSelectLayer" || prev == "StageSelectPageLayer" || prev == "TopLayer";
}

void PlayLayer::DeclareComparisonField(eng::FieldSet& f) { f.Add("_comparisonMode", _comparisonMode); }

void PlayLayer::DeclareFrontispieceField(eng::FieldSet& f) { f.Add("_frontispieceNum", _frontispieceNum); }

// The three switches are read once, here, so their fields must already hold the scene's values;
// changing one later neither adds nor removes its handler.
void PlayLayer::Awake() {
  GameObject& o = gameObject();
  o.RegisterMessage("OnClickStageImage", [this] { OnClickStageImage(); });
  o.RegisterMessage("OnClickAnswer", [this] { OnClickAnswer(); });
  o.RegisterMessage("ShowQuestion", [this] { ShowQuestion(); });
  o.RegisterMessage("ShowClearLayer", [this] { ShowClearLayer(); });
  o.RegisterMessage("ShowMissLayer", [this] { ShowMissLayer(); });
  o.RegisterMessage("FadeStageImage", [this] { FadeStageImage(); });
  o.RegisterMessage("MojiCancel", [this] { MojiCancel(); });
  // Switches answer by whether a handler ran.
  if (_isMojiire) o.RegisterMessage("IsMojire", [] {});
  if (_isTitle) o.RegisterMessage("IsTitle", [] {});
  if (_isFadeStageImage) o.RegisterMessage("IsFadeStageImage", [] {});
}

void PlayLayer::Update() {
  // Touches are fed to the manager only during play, so clearing isPlaying is enough to stop them
  // while a dialog or title is up.
  if (GameManager::Instance()->isPlaying) _touchManager.update();
}

void PlayLayer::Create() {
  LayerBase::Create();
  CreatePlayScreen();
}

void PlayLayer::CreatePlayScreen() {
  IsTitle = _isTitle;
  IsFadeStageImage = _isFadeStageImage;
  auto* gm = GameManager::Instance();
  gm->IsRetry = false;
  gm->IsNext = false;

  _touchManager = TouchManager(false, eng::Vec2{0, 0}, TouchManager::TouchPhase::Began);
  isDebugMode = gm->isDebugMode;
  // Has to come before the steps below, which use the pointers it fills; _stageImageObj and
  // _answerLayer would still be null otherwise.
  LookUpChildren();
  SetActive(RefOr(_answerIcon, gameObject(), "AnswerIcon"), false);
  SetActive(RefOr(_touchBlock, gameObject(), "TouchBlock"), false);
  if (_stageImageObj) {
    _stageImageHome = _stageImageObj->rect().LocalPosition();
    _stageImageObj->rect().SetLocalScale({2, 2, 1});
  }
  BindButtons();
  if (_isMojiire) CollectMojiLists();
  // The answer overlay is visible from the start only in debug mode.
  SetActive(_answerLayer, isDebugMode);
  if (_answerPattern == AnswerPattern::TapAnserButton) {
    SetPointerClick("AnswerButton", [this] { CheckAnswerConfirmation(); });
    SetActive(_answerButton, false);
  }
  GameTimer = gameObject().GetComponent<Timer>();
  if (GameTimer) {
    GameTimer->Create();
    // Running out of time counts as a miss. The answer is marked as checked before the layer
    // changes, and Initialize clears the mark on the next entry.
    GameTimer->TimeUpCallback = [this] {
      _answerCheck = true;
      ShowMissLayer();
    };
  }
}

void PlayLayer::LookUpChildren() {
  _cover = FindChildComponent<eng::Image>("Cover");
  _stageImageObj = FindChild("StageImage");
  _stageImage = _stageImageObj ? _stageImageObj->GetComponent<eng::Image>() : nullptr;
  if (_isFadeStageImage) _beforeStageImage = FindChildComponent<eng::Image>("BeforeStageImage");
  if (_isMojiire) _mojiObj = FindChild("Mojiire");
  _answerLayer = FindChildComponent<eng::Image>("StageImage/AnswerLayer");
  _titlePlate = FindChildComponent<eng::Image>("Title");
  _titleText = FindChildComponent<eng::Text>("Title/txt_title");
  _stageText = FindChildComponent<eng::Text>("StageText");
  _clearText = FindChildComponent<eng::Text>("stage_clear/clear_text");
  if (GameObject* label = gameObject().Find("txt_case")) _caseLabel = label->GetComponent<eng::Text>();
  if (_answerPattern == AnswerPattern::TapAnserButton) _answerButton = FindChild("AnswerButton");
  // Without dots set in the scene, the children of "Progress" are taken in their order, so the
  // first child stands for section 0. With neither, the list stays empty and ShowProgress does
  // nothing.
  if (_progressList.empty())
    if (GameObject* row = gameObject().Find("Progress"))
      for (auto& dot : row->children()) _progressList.push_back({dot->Path(), dot.get()});
}

void PlayLayer::BindButtons() {
  // Panels the layout may carry; only bound where they are.
  if (gameObject().Find("ConfirmDialog")) {
    SetPointerClick("ConfirmDialog/btn_yes", [this] { OnPointerBtnYes(); });
    SetPointerClick("ConfirmDialog/btn_no", [this] { OnPointerBtnNo(); });
  }
  if (gameObject().Find("Scroll View")) SetPointerClick("Scroll View/btn_close", [this] { OnPointerBtnTutorialClose(); });
  // Back and settings are the header's in the case layout; a layout may carry its own.
  if (gameObject().Find("btn_back")) SetPointerClick("btn_back", [this] { OnPointerClickBtnBack(); });
  SetPointerClick("btn_hint", [this] { OnPointerClickHint(); });
  SetPointerClick("btn_question", [this] { OnPointerClickQuestion(); });
  gameObject().RegisterMessage("OnPointerClickBtnQ", [this] { OnPointerClickQuestion(); });  // the header's 「?」
  if (gameObject().Find("btn_setting")) SetPointerClick("btn_setting", [this] { OnPointerBtnConfig(); });
}

// Sets the starting zoom again for each entry, since a title or an earlier visit may have changed
// it: 2 with the effect on, otherwise 1. Initialize overrides it when a retry or next entry skips
// the list title.
void PlayLayer::PreInitialize() {
  if (!_stageImageObj) return;
  float s = _isEffect ? 2.0f : 1.0f;
  _stageImageObj->rect().SetLocalScale({s, s, 1});
}

void PlayLayer::Initialize() {
  LayerBase::Initialize();
  auto* gm = GameManager::Instance();
  auto* layers = LayerManager::Instance();
  gm->CheckNetwork();
  gm->HideRectangle();
  gm->HideTrapRectangle();
  gm->ReviewCount += 1;
  _visit += 1;
  _questionStarted = false;
  SetActive(RefOr(_answerIcon, gameObject(), "AnswerIcon"), false);

  // Comes before everything that reads the selected case or section, because it may replace an
  // index that is out of range.
  if (!SelectSection()) {
    // Nothing to play: leave the way back to the list open.
    UIManager::Instance()->IsHeader(true);
    UIManager::Instance()->CallbackBtnBack([this] { OnPointerClickBtnBack(); });
    return;
  }
  if (gm->HasLevelSaveData(gm->SelectStageNumber)) gm->GetPlayData();
  SetStageImage();
  ResetCover();
  if (_stageText) {
    _stageText->rectTransform().SetLocalScale({1, 1, 1});
    // CaseIndexOf counts from 0 and the caption from 1, so index 4 reads "CASE 5".
    _stageText->SetText("CASE " + std::to_string(CasePlaySupport::CaseIndexOf(gm->SelectStageName, gm->SelectStageNumber) + 1));
  }
  if (_caseLabel && currentStage())
    _caseLabel->SetText("CASE " + std::to_string(gm->SelectStageNumber + 1) + "  " + currentStage()->StageName);
  ShowProgress(int32_t(currentStage()->Section.size()));
  if (_clearText)
    _clearText->SetText(std::to_string(gm->GetAllClearCount()) + "/" + std::to_string(gm->GetAllStageCount()));

  SetActive(_stageImageObj, true);
  bool unplayed = EnterUnplayedSection();
  bool fromList = IsListEntry(layers->PrevLayerName());
  // Entered from anywhere else without a retry or next flag (the header's list
  // screen, a debug redraw): start the case as from the list, not a blank screen.
  bool titleStarted = unplayed || fromList || (!gm->IsRetry && !gm->IsNext);
  // An unplayed section counts as started, which skips both this title and the retry or next block
  // below, leaving the entry to the variant that took it over.
  if (titleStarted && !unplayed) ShowTitle();

  UIManager::Instance()->CallbackBtnBack([this] { OnPointerClickBtnBack(); });
  if (auto* m = ModelManager::Instance()) {
    m->AddGestureCallback(ModelManager::FlickDirection::Right, [this] { FlickRightCallback(); });
    m->AddGestureCallback(ModelManager::FlickDirection::Left, [this] { FlickLeftCallback(); });
  }
  // A retry, or a next within the same case, goes straight to the question. Next with
  // CurrentSection 2 opens the question of the third section at normal size; next with
  // CurrentSection 0 means a new case, so the picture goes back to double size and the title runs.
  if ((gm->IsRetry || gm->IsNext) && !titleStarted) {
    if (gm->IsRetry || gm->CurrentSection != 0) {
      // No title: the picture is shown as in play, whatever the last visit left.
      if (_stageImageObj) _stageImageObj->rect().SetLocalScale({1, 1, 1});
      SetEffectAmount(0);
      ShowQuestion();
    } else {
      if (_stageImageObj) _stageImageObj->rect().SetLocalScale({2, 2, 1});
      SetActive(_stageImageObj, true);
      ShowTitle();
    }
  }
  // The flags are used up by one entry. They must be cleared after the choice above: cleared
  // earlier, a retry would look like an entry without a flag and show the title again.
  gm->IsRetry = false;
  gm->IsNext = false;

  _answerCheck = false;
  if (_isMojiire) CheckMojiire();
  if (GameTimer) GameTimer->Initialize();
  if (_answerPattern == AnswerPattern::TapAnserButton) SetActive(_answerButton, false);
  SetActive(gameObject().Find("IamgeBackGround"), false);
}

// Copies the selected section into currentSectionData, correcting the shared position on the way.
// With 3 cases and SelectStageNumber 5 it falls back to case 0, section 0; with a valid case but a
// section index past its end, only the section returns to 0. It fails only when there are no cases
// or the case has no sections.
bool PlayLayer::SelectSection() {
  auto* gm = GameManager::Instance();
  auto& cases = RemoteDataManager::GetData();
  // Cleared first so that a failed choice makes currentSection() return null instead of the
  // section of the previous entry.
  _hasSection = false;
  if (cases.empty()) {
    eng::LogWarning("PlayLayer: the content has no case to play");
    return false;
  }
  if (gm->SelectStageNumber < 0 || size_t(gm->SelectStageNumber) >= cases.size()) {
    eng::LogWarning("PlayLayer: case index " + std::to_string(gm->SelectStageNumber) + " is past the " +
                    std::to_string(cases.size()) + " cases of the content; playing the first case");
    gm->SelectStageNumber = 0;
    // The name is reset together with the number because CaseIndexOf is given both.
    gm->SelectStageName = "0";
    gm->CurrentSection = 0;
  }
  const StageData& stage = cases[size_t(gm->SelectStageNumber)];
  if (stage.Section.empty()) {
    eng::LogWarning("PlayLayer: case " + std::to_string(gm->SelectStageNumber + 1) + " has no section");
    return false;
  }
  if (gm->CurrentSection < 0 || size_t(gm->CurrentSection) >= stage.Section.size()) {
    eng::LogWarning("PlayLayer: section index " + std::to_string(gm->CurrentSection) + " is past the " +
                    std::to_string(stage.Section.size()) + " sections of case " +
                    std::to_string(gm->SelectStageNumber + 1) + "; playing its first section");
    gm->CurrentSection = 0;
  }
  currentSectionData = stage.Section[size_t(gm->CurrentSection)];
  _hasSection = true;
  return true;
}

// Returns null for an index outside the content, so callers that can run without a valid selection
// have to test the result.
const StageData* PlayLayer::currentStage() const {
  auto& cases = RemoteDataManager::GetData();
  int32_t n = GameManager::Instance()->SelectStageNumber;
  return n >= 0 && size_t(n) < cases.size() ? &cases[size_t(n)] : nullptr;
}

// The layer manager's current name is compared with the object's name, and the object must also be
// active in the scene, so a hidden screen does not count as current.
bool PlayLayer::IsCurrentLayer() const {
  auto* layers = LayerManager::Instance();
  return layers && layers->LayerNanme() == gameObject().name() && gameObject().activeInHierarchy();
}

void PlayLayer::ResetCover() {
  if (_cover) {
    _cover->gameObject().SetActive(true);
    _cover->SetColor({0, 0, 0, 0});
    _cover->SetEnabled(false);
  }
  SetActive(_titlePlate, false);
  SetActive(_titleText, false);
  SetActive(_stageText, false);
  SetActive(_stageImageObj, false);
  SetActive(_stageImageObj, true);
}

// With 3 sections, 5 dots and CurrentSection 1, the first three dots are placed, the second gets
// the "on" sprite and colour, and the last two are hidden. Sections beyond the number of dots get
// none. Null entries are skipped but still take up their index.
void PlayLayer::ShowProgress(int32_t sections) {
  int32_t current = GameManager::Instance()->CurrentSection;
  for (size_t i = 0; i < _progressList.size(); ++i) {
    GameObject* dot = _progressList[i].get();
    if (!dot) continue;
    if (int32_t(i) + 1 > sections) {
      dot->SetActive(false);
      continue;
    }
    PlaceProgressDot(*dot, sections, int32_t(i));
    bool on = int32_t(i) == current;
    if (auto* image = dot->GetComponent<eng::Image>()) image->SetSprite(on ? _progresOnImage : _progresOffImage);
    if (GameObject* t = dot->Find("Text"))
      if (auto* text = t->GetComponent<eng::Text>()) text->SetColor(on ? _progresOnColor : _progresOffColor);
  }
}

void PlayLayer::PlaceProgressDot(GameObject& dot, int32_t sections, int32_t index) {
  dot.SetActive(true);
  eng::Vec2 pos = dot.rect().anchoredPosition();
  dot.rect().SetAnchoredPosition({RowLayout::DotX(sections, index), pos.y});
}

void PlayLayer::SetStageImage() {
  const StageData* stage = currentStage();
  if (!stage || !_stageImage) return;
  int32_t section = GameManager::Instance()->CurrentSection;
  if (_beforeStageImage) _beforeStageImage->gameObject().SetActive(false);
  // An earlier entry with fading may have left the picture at alpha 0.
  _stageImage->SetAlpha(1);
  // The case's own picture wins over the section's when the variant allows it. Fading needs a
  // previous section, so section 0 takes the plain branch even with the fade switch on.
  if (stage->Illust && ShowsCasePicture(*stage)) {
    LoadPicture(_stageImage, *stage->Illust, "case picture");
  } else if (_isFadeStageImage && section != 0) {
    SetFadeStageImage();
  } else {
    LoadPicture(_stageImage, currentSectionData.Illust, "section picture");
  }
  // Replaces whatever sprite was chosen above, so in comparison mode the second picture is the one
  // measured below.
  if (_comparisonMode) LoadPicture(_stageImage, stage->Illust2, "second picture");
  // Must follow the loading, since the native size belongs to the sprite now set.
  MeasureStageImage();
  if (_answerLayer) PlaceAnswerLayer();
}

// Needs a section of at least 1: the index section - 1 is converted to an unsigned type, and 0
// would wrap to a huge number. For section 2 it shows the picture of section 1 in the "before"
// image and keeps the new one at alpha 0 until FadeStageImage brings it in.
void PlayLayer::SetFadeStageImage() {
  const StageData* stage = currentStage();
  int32_t section = GameManager::Instance()->CurrentSection;
  _stageImage->SetColor({1, 1, 1, 0});
  if (_beforeStageImage) {
    _beforeStageImage->gameObject().SetActive(true);
    LoadPicture(_beforeStageImage, stage->SectionIllust(size_t(section - 1)), "previous picture");
  }
  LoadPicture(_stageImage, currentSectionData.Illust, "section picture");
}

void PlayLayer::LoadPicture(eng::Image* image, const std::string& name, const char* what) {
  if (!image) return;
  auto* gm = GameManager::Instance();
  std::string where = "case " + std::to_string(gm->SelectStageNumber + 1) + " section " +
                      std::to_string(gm->CurrentSection + 1);
  std::string path = PicturePath(PictureKind::Stage, name);
  if (path.empty()) {
    eng::LogWarning("PlayLayer: " + where + " names no " + what);
    image->SetSprite("");
    return;
  }
  image->SetSprite(path);
  // A missing file is recognised by the image having no native size once the sprite is set. The
  // entry goes on regardless, and MeasureStageImage falls back to the element's size.
  if (!image->NativeSize()) eng::LogWarning("PlayLayer: the " + std::string(what) + " \"" + path + "\" of " + where + " is missing");
}

void PlayLayer::MeasureStageImage() {
  _stageImageSize = _stageImage->rectTransform().Size();
  // Without a picture the element's own size stands in, so taps are still judged.
  auto native = _stageImage->NativeSize();
  _originalTextureSize = native && native->x > 0 && native->y > 0 ? *native : _stageImageSize;
  // An element 750 wide showing a texture 1500 wide gives 0.5 element units per pixel. Only the
  // widths count, and a zero texture width gives 1 rather than a division by zero.
  _spriteMagnification = _originalTextureSize.x > 0 ? _stageImageSize.x / _originalTextureSize.x : 1;
}

// Raises the new picture to full alpha over 2.5 seconds. The guard matches the fade condition in
// SetStageImage, so the first section, which is loaded at full alpha, is left alone.
void PlayLayer::FadeStageImage() {
  if (!_isFadeStageImage || GameManager::Instance()->CurrentSection == 0 || !_stageImage) return;
  eng::DOFade(*_stageImage, 1, 2.5f);
}

// Can be reached from Initialize as well as by message, so _questionStarted lets it through once
// per entry. A second pass would reopen the dialog and count the question twice towards the review
// prompt.
void PlayLayer::ShowQuestion() {
  if (_questionStarted) {
    eng::Log("PlayLayer: the question of this section is already shown");
    return;
  }
  _questionStarted = true;
  auto* gm = GameManager::Instance();
  auto* ui = UIManager::Instance();
  gm->isPlaying = false;
  // Set before the dialog is opened below; the hint button sets the same shared value to 0, so
  // each opener has to choose its own.
  ui->DialogDispTime = 0.5f;
  SetActive(ui->overFade(), true);
  OpenQuestionDialog();
  if (_isMojiire) CheckMojiire();
  SetActive(RefOr(_touchBlock, gameObject(), "TouchBlock"), false);
  SetDebugMode(gm->SelectStageNumber, gm->CurrentSection);
}

void PlayLayer::OpenQuestionDialog() {
  // Counted before the test, so the question about to be shown is included. Showing the prompt
  // starts the count again from 0.
  _reviewCount += 1;
  if (CasePlaySupport::ReviewPromptDue(_reviewCount, GameManager::Instance()->IsReviewDone)) {
    CasePlaySupport::ShowReviewPrompt();
    _reviewCount = 0;
  } else {
    UIManager::Instance()->ShowDialog("QuestionDialog");
  }
}

void PlayLayer::OpenQuestionWithReviewOver(const char* screen) {
  auto* ui = UIManager::Instance();
  // Opened before the due test, so the question is there whether or not a prompt follows, and the
  // prompt comes up after it.
  ui->ShowDialog("QuestionDialog");
  _reviewCount += 1;
  if (!CasePlaySupport::ReviewPromptDue(_reviewCount, GameManager::Instance()->IsReviewDone)) return;
  // Reset before the dialog is looked up, so a scene without one logs the warning once per
  // interval and not at every following question.
  _reviewCount = 0;
  auto* review = dynamic_cast<ReviewDialog*>(ui->GetDialog("ReviewDialog"));
  if (!review) {
    eng::LogWarning(std::string(screen) + ": the scene has no ReviewDialog for the review prompt");
    return;
  }
  // The default text is filled in before the dialog is shown.
  review->SetDefaultEvent(EditorSettingData::Get().REVIEW_DEFAULT_TEXT, false);
  ui->ShowDialog("ReviewDialog");
}

void PlayLayer::ShowClearLayer() {
  LayerManager::Instance()->SetLayer("ClearLayer");
  SetActive(RefOr(_answerIcon, gameObject(), "AnswerIcon"), false);
}

void PlayLayer::ShowMissLayer() {
  LayerManager::Instance()->SetLayer("MissLayer");
  SetActive(RefOr(_answerIcon, gameObject(), "AnswerIcon"), false);
}

// Buttons that the layout lacks come back null from Find and are passed over.
void PlayLayer::SetHeader(bool status) {
  for (const char* name : {"btn_back", "btn_hint", "btn_question", "btn_setting"}) SetActive(gameObject().Find(name), status);
}

void PlayLayer::StopTimer() {
  if (GameTimer) GameTimer->IsCount = false;
}

// Unlike the hint button, this works outside play too, so the player can leave during a title or
// question. Clearing isPlaying stops the touch updates in Update.
void PlayLayer::OnPointerClickBtnBack() {
  CasePlaySupport::PlayClick();
  GameManager::Instance()->isPlaying = false;
  LayerManager::Instance()->ChangeLayer(CasePlaySupport::ListLayerName(), true);
  StopTimer();
}

void PlayLayer::OnPointerClickHint() {
  CasePlaySupport::PlayClick();
  auto* gm = GameManager::Instance();
  // Outside play the press ends here, so a hint cannot open over the title or question and the
  // timer keeps its state.
  if (!gm->isPlaying) return;
  gm->isPlaying = false;
  UIManager::Instance()->DialogDispTime = 0;
  UIManager::Instance()->ShowDialog("HintDialog");
  StopTimer();
}

// The timer stops only when OpenPlayDialog returns true; a refused press must not halt the count.
// OnPointerBtnConfig follows the same rule.
void PlayLayer::OnPointerClickQuestion() {
  if (CasePlaySupport::OpenPlayDialog("QuestionDialog", false)) StopTimer();
}

void PlayLayer::OnPointerBtnConfig() {
  if (CasePlaySupport::OpenPlayDialog("ConfigDialog", true)) StopTimer();
}

void PlayLayer::OnPointerBtnYes() { SetActive(RefOr(_confirmDialog, gameObject(), "ConfirmDialog"), false); }

void PlayLayer::OnPointerBtnNo() { SetActive(RefOr(_confirmDialog, gameObject(), "ConfirmDialog"), false); }

void PlayLayer::OnPointerBtnTutorialClose() {
  SetActive(RefOr(_tutorialDialog, gameObject(), "Scroll View"), false);
  GameManager::Instance()->IsTutorialPlayed = true;
}

// The flag passed on is the flick direction, true for right and false for left; both act on the
// dialog chosen by _selectDialog.
void PlayLayer::FlickRightCallback() { CasePlaySupport::FlickDialogPage(_selectDialog, true); }

void PlayLayer::FlickLeftCallback() { CasePlaySupport::FlickDialogPage(_selectDialog, false); }
