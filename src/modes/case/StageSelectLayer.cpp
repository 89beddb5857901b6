/*
 * Fills the scrolling case list from the remote data and the save records, and starts the case
 * that is tapped. Initialize builds the entries through CreateList the first time and refreshes
 * them with ShowEntry on every visit. A tap goes to OnPointerClickBtnListItem, which stores the
 * selection in GameManager, settles the starting section, possibly through the restart dialog, and
 * calls GoToPlay. GoToPlay runs a timed sequence that reads the selection again when its steps
 * fire, so it must be stored first. While _onClicked is set, further choices are ignored.
 */
#include "modes/case/StageSelectLayer.h"

#include <algorithm>
#include <cstdio>

#include "content/PicturePath.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "core/TutorialDialog.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "modes/case/CasePlaySupport.h"
#include "modes/case/RestartDialog.h"
#include "tracking/AnalyticsManager.h"

using eng::GameObject;

void StageSelectLayer::DeclareFields(eng::FieldSet& f) {
  LayerBase::DeclareFields(f);
  f.Add("Listitem", Listitem);
  f.Add("_useRestartDialog", _useRestartDialog);
  f.Add("_startContinue", _startContinue);
  f.Add("_isDoubleObjectClearText", _isDoubleObjectClearText);
  f.Add("_openTitleColor", _openTitleColor);
  f.Add("_clearTitleColor", _clearTitleColor);
  f.Add("_closeTitleColor", _closeTitleColor);
  f.Add("_openIdColor", _openIdColor);
  f.Add("_clearIdColor", _clearIdColor);
  f.Add("_closeIdColor", _closeIdColor);
  f.Add("_stageIdText", _stageIdText);
  f.Add("_stageIdStringType", _stageIdStringType);
  f.Add("_itemHeight", _itemHeight);
  f.Add("_listPadding", _listPadding);
  f.Add("_showSelectImage", _showSelectImage);
  f.Add("_selectTarget", _selectTarget);
}

void StageSelectLayer::Awake() {
  gameObject().RegisterMessage("OnPointerBtnHowTo", [this] { OnPointerBtnHowTo(); });
  gameObject().RegisterMessage("OnPointerBtnConfig", [this] { OnPointerBtnConfig(); });
  gameObject().RegisterMessage("OnPointerClickBtnQ", [this] { OnPointerBtnHowTo(); });  // the header's 「?」
}

void StageSelectLayer::Create() {
  LayerBase::Create();
  _contentRectTransform = FindChild("ScrollView/Viewport/Content");
  _selectImage = FindChildComponent<eng::Image>("SelectImage");
  // With two texts the cleared and total counts are written separately; with one, _allText stays
  // null and ClearCountText supplies both numbers.
  if (_isDoubleObjectClearText) {
    _clearText = FindChildComponent<eng::Text>("clear_text");
    _allText = FindChildComponent<eng::Text>("all_text");
  } else {
    _clearText = FindChildComponent<eng::Text>("stage_text");
  }
  if (gameObject().Find("btn_setting")) SetPointerClick("btn_setting", [this] { OnPointerBtnConfig(); });
  if (gameObject().Find("btn_back"))
    SetPointerClick("btn_back", [this] {
      CasePlaySupport::PlayClick();
      LayerManager::Instance()->ChangeLayer(TopLayerName(), true);
    });
  if (gameObject().Find("btn_help"))
    SetPointerClick("btn_help", [] {
      CasePlaySupport::PlayClick();
      UIManager::Instance()->ShowDialog("HelpDialog");
    });
  if (gameObject().Find("btn_howto")) SetPointerClick("btn_howto", [this] { OnPointerBtnHowTo(); });
}

