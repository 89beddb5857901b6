/*
 * Shows one of four progress summaries and passes page flicks on to UIManager. The buttons go
 * through Select, which stores the category, repaints the four buttons and rebuilds the panel text
 * from the saved progress. The stored category also tells the flick handlers which dialog to turn,
 * while the page numbers themselves live in UIManager.
 */
#include "modes/case/ListLayer.h"

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "core/ModelManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/case/CasePlaySupport.h"
#include "progress/ClassManager.h"

using Type = UIManager::DialogType;

void ListLayer::DeclareFields(eng::FieldSet& f) {
  LayerBase::DeclareFields(f);
  f.Add("CaseList", CaseList);
  f.Add("CaseLockList", CaseLockList);
  f.Add("CaseOpenList", CaseOpenList);
  f.Add("SiteList", SiteList);
  f.Add("SiteLockList", SiteLockList);
  f.Add("SiteOpenList", SiteOpenList);
  f.Add("SuspectList", SuspectList);
  f.Add("SuspectLockList", SuspectLockList);
  f.Add("SuspectOpenList", SuspectOpenList);
  f.Add("SpecialList", SpecialList);
  f.Add("SpecialLockList", SpecialLockList);
  f.Add("SpecialOpenList", SpecialOpenList);
}

void ListLayer::Create() {
  LayerBase::Create();
  SetPointerClick("CaseList", [this] { OnPointerCaseList(); });
  SetPointerClick("SiteList", [this] { OnPointerSiteList(); });
  SetPointerClick("SuspectList", [this] { OnPointerSuspectList(); });
  SetPointerClick("SpecialList", [this] { OnPointerSpecialList(); });
  // The panel is optional: without it _panelText stays null, and Select still marks the buttons
  // and stores the category.
  if (eng::GameObject* t = gameObject().Find("ListPanel/Text")) _panelText = t->GetComponent<eng::Text>();
}

void ListLayer::Initialize() {
  LayerBase::Initialize();
  // Opened from a result screen through the header: its rectangle ad goes.
  GameManager::Instance()->HideRectangle();
  GameManager::Instance()->HideTrapRectangle();
  UIManager::Instance()->CallbackBtnBack([this] { OnPointerBtnBack(); });
  // A scene without a ModelManager keeps the buttons and loses only the flicks.
  if (auto* m = ModelManager::Instance()) {
    m->AddGestureCallback(ModelManager::FlickDirection::Right, [this] { FlickRightCallback(); });
    m->AddGestureCallback(ModelManager::FlickDirection::Left, [this] { FlickLeftCallback(); });
  }
  // _selectDialog outlives a visit, so returning to the screen shows the last category again, with
  // its text rebuilt from the current progress.
  Select(_selectDialog);
}

// The screen has no way out of its own: back returns to the case list.
void ListLayer::OnPointerBtnBack() {
  CasePlaySupport::PlayClick();
  LayerManager::Instance()->ChangeLayer(CasePlaySupport::ListLayerName(), true);
}

void ListLayer::OnPointerCaseList() { CasePlaySupport::PlayClick(); Select(Type::CaseBackground); }
void ListLayer::OnPointerSiteList() { CasePlaySupport::PlayClick(); Select(Type::SiteCondition); }
void ListLayer::OnPointerSuspectList() { CasePlaySupport::PlayClick(); Select(Type::Suspect); }
void ListLayer::OnPointerSpecialList() { CasePlaySupport::PlayClick(); Select(Type::Special); }

void ListLayer::Select(Type type) {
  _selectDialog = type;
  // names[i] must belong to the DialogType whose value is i, because int(type) is compared with
  // the index below; reordering either one would light the wrong button.
  const char* names[] = {"CaseList", "SiteList", "SuspectList", "SpecialList"};
  // Every lookup is tested on its own, so a missing button is skipped and a button without a label
  // still changes its picture.
  for (int i = 0; i < 4; ++i)
    if (eng::GameObject* o = gameObject().Find(names[i]))
      if (auto* image = o->GetComponent<eng::Image>()) {
        bool on = i == int(type);
        image->SetSprite(on ? "image/btn_small" : "image/btn_secondary");
        if (eng::GameObject* l = o->Find("label"))
          if (auto* label = l->GetComponent<eng::Text>())
            label->SetColor(on ? eng::Color{0.16f, 0.16f, 0.2f, 1} : eng::Color{1, 0.97f, 0.91f, 1});
      }
  if (_panelText) _panelText->SetText(CategoryText(type));
}

// Uses no member of the screen, only the managers and the remote case data, so it can be called
// without a ListLayer.
std::string ListLayer::CategoryText(Type type) {
  auto* gm = GameManager::Instance();
  auto& cases = RemoteDataManager::GetData();
  std::string text;
  switch (type) {
    case Type::CaseBackground:
      text = "事件ファイル\n";
      for (size_t i = 0; i < cases.size(); ++i) {
        // The remote data sets the number of rows; a case that has no save record yet counts as
        // locked instead of being looked up.
        int32_t status = gm->HasLevelSaveData(int32_t(i)) ? gm->GetLevelSaveData(int32_t(i)).status : LevelSaveData::Lock;
        // Clear and Open have their own marks, and any other status falls through to the last one.
        const char* mark = status == LevelSaveData::Clear ? "解決" : status == LevelSaveData::Open ? "捜査中" : "未着手";
        // Numbers shown start at 1 and a locked case keeps its name back: index 2, locked, reads
        // "CASE 3  ？？？  【未着手】".
        text += "\nCASE " + std::to_string(i + 1) + "  " +
                (status == LevelSaveData::Lock ? std::string("？？？") : cases[i].StageName) + "  【" + mark + "】";
      }
      break;
    case Type::SiteCondition:
      // The two ratios have different sources for their totals: the first asks GameManager, the
      // second counts the remote cases.
      text = "捜査記録\n\n解いた謎  " + std::to_string(gm->GetAllClearCount()) + " / " +
             std::to_string(gm->GetAllStageCount()) + "\n解決した事件  " + std::to_string(gm->GetAllStageClearCount()) +
             " / " + std::to_string(cases.size());
      break;
    case Type::Suspect:
      // Without a ClassManager the rank falls back to "一般人".
      text = "探偵ランク\n\n" + std::string(ClassManager::Exists() ? ClassManager::Instance()->NowClass : "一般人") +
             "\n推理ポイント  " + std::to_string(gm->ClassPoint);
      break;
    case Type::Special:
      // The three free hints are written out in this text, so it has to change together with the
      // limit in ChooseHintUnlock.
      text = "ヒント帳\n\n使ったヒント  " + std::to_string(gm->HintCount) + "\n最初の3回は無料で見られます。";
      break;
  }
  return text;
}

void ListLayer::FlickRightCallback() {
  auto* ui = UIManager::Instance();
  // Pages count from 1, so there is nothing before this one.
  if (ui->NowPage == 1) return;
  // The target page is passed while NowPage still holds the old one: from page 3, FlickDialog is
  // asked for 2, and only then does NowPage become 2.
  ui->FlickDialog(_selectDialog, UIManager::FlickDirection::Right, ui->NowPage - 1);
  ui->NowPage -= 1;
}

void ListLayer::FlickLeftCallback() {
  auto* ui = UIManager::Instance();
  // Only equality stops the flick, so this relies on NowPage never having passed MaxPage.
  if (ui->NowPage == ui->MaxPage) return;
  ui->FlickDialog(_selectDialog, UIManager::FlickDirection::Left, ui->NowPage + 1);
  ui->NowPage += 1;
}
