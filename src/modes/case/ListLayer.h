// The casebook's information screen, opened from the header's list button: four
// categories (case files, scenes, suspects, specials). Choosing one selects the
// category the page flicks address and shows what the player has found so far
// in the panel "ListPanel/Text".
#pragma once
#include <string>

#include "core/LayerBase.h"
#include "core/UIManager.h"

namespace eng {
class Text;
}

class ListLayer : public LayerBase {
 public:
  void DeclareFields(eng::FieldSet& f) override;
  void Create() override;
  void Initialize() override;
  void OnPointerBtnBack();
  void OnPointerCaseList();
  void OnPointerSiteList();
  void OnPointerSuspectList();
  void OnPointerSpecialList();
  void FlickRightCallback();
  void FlickLeftCallback();

  UIManager::DialogType selectDialog() const { return _selectDialog; }
  // What the panel shows for a category, from the saved progress.
  static std::string CategoryText(UIManager::DialogType type);

 private:
  void Select(UIManager::DialogType type);

  eng::ObjectRef CaseList, CaseLockList, CaseOpenList, SiteList, SiteLockList, SiteOpenList, SuspectList,
      SuspectLockList, SuspectOpenList, SpecialList, SpecialLockList, SpecialOpenList;
  UIManager::DialogType _selectDialog = UIManager::DialogType::CaseBackground;
  eng::Text* _panelText = nullptr;
};