void StageSelectLayer::CreateList() {
  _stageNum = int32_t(RemoteDataManager::GetData().size());
  if (!_contentRectTransform) {
    eng::LogError("StageSelectLayer: content 'ScrollView/Viewport/Content' not found under " + gameObject().name());
    // Marked as done even without a content, so the next Initialize does not try again; the Entry
    // lookups then find nothing and are skipped.
    _isFirstCreateDone = true;
    return;
  }
  for (int32_t i = 0; i < _stageNum; ++i) {
    GameObject* item = gameObject().scene().Instantiate(Listitem, _contentRectTransform);
    if (!item) {
      eng::LogError("StageSelectLayer: the entry template \"" + Listitem + "\" could not be built");
      break;
    }
    std::string name = std::to_string(i);
    // The click below is bound by a path holding this name, and Entry finds the parts the same
    // way, so the rename comes first.
    item->SetName(name);
    // Stacked from the top of the content.
    item->rect().SetAnchors({0.5f, 1}, {0.5f, 1});
    // The added half puts the point in the middle of the entry's slot. With padding 16 and height
    // 200, entry 0 sits at y = -116 and entry 1 at -316.
    item->rect().SetAnchoredPosition({0, -_listPadding - _itemHeight * (float(i) + 0.5f)});
    SetPointerClick(CANVAS_SCROLLVIEW_PATH + name + "/Button", [this, name] { OnPointerClickBtnListItem(name); });
  }
  eng::Vec2 size = _contentRectTransform->rect().Size();
  // Ten entries at the default sizes give 10 * 200 + 2 * 16 = 2032; the width is kept.
  _contentRectTransform->rect().SetSize({size.x, _itemHeight * float(_stageNum) + 2 * _listPadding});
  _isFirstCreateDone = true;
  if (GameObject* sample = gameObject().Find("StageItemList")) gameObject().scene().Destroy(sample);
}

void StageSelectLayer::Initialize() {
  LayerBase::Initialize();
  auto* gm = GameManager::Instance();
  gm->CheckNetwork();
  // A result screen's rectangle ad does not stay over the list (reached through the header).
  gm->HideRectangle();
  gm->HideTrapRectangle();
  if (!_isFirstCreateDone) {
    CreateList();
    if (auto* scroll = FindChildComponent<eng::ScrollRect>("ScrollView")) scroll->ScrollToTop();
  }
  if (_selectImage) {
    _selectImage->gameObject().SetActive(false);
    // GoToPlay leaves the image enlarged to 2, so the next zoom needs its starting scale back.
    _selectImage->rectTransform().SetLocalScale({0.47f, 0.47f, 1});
  }
  UIManager::Instance()->CallbackBtnBack([this] { OnPointerBtnBack(); });
  // The entries are built once but the data is read afresh: the smaller count keeps the index
  // inside the data if it has shrunk, and inside the entries if it has grown.
  int32_t cases = std::min<int32_t>(_stageNum, int32_t(RemoteDataManager::GetData().size()));
  for (int32_t i = 0; i < cases; ++i) ShowEntry(i);
  gm->ShindanScore = 0;
  gm->StageMissCount = 0;
  if (!_isDoubleObjectClearText) {
    if (_clearText) _clearText->SetText(ClearCountText());
  } else {
    if (_clearText) _clearText->SetText(std::to_string(gm->GetAllStageClearCount()));
    // Cleared cases over the number of cases (not of sections): the two texts read as one count.
    if (_allText) _allText->SetText(std::to_string(RemoteDataManager::GetData().size()));
  }
}

std::string StageSelectLayer::ClearCountText() const {
  auto* gm = GameManager::Instance();
  return std::to_string(gm->GetAllClearCount()) + "/" + std::to_string(gm->GetAllStageCount());
}

// Entry("3", "/Button/lock") looks up "ScrollView/Viewport/Content/3/Button/lock" from this layer.
// The result is null for an entry or part that does not exist, and callers test for that.
GameObject* StageSelectLayer::Entry(const std::string& name, const char* part) const {
  return gameObject().Find(CANVAS_SCROLLVIEW_PATH + name + part);
}

// "D2" turns 7 into "07" and "000" turns it into "007". The zeros go between sign and digits, so
// -5 with "D2" is "-05". A longer number is not cut, and other formats give the plain number.
std::string StageSelectLayer::FormatStageId(int32_t id, const std::string& format) {
  size_t digits = 0;
  if (format.size() > 1 && (format[0] == 'D' || format[0] == 'd'))
    digits = size_t(std::max(0, std::atoi(format.c_str() + 1)));
  else if (!format.empty() && std::all_of(format.begin(), format.end(), [](char c) { return c == '0'; }))
    digits = format.size();
  std::string s = std::to_string(id < 0 ? -id : id);
  if (s.size() < digits) s.insert(0, digits - s.size(), '0');
  return id < 0 ? "-" + s : s;
}

