/*
 * Shows the case list as pages of tiles that slide sideways, and starts the case that is tapped.
 * The first Initialize builds pages and tiles with CreateList; each Initialize then refreshes the
 * tiles from the save records through ShowTile. The page buttons change _currentPage, and both
 * ShowPage and the slide follow from that number. A tap stores the selection in GameManager and
 * runs a timed sequence whose last step sets the play layer. Tiles are found by index in _tiles,
 * so they must be added in case order.
 */
#include "modes/case/StageSelectPageLayer.h"

#include <algorithm>

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "modes/case/CasePlaySupport.h"
#include "tracking/AnalyticsManager.h"

using eng::GameObject;

void StageSelectPageLayer::DeclareFields(eng::FieldSet& f) {
  LayerBase::DeclareFields(f);
  f.Add("Listitem", Listitem);
  f.Add("Page", Page);
  f.Add("_numOfLines", _numOfLines);
  f.Add("_numOfColumns", _numOfColumns);
  f.Add("offsetX", offsetX);
  f.Add("offsetY", offsetY);
}

void StageSelectPageLayer::Create() {
  LayerBase::Create();
  _contentRectTransform = FindChild("StageItemPage/Content");
  _content = _contentRectTransform;
  _btnNextPage = FindChild("btn_next_page");
  _btnBackPage = FindChild("btn_back_page");
  _selectImage = FindChildComponent<eng::Image>("SelectImage");
  _clearText = FindChildComponent<eng::Text>("stage_text");
  if (_btnNextPage) _btnNextPage->SetActive(true);
  if (_btnBackPage) _btnBackPage->SetActive(false);
  SetPointerClick("btn_next_page", [this] { OnPointerBtnNextPage(); });
  SetPointerClick("btn_back_page", [this] { OnPointerBtnBackPage(); });
  if (gameObject().Find("btn_back"))
    SetPointerClick("btn_back", [] {
      CasePlaySupport::PlayClick();
      LayerManager::Instance()->ChangeLayer("TopLayer", true);
    });
  if (gameObject().Find("btn_setting")) SetPointerClick("btn_setting", [this] { OnPointerBtnConfig(); });
}

void StageSelectPageLayer::CreateList() {
  _stageNum = int32_t(RemoteDataManager::GetData().size());
  if (!_contentRectTransform) {
    eng::LogError("StageSelectPageLayer: content 'StageItemPage/Content' not found under " + gameObject().name());
    return;
  }
  PageGridLayout grid = Layout();
  auto& scene = gameObject().scene();
  for (int32_t j = 0; j < grid.PageCount(_stageNum); ++j) {
    GameObject* page = scene.Instantiate(Page, _contentRectTransform);
    if (!page) {
      eng::LogError("StageSelectPageLayer: the page template \"" + Page + "\" could not be built");
      return;
    }
    page->SetName("Page" + std::to_string(j));
    page->rect().SetLocalPosition(PageGridLayout::PagePosition(j));
    _page.push_back(page);
  }
  for (int32_t i = 0; i < _stageNum; ++i) {
    // CellOf gives the page a case falls on; the pages have to exist before the tiles, which are
    // built as their children.
    GameObject* page = _page[size_t(grid.CellOf(i).page)];
    GameObject* tile = scene.Instantiate(Listitem, page);
    if (!tile) {
      eng::LogError("StageSelectPageLayer: the tile template \"" + Listitem + "\" could not be built");
      return;
    }
    std::string name = std::to_string(i);
    tile->SetName(name);
    tile->rect().SetLocalPosition(grid.TilePosition(i));
    _tiles.push_back(tile);
    // The path holds both names, so page and tile are renamed before the click is bound.
    SetPointerClick(std::string(CANVAS_STAGEITEMPAGE_PATH) + page->name() + "/" + name + "/Button",
                    [this, name] { OnPointerClickBtnListItem(name); });
    if (auto* id = TilePart(i, "/Button/stage_id")) {
      // The number is the place in the list counted from 1, not the StageId: index 0 shows 01 and
      // index 9 shows 10. It stays hidden until ShowTile finds the case unlocked.
      if (auto* text = id->GetComponent<eng::Text>()) text->SetText(StageIdText(i + 1));
      id->SetActive(false);
    }
  }
}

std::string StageSelectPageLayer::StageIdText(int32_t number) {
  std::string s = std::to_string(number);
  return s.size() < 2 ? "0" + s : s;
}

// An index outside the built tiles gives null, as after a template that failed part of the way;
// TilePart passes the null on.
GameObject* StageSelectPageLayer::Tile(int32_t index) const {
  return index >= 0 && size_t(index) < _tiles.size() ? _tiles[size_t(index)] : nullptr;
}

GameObject* StageSelectPageLayer::TilePart(int32_t index, const char* part) const {
  GameObject* tile = Tile(index);
  // The search starts at the tile, so the leading slash is dropped: "/Button/lock" becomes
  // "Button/lock". An empty part is not allowed, as substr(1) would throw on it.
  return tile ? tile->Find(std::string(part).substr(1)) : nullptr;
}

