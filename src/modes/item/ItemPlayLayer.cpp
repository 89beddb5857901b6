// Entry, picture and items, progress dots, title and question, header buttons.
// Picking, judging and giving up are in ItemPlayLayerAnswer.cpp.
#include "modes/item/ItemPlayLayer.h"

#include "content/EditorSettingData.h"
#include "content/PicturePath.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "core/ModelManager.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/CasePlaySupport.h"
#include "modes/case/PlayTitleLayer.h"
#include "modes/case/ReviewDialog.h"

using eng::GameObject;

namespace {
// Accepts null, so optional parts of the layout need no check at each call.
void SetActive(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void ItemPlayLayer::DeclareFields(eng::FieldSet& f) {
  LayerBase::DeclareFields(f);
  f.Add("_isEffect", _isEffect);
  f.Add("_isTitle", _isTitle);
  f.Add("_isQuestion", _isQuestion);
  f.Add("_useAnswerLocation", _useAnswerLocation);
  f.Add("_tutorialDialog", _tutorialDialog);
  f.Add("_itemSelect", _itemSelect);
  f.Add("_items", _items);
  f.Add("_itemImage", _itemImage);
  f.Add("_zoomOnScale", _zoomOnScale);
  f.Add("_zoomOffScale", _zoomOffScale);
  f.Add("_playTitleLayer", _playTitleLayer);
  f.Add("_progresOffColor", _progresOffColor);
  f.Add("_progresOnColor", _progresOnColor);
  f.Add("_progressList", _progressList);
  f.Add("_progressImage", _progressImage);
  f.Add("_btnYes", _btnYes);
}

// Each handler is reachable by its name on this object, so a sender needs the object and the
// string but not this class.
void ItemPlayLayer::Awake() {
  GameObject& o = gameObject();
  o.RegisterMessage("ShowQuestion", [this] { ShowQuestion(); });
  o.RegisterMessage("ShowClearLayer", [this] { ShowClearLayer(); });
  o.RegisterMessage("ShowMissLayer", [this] { ShowMissLayer(); });
  o.RegisterMessage("OnPointerBtnTutorialClose", [this] { OnPointerBtnTutorialClose(); });
}

void ItemPlayLayer::Update() {
  // Touches are polled only during play; ShowQuestion and the way back clear isPlaying, which
  // stops the polling.
  if (GameManager::Instance()->isPlaying) _touchManager.update();
}

void ItemPlayLayer::Create() {
  LayerBase::Create();
  auto* gm = GameManager::Instance();
  gm->IsRetry = false;
  gm->IsNext = true;
  _touchManager = TouchManager(false, eng::Vec2{0, 0}, TouchManager::TouchPhase::Began);
  isDebugMode = gm->isDebugMode;
  LookUpChildren();
  BindButtons();
  SetYesAnimator(false);
}

void ItemPlayLayer::LookUpChildren() {
  _cover = FindChildComponent<eng::Image>("Cover");
  _stageImageObj = FindChild("StageImage");
  _stageImage = _stageImageObj ? _stageImageObj->GetComponent<eng::Image>() : nullptr;
  _answerImageObj = FindChild("AnswerImage");
  _answerImage = _answerImageObj ? _answerImageObj->GetComponent<eng::Image>() : nullptr;
  _clearText = FindChildComponent<eng::Text>("clear_text");
  _questionText = FindChildComponent<eng::Text>("question_text");
  _answerFrame = FindChild("frame_answer");
  // A reference set in the layout wins over the search by name; the same holds for the yes button
  // below.
  _itemSelectObj = _itemSelect ? _itemSelect.get() : FindChild("ItemSelect");
  _btnYesObj = _btnYes ? _btnYes.get() : gameObject().Find("frame_answer/btn_yes");
  // Dots are gathered only when the layout lists none, which also keeps a second call from adding
  // them twice. Their child order becomes the section order in ShowProgress.
  if (_progressList.empty())
    if (GameObject* row = gameObject().Find("Progress"))
      for (auto& dot : row->children()) _progressList.push_back({dot->Path(), dot.get()});
}

// The yes and no buttons live in the answer frame; a layout may also put them
// straight under the screen.
void ItemPlayLayer::BindButtons() {
  // Looks straight under the screen first. When "btn_yes" is not there, the path becomes
  // "frame_answer/btn_yes".
  auto bind = [this](const char* name, std::function<void()> action) {
    std::string path = gameObject().Find(name) ? name : std::string("frame_answer/") + name;
    SetPointerClick(path, std::move(action));
  };
  bind("btn_yes", [this] { OnPointerClickBtnYes(); });
  bind("btn_no", [this] { OnPointerClickBtnNo(); });
  SetPointerClick("btn_giveup", [this] { OnPOinterClickBtnGiveUp(); });
  SetPointerClick("btn_back", [this] { OnPointerClickBtnBack(); });
  SetPointerClick("btn_hint", [this] { OnPointerClickHint(); });
  SetPointerClick("btn_question", [this] { OnPointerClickQuestion(); });
  gameObject().RegisterMessage("OnPointerClickBtnQ", [this] { OnPointerClickQuestion(); });  // the header's 「?」
  SetPointerClick("btn_setting", [this] { OnPointerBtnConfig(); });
}

void ItemPlayLayer::PreInitialize() {
  // With the effect the picture starts at twice its size, and Initialize then shrinks it to 1 over
  // 0.5 s.
  float s = _isEffect ? 2.0f : 1.0f;
  if (_stageImageObj) _stageImageObj->rect().SetLocalScale({s, s, 1});
}

// Runs at each entry, and the order matters: SelectSection fills currentSectionData, which the
// picture, the zoom and the question text below read. The per-entry flags are reset before
// ShowTitle and ShowQuestion, which set them again.
void ItemPlayLayer::Initialize() {
  LayerBase::Initialize();
  auto* gm = GameManager::Instance();
  auto* ui = UIManager::Instance();
  gm->CheckNetwork();
  gm->isPlaying = true;
  gm->HideRectangle();
  gm->HideTrapRectangle();
  gm->ReviewCount += 1;
  _visit += 1;
  _judged = false;
  // Left true from the last entry, this would make ShowQuestion return at once.
  _questionStarted = false;
  _titleOverlayShowing = false;
  if (!SelectSection()) {
    // Nothing to play: leave the way back to the list open.
    ui->IsHeader(true);
    ui->CallbackBtnBack([this] { OnPointerClickBtnBack(); });
    return;
  }
  if (gm->HasLevelSaveData(gm->SelectStageNumber)) gm->GetLevelSaveData(gm->SelectStageNumber);
  // Also measures the picture, so it has to follow SelectSection.
  SetStageImage();
  ShowProgress(CaseFlow::SectionCount());

  if (_answerImageObj) {
    _answerImageObj->SetActive(false);
    _answerImageObj->rect().SetLocalScale(currentSectionData.ItemZoom == 1 ? _zoomOnScale : _zoomOffScale);
  }
  if (_clearText) _clearText->SetText(std::to_string(gm->GetAllClearCount()) + "/" + std::to_string(gm->GetAllStageCount()));
  // Without the question dialog the question stands on the screen itself and play runs from the
  // start.
  if (!_isQuestion) {
    if (_questionText) _questionText->SetText(currentSectionData.Question);
    gm->isPlaying = true;
  }
  SetActive(_answerFrame, false);
  ResetCover();
  SetActive(_stageImageObj, true);
  // With the effect the lists zoomed the picture in; nothing else brings it back.
  if (_isEffect && _stageImageObj) eng::DOScale(*_stageImageObj, eng::Vec3{1, 1, 1}, 0.5f);

  const std::string& prev = LayerManager::Instance()->PrevLayerName();
  // The title belongs to an entry from a list or the top screen. From any other previous layer it
  // is skipped and the question follows directly.
  if (prev == "StageSelectLayer" || prev == "StageSelectPageLayer" || prev == "TopLayer") ShowTitle();
  // The way back and the settings live in the header. The retry screen's
  // cross-fade hides it once this entry is over, so it comes in a frame later.
  LaterThisVisit(0, [] { UIManager::Instance()->IsHeader(true); });
  ui->CallbackBtnBack([this] { OnPointerClickBtnBack(); });
  if (auto* m = ModelManager::Instance()) {
    m->AddGestureCallback(ModelManager::FlickDirection::Right, [this] { FlickRightCallback(); });
    m->AddGestureCallback(ModelManager::FlickDirection::Left, [this] { FlickLeftCallback(); });
  }
  // A title overlay runs the question when it closes, and the question shows
  // once per entry.
  if (!_titleOverlayShowing) ShowQuestion();
  SetActive(_itemSelectObj, true);
  CaseFlow::PlaySound("scene_switch");
  if (GameObject* tutorial = _tutorialDialog.get(); tutorial && gm->IsTutorialPlayed) tutorial->SetActive(false);
}

// Returns false, with currentSectionData untouched, when there is no case or it has no sections. A
// section number out of range is not a failure: it is put back to 0.
bool ItemPlayLayer::SelectSection() {
  auto* gm = GameManager::Instance();
  StageData* stage = CaseFlow::SelectedStage("ItemPlayLayer");
  if (!stage || stage->Section.empty()) {
    eng::LogWarning("ItemPlayLayer: case " + std::to_string(gm->SelectStageNumber + 1) + " has nothing to play");
    return false;
  }
  // With 3 sections the valid numbers are 0 to 2, so 3 or -1 starts the case over. The negative
  // test comes first because the cast to size_t would turn -1 into a huge number.
  if (gm->CurrentSection < 0 || size_t(gm->CurrentSection) >= stage->Section.size()) {
    eng::Log("ItemPlayLayer: section " + std::to_string(gm->CurrentSection) + " is past the " +
             std::to_string(stage->Section.size()) + " sections of the case; playing its first section");
    gm->CurrentSection = 0;
  }
  currentSectionData = stage->Section[size_t(gm->CurrentSection)];
  return true;
}

// Dots stand 125 apart in a row roughly centred on 0. Three sections give -126, -1 and 124; a
// single one gives 0.
float ItemPlayLayer::DotX(int32_t sections, int32_t index) {
  return float(sections - 1) * -63.0f + float(index) * 125.0f;
}

void ItemPlayLayer::ShowProgress(int32_t sections) {
  int32_t current = GameManager::Instance()->CurrentSection;
  // The first name is for the current section's dot, the second for the others. With one name both
  // states share it, and with none both are empty.
  const std::string& onImage = _progressImage.size() > 0 ? _progressImage[0] : std::string();
  const std::string& offImage = _progressImage.size() > 1 ? _progressImage[1] : onImage;
  for (size_t i = 0; i < _progressList.size(); ++i) {
    GameObject* dot = _progressList[i].get();
    if (!dot) continue;
    dot->SetActive(true);
    // With 5 dots and 3 sections, dots 3 and 4 are hidden. Dots are switched on first because an
    // earlier case with fewer sections may have hidden them.
    if (int32_t(i) >= sections) {
      dot->SetActive(false);
      continue;
    }
    dot->rect().SetLocalPosition({DotX(sections, int32_t(i)), 0});
    bool on = int32_t(i) == current;
    if (auto* image = dot->GetComponent<eng::Image>()) image->SetSprite(on ? onImage : offImage);
    if (GameObject* t = dot->Find("Text"))
      if (auto* text = t->GetComponent<eng::Text>()) text->SetColor(on ? _progresOnColor : _progresOffColor);
  }
}

// The object is active but its image is clear and disabled, so the cover starts each entry without
// showing.
void ItemPlayLayer::ResetCover() {
  if (!_cover) return;
  _cover->gameObject().SetActive(true);
  _cover->SetColor({0, 0, 0, 0});
  _cover->SetEnabled(false);
}

void ItemPlayLayer::SetStageImage() {
  // Hides all slots first, or those of a section with more items would stay visible in one with
  // fewer.
  for (size_t i = 0; i < _items.size(); ++i) SetActive(_items[i].get(), false);
  if (_stageImage) {
    std::string path = PicturePath(PictureKind::Stage, currentSectionData.Illust);
    if (path.empty()) eng::LogWarning("ItemPlayLayer: the section names no picture");
    _stageImage->SetSprite(path);
    MeasureStageImage();
  }
  // No second item means a single-item section: its first picture goes to index 4, the fifth slot,
  // and the other slots stay hidden.
  if (currentSectionData.ItemImage2nd.empty()) {
    SetActiveItemSlot(4, PicturePath(PictureKind::Item, currentSectionData.ItemImage1st));
    return;
  }
  // The number of picture objects in the layout sets how many slots are filled, not the number of
  // names in the section.
  for (size_t i = 0; i < _itemImage.size(); ++i) SetActiveItemSlot(i, SetItemImage(int32_t(i)));
}

// The slot and its picture are separate lists, so either may be shorter: the slot is shown even
// when no image is found for it, and the lack is logged.
void ItemPlayLayer::SetActiveItemSlot(size_t index, const std::string& sprite) {
  if (index < _items.size()) SetActive(_items[index].get(), true);
  GameObject* o = index < _itemImage.size() ? _itemImage[index].get() : nullptr;
  auto* image = o ? o->GetComponent<eng::Image>() : nullptr;
  if (!image) {
    eng::LogWarning("ItemPlayLayer: no item picture for slot " + std::to_string(index + 1));
    return;
  }
  image->SetSprite(sprite);
}

// Zero-based: 0 gives the first name, and 4 or more the fifth.
std::string ItemPlayLayer::SetItemImage(int32_t num) const {
  const Section& s = currentSectionData;
  const std::string& name = num == 0   ? s.ItemImage1st
                            : num == 1 ? s.ItemImage2nd
                            : num == 2 ? s.ItemImage3rd
                            : num == 3 ? s.ItemImage4th
                                       : s.ItemImage5th;
  return PicturePath(PictureKind::Item, name);
}

// Call it after SetSprite, since the native size is that of the picture now set, and only with
// _stageImage present, which is not checked here.
void ItemPlayLayer::MeasureStageImage() {
  _stageImageSize = _stageImage->rectTransform().Size();
  // Without a picture the element's own size stands in.
  auto native = _stageImage->NativeSize();
  _originalTextureSize = native && native->x > 0 && native->y > 0 ? *native : _stageImageSize;
  // Screen units per texture pixel, from the widths alone: an element 800 wide with a 1600 wide
  // texture gives 0.5. A zero width gives 1 instead of a division by zero.
  _spriteMagnification = _originalTextureSize.x > 0 ? _stageImageSize.x / _originalTextureSize.x : 1;
}

// With the effect it does nothing and leaves the question to Initialize. Without a title, or when
// the overlay cannot be made, it shows the question itself; the second call from Initialize then
// stops at _questionStarted.
void ItemPlayLayer::ShowTitle() {
  if (_isEffect) return;
  if (!_isTitle) {
    ShowQuestion();
    return;
  }
  GameObject* canvas = _canvas;
  GameObject* over = canvas ? canvas->Find("OverUI") : nullptr;
  GameObject* overlay = over ? gameObject().scene().Instantiate(_playTitleLayer, over) : nullptr;
  auto* title = overlay ? overlay->GetComponent<PlayTitleLayer>() : nullptr;
  if (!title) {
    eng::LogWarning("ItemPlayLayer: the case title \"" + _playTitleLayer + "\" could not be shown; showing the question");
    ShowQuestion();
    return;
  }
  // Holds back the ShowQuestion call at the end of Initialize.
  _titleOverlayShowing = true;
  StageData* stage = CaseFlow::SelectedStage("ItemPlayLayer");
  // The stage number counts from 0, so stage 6 is titled as case 7.
  title->SetText(GameManager::Instance()->SelectStageNumber + 1, stage ? stage->StageName : std::string());
}

void ItemPlayLayer::ShowQuestion() {
  eng::Log("=== show Question === ");
  // A title overlay closing after the player left, or a second call on one entry.
  if (_questionStarted || !IsCurrentVisit(_visit)) return;
  _questionStarted = true;
  auto* gm = GameManager::Instance();
  auto* ui = UIManager::Instance();
  if (_isQuestion) {
    // Stops the touch polling in Update while the dialog is up.
    gm->isPlaying = false;
    ui->DialogDispTime = 0.5f;
    SetActive(ui->overFade(), true);
    ui->ShowDialog("QuestionDialog");
  }
  // Initialize does not reset this count, so it grows over entries. It returns to 0 only once the
  // prompt has been shown; with the dialog absent it keeps counting.
  _reviewCount += 1;
  if (!CasePlaySupport::ReviewPromptDue(_reviewCount, gm->IsReviewDone)) return;
  auto* review = dynamic_cast<ReviewDialog*>(ui->GetDialog("ReviewDialog"));
  if (!review) {
    eng::LogWarning("ItemPlayLayer: the scene has no ReviewDialog for the review prompt");
    return;
  }
  review->SetDefaultEvent(EditorSettingData::Get().REVIEW_DEFAULT_TEXT, false);
  ui->ShowDialog("ReviewDialog");
  _reviewCount = 0;
}

void ItemPlayLayer::OnPointerClickBtnBack() {
  CaseFlow::PlayClick();
  // Ends touch polling before the layer change is requested.
  GameManager::Instance()->isPlaying = false;
  CaseFlow::ChangeLayer(CaseFlow::ListLayerName(), true);
}

void ItemPlayLayer::OnPointerClickHint() { CasePlaySupport::OpenPlayDialog("HintDialog", false); }

void ItemPlayLayer::OnPointerClickQuestion() { CasePlaySupport::OpenPlayDialog("QuestionDialog", false); }

void ItemPlayLayer::OnPointerBtnConfig() { CasePlaySupport::OpenPlayDialog("ConfigDialog", true); }

// Besides closing the tutorial it sets the flag that Initialize reads to keep it hidden on later
// entries.
void ItemPlayLayer::OnPointerBtnTutorialClose() {
  SetActive(_tutorialDialog.get(), false);
  GameManager::Instance()->IsTutorialPlayed = true;
}

// Both flicks act on _selectDialog; true stands for a flick to the right and false for one to the
// left.
void ItemPlayLayer::FlickRightCallback() { CasePlaySupport::FlickDialogPage(_selectDialog, true); }

void ItemPlayLayer::FlickLeftCallback() { CasePlaySupport::FlickDialogPage(_selectDialog, false); }