void StageSelectLayer::ShowEntry(int32_t index) {
  auto* gm = GameManager::Instance();
  const StageData& stage = RemoteDataManager::GetData()[size_t(index)];
  std::string s = std::to_string(index);
  for (const char* mark : {"/Button/lock", "/Button/clear", "/Button/open_icon"})
    if (GameObject* o = Entry(s, mark)) o->SetActive(false);
  auto* idText = Entry(s, "/Button/stage_text") ? Entry(s, "/Button/stage_text")->GetComponent<eng::Text>() : nullptr;
  auto* titleText = Entry(s, "/Button/title_text") ? Entry(s, "/Button/title_text")->GetComponent<eng::Text>() : nullptr;
  if (idText) idText->SetText(_stageIdText + FormatStageId(stage.StageId, _stageIdStringType));
  if (titleText) titleText->SetText(stage.StageName);
  if (GameObject* picture = Entry(s, "/Button/Image")) {
    if (idText) idText->SetText(std::to_string(stage.StageId));
    // The case's own picture wins, otherwise that of the current section; a negative section would
    // become a huge index once cast to size_t, hence the max. An empty name falls back to the
    // first section.
    std::string name = stage.Illust ? *stage.Illust : stage.SectionIllust(size_t(std::max(0, gm->CurrentSection)));
    if (name.empty()) name = stage.SectionIllust(0);
    if (auto* image = picture->GetComponent<eng::Image>()) image->SetSprite(PicturePath(PictureKind::Stage, name));
  }

  LevelSaveData& record = gm->GetLevelSaveData(index);
  const char* mark = "/Button/lock";
  eng::Color idColor = _closeIdColor, titleColor = _closeTitleColor;
  if (record.status == LevelSaveData::Open) {
    mark = "/Button/open_icon";
    idColor = _openIdColor;
    titleColor = _openTitleColor;
  } else if (record.status == LevelSaveData::Clear) {
    mark = "/Button/clear";
    idColor = _clearIdColor;
    titleColor = _clearTitleColor;
  } else {
    // The record is a reference, so an unexpected status is replaced by Lock in the record itself.
    record.status = LevelSaveData::Lock;
  }
  if (GameObject* o = Entry(s, mark)) o->SetActive(true);
  if (idText) idText->SetColor(idColor);
  if (titleText) titleText->SetColor(titleColor);
}

// With 4 sections the walk asks for 0, 1 and 2. If 0 and 1 have been played it returns 2; if all
// three have, it returns 0 and the case starts over.
int32_t StageSelectLayer::StartingSection(int32_t stage, int32_t sectionCount) {
  int32_t k = sectionCount - 1;
  if (k < 1) return 0;
  auto* gm = GameManager::Instance();
  for (int32_t s = 0; s < k; ++s)
    if (!gm->GetPlayStageIdAndSectionId(stage, s)) return s;
  return 0;
}

void StageSelectLayer::OnPointerClickBtnListItem(const std::string& itemName) {
  CasePlaySupport::PlayClick();
  auto* gm = GameManager::Instance();
  int32_t index = CasePlaySupport::CaseIndexOf(itemName, -1);
  auto& cases = RemoteDataManager::GetData();
  if (index < 0 || size_t(index) >= cases.size()) return;
  // The mark set by ShowEntry decides here, not the save record. In debug mode the tap opens the
  // record and sets this same layer again; the case itself does not start on that tap.
  if (GameObject* lock = Entry(itemName, "/Button/lock"); lock && lock->activeSelf()) {
    if (!gm->isDebugMode) return;
    eng::Log("### Debug : case " + std::to_string(index + 1) + " opened");
    gm->GetLevelSaveData(index).status = LevelSaveData::Open;
    LayerManager::Instance()->SetLayer(gameObject().name());
    return;
  }
  if (_onClicked) return;
  // Keeps a second tap from starting another sequence; cleared at the end of GoToPlay, or when the
  // restart dialog is about to open.
  _onClicked = true;
  gm->SelectStageName = itemName;
  gm->SelectStageNumber = index;
  gm->CurrentSection = 0;
  if (GameObject* over = UIManager::Instance()->overFade()) {
    eng::SetObjectAlpha(*over, 0);
    over->SetActive(true);
  }
  int32_t start = StartingSection(index, int32_t(cases[size_t(index)].Section.size()));
  if (_useRestartDialog && gm->IsTutorialPlayed) {
    OpenRestartDialog(itemName, start);
    return;
  }
  if (_startContinue) {
    gm->CurrentSection = start;
  } else {
    gm->CurrentSection = 0;
    gm->IsTutorialPlayed = false;
  }
  GoToPlay(itemName);
}