void StageSelectPageLayer::Initialize() {
  LayerBase::Initialize();
  auto* gm = GameManager::Instance();
  gm->CheckNetwork();
  // A result screen's rectangle ad does not stay over the list (reached through the header).
  gm->HideRectangle();
  gm->HideTrapRectangle();
  if (_isFirstOpen) {
    // Cleared before the build, so a failed build is not repeated on the next visit. Later visits
    // keep the tiles and the current page.
    _isFirstOpen = false;
    CreateList();
    ShowPage();
  }
  if (_selectImage) {
    _selectImage->gameObject().SetActive(false);
    _selectImage->rectTransform().SetLocalScale({0.47f, 0.47f, 1});
  }
  UIManager::Instance()->CallbackBtnBack([this] { OnPointerBtnBack(); });
  // The tiles may be fewer than the cases after a failed build, and the data may have shrunk
  // since, so both limits count.
  for (int32_t i = 0; i < int32_t(_tiles.size()) && i < int32_t(RemoteDataManager::GetData().size()); ++i) ShowTile(i);
  gm->ShindanScore = 0;
  gm->StageMissCount = 0;
  if (_clearText)
    _clearText->SetText(std::to_string(gm->GetAllClearCount()) + "/" + std::to_string(gm->GetAllStageCount()));
}

void StageSelectPageLayer::ShowTile(int32_t index) {
  for (const char* mark : {"/Button/lock", "/Button/clear", "/Button/icon_clear"})
    if (GameObject* o = TilePart(index, mark)) o->SetActive(false);
  auto show = [this, index](const char* part) {
    if (GameObject* o = TilePart(index, part)) o->SetActive(true);
  };
  LevelSaveData& record = GameManager::Instance()->GetLevelSaveData(index);
  if (record.status == LevelSaveData::Open) {
    // The part named clear marks an open case here, and icon_clear a finished one.
    show("/Button/clear");
    show("/Button/stage_id");
  } else if (record.status == LevelSaveData::Clear) {
    show("/Button/icon_clear");
    show("/Button/stage_id");
  } else {
    // A status other than Open or Clear is written back as Lock, into the record itself.
    record.status = LevelSaveData::Lock;
    show("/Button/lock");
    if (GameObject* id = TilePart(index, "/Button/stage_id")) id->SetActive(false);
  }
}

// The buttons show where there is a page to go to.
void StageSelectPageLayer::ShowPage() {
  // With three pages, page 0 offers next, page 1 both and page 2 back.
  if (_btnNextPage) _btnNextPage->SetActive(_currentPage + 1 < pageCount());
  if (_btnBackPage) _btnBackPage->SetActive(_currentPage > 0);
}

void StageSelectPageLayer::OnPointerBtnNextPage() {
  CasePlaySupport::PlayClick();
  if (_currentPage + 1 >= pageCount()) return;
  _currentPage += 1;
  ShowPage();
  // The target comes from the page number, not from where the content is now: page 2 means two
  // page widths to the left, even if the tap comes during a slide.
  if (_content) eng::DOLocalMove(*_content, {-PageGridLayout::kPageWidth * float(_currentPage), 0}, 0.6f);
}

void StageSelectPageLayer::OnPointerBtnBackPage() {
  CasePlaySupport::PlayClick();
  if (_currentPage <= 0) return;
  _currentPage -= 1;
  ShowPage();
  if (_content) eng::DOLocalMove(*_content, {-PageGridLayout::kPageWidth * float(_currentPage), 0}, 0.6f);
}

void StageSelectPageLayer::OnPointerClickBtnListItem(const std::string& itemName) {
  CasePlaySupport::PlayClick();
  auto* gm = GameManager::Instance();
  int32_t index = CasePlaySupport::CaseIndexOf(itemName, -1);
  if (index < 0 || size_t(index) >= RemoteDataManager::GetData().size()) return;
  gm->SelectStageName = itemName;
  gm->SelectStageNumber = index;
  gm->CurrentSection = 0;
  if (GameObject* lock = TilePart(index, "/Button/lock"); lock && lock->activeSelf()) return;

  auto* ui = UIManager::Instance();
  GameObject* over = ui->overFade();
  if (over) {
    eng::SetObjectAlpha(*over, 0);
    over->SetActive(true);
  }
  ui->IsHeader(false);
  AnalyticsManager::SendStageEvent("Play");
  auto seq = app().tweens().Sequence(&gameObject());
  seq->AppendCallback([this, index] {
    if (!_selectImage) return;
    GameObject& select = _selectImage->gameObject();
    // The tile's centre goes through canvas space because tile and image have different parents.
    if (GameObject* tile = Tile(index))
      select.rect().SetLocalPosition(gameObject().rect().CanvasToLocal(tile->rect().CanvasBounds().Center()));
    eng::DOLocalMove(select, {0, 85}, 0.3f);
    eng::DOScale(select, eng::Vec3{2, 2, 1}, 0.3f);
  });
  // The zoom gets these 0.3 s to finish, then the play layer is prepared and, 0.1 s later, set;
  // both steps look up PlayLayerName when they run.
  seq->AppendInterval(0.3f);
  seq->AppendCallback([] { LayerManager::Instance()->PreInitialize(GameManager::Instance()->PlayLayerName); });
  seq->AppendInterval(0.1f);
  seq->AppendCallback([] {
    GameManager::Instance()->IsRetry = false;
    LayerManager::Instance()->SetLayer(GameManager::Instance()->PlayLayerName);
  });
}

void StageSelectPageLayer::OnPointerBtnBack() {
  CasePlaySupport::PlayClick();
  LayerManager::Instance()->ChangeLayer("TopLayer", false);
}

void StageSelectPageLayer::OnPointerBtnConfig() {
  CasePlaySupport::PlayClick();
  UIManager::Instance()->DialogDispTime = 0.5f;
  UIManager::Instance()->ShowDialog("ConfigDialog");
}