// Continue from the first unplayed section or start the case again.
void StageSelectLayer::OpenRestartDialog(const std::string& itemName, int32_t startSection) {
  auto* ui = UIManager::Instance();
  auto* dialog = dynamic_cast<RestartDialog*>(ui->GetDialog("RestartDialog"));
  // Closing the dialog without a choice must leave the list usable, so the block is lifted here
  // and set again by either answer.
  _onClicked = false;
  if (!dialog) {
    eng::LogWarning("StageSelectLayer: the scene has no RestartDialog; starting the case");
    GameManager::Instance()->CurrentSection = 0;
    GoToPlay(itemName);
    return;
  }
  // The name and section are captured by value because the dialog answers after this method has
  // returned. Both callbacks set the section before GoToPlay, which may take the zoom picture from
  // it.
  dialog->continueCallback = [this, itemName, startSection] {
    GameManager::Instance()->CurrentSection = startSection;
    _onClicked = true;
    GoToPlay(itemName);
  };
  dialog->restartCallback = [this, itemName] {
    GameManager::Instance()->CurrentSection = 0;
    _onClicked = true;
    GoToPlay(itemName);
  };
  ui->DialogDispTime = 0.5f;
  ui->ShowDialog("RestartDialog");
}

// Timeline from the call: the zoom starts at 0.3 s, the play layer is prepared at 0.6 s and set at
// 0.7 s. The method itself returns at once and leaves these steps to the sequence.
void StageSelectLayer::GoToPlay(const std::string& itemName) {
  auto* ui = UIManager::Instance();
  GameObject* over = ui->overFade();
  auto seq = app().tweens().Sequence(&gameObject());
  if (over) seq->Append(eng::DOFadeObject(*over, 0, 0.3f));
  else seq->AppendInterval(0.3f);
  seq->AppendCallback([this, itemName, over, ui] {
    if (over) {
      eng::SetObjectAlpha(*over, 0);
      over->SetActive(true);
    }
    ui->IsHeader(false);
    AnalyticsManager::SendStageEvent("Play");
    // Leaves out the zoom alone; the steps appended after this callback still run.
    if (!_selectImage) return;
    GameObject& select = _selectImage->gameObject();
    // The entry lies inside the scrolled content, so its centre is taken in canvas space and
    // converted to this layer's space before it can place the image.
    if (GameObject* entry = Entry(itemName))
      select.rect().SetLocalPosition(gameObject().rect().CanvasToLocal(entry->rect().CanvasBounds().Center()));
    if (_showSelectImage) {
      const StageData& stage = RemoteDataManager::GetData()[size_t(GameManager::Instance()->SelectStageNumber)];
      std::string name = stage.Illust ? *stage.Illust : stage.SectionIllust(size_t(GameManager::Instance()->CurrentSection));
      _selectImage->SetSprite(PicturePath(PictureKind::Stage, name));
      select.SetActive(true);
      select.SetAsLastSibling();
      // Dims towards the play screen's title look as it zooms.
      _selectImage->SetColor({1, 1, 1, 1});
      eng::DOColor(*_selectImage, {0.42f, 0.36f, 0.30f, 1}, 0.3f);
    }
    // These tweens run beside the sequence; the 0.3 s interval after this callback gives them time
    // to finish before the play layer is prepared.
    eng::DOLocalMove(select, _selectTarget, 0.3f);
    eng::DOScale(select, eng::Vec3{2, 2, 1}, 0.3f);
  });
  seq->AppendInterval(0.3f);
  seq->AppendCallback([] { LayerManager::Instance()->PreInitialize(GameManager::Instance()->PlayLayerName); });
  seq->AppendInterval(0.1f);
  seq->AppendCallback([this] {
    GameManager::Instance()->IsRetry = false;
    LayerManager::Instance()->SetLayer(GameManager::Instance()->PlayLayerName);
    // Left set, it would make the list ignore taps after the player comes back.
    _onClicked = false;
  });
}

void StageSelectLayer::OnPointerBtnBack() {
  CasePlaySupport::PlayClick();
  LayerManager::Instance()->ChangeLayer(TopLayerName(), false);
}

void StageSelectLayer::OnPointerBtnConfig() {
  CasePlaySupport::PlayClick();
  UIManager::Instance()->DialogDispTime = 0.5f;
  UIManager::Instance()->ShowDialog("ConfigDialog");
}

void StageSelectLayer::OnPointerBtnHowTo() {
  CasePlaySupport::PlayClick();
  // Opened from the list, closing it leads nowhere: drop a play screen's close action.
  if (auto* how = dynamic_cast<TutorialDialog*>(UIManager::Instance()->GetDialog("TutorialDialog"))) how->callback = nullptr;
  UIManager::Instance()->DialogDispTime = 0.5f;
  UIManager::Instance()->ShowDialog("TutorialDialog");
}
