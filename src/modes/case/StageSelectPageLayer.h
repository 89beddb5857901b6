// The case list as a paged grid of numbered tiles, for scenes that set
// GameManager._useStageSelectPage. Pages come from the template `Page` under
// "StageItemPage/Content/" ("Page0", "Page1", ... 750 units apart), tiles from
// `Listitem` on them, named by the case index; a tile's parts: "Button",
// "Button/lock", "Button/clear", "Button/icon_clear", "Button/stage_id".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/LayerBase.h"
#include "modes/case/PageGridLayout.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class StageSelectPageLayer : public LayerBase {
 public:
  enum class StageStatus : int32_t { Open = 0, Lock = 1, Clear = 2, None = 3 };
  static constexpr const char* CANVAS_STAGEITEMPAGE_PATH = "StageItemPage/Content/";

  void DeclareFields(eng::FieldSet& f) override;
  void Create() override;
  void Initialize() override;
  void CreateList();
  void OnPointerClickBtnListItem(const std::string& itemName);
  void OnPointerBtnNextPage();
  void OnPointerBtnBackPage();
  void OnPointerBtnBack();
  void OnPointerBtnConfig();

  int32_t currentPage() const { return _currentPage; }
  int32_t pageCount() const { return int32_t(_page.size()); }
  // The tile of case `index`, or null.
  eng::GameObject* Tile(int32_t index) const;
  // The number on a tile: 1-based, at least two digits ("07").
  static std::string StageIdText(int32_t number);

 private:
  PageGridLayout Layout() const { return {_numOfLines, _numOfColumns, offsetX, offsetY}; }
  void ShowTile(int32_t index);
  void ShowPage();
  eng::GameObject* TilePart(int32_t index, const char* part) const;

  eng::GameObject* _contentRectTransform = nullptr;
  std::string Listitem = "prefabs/case/StagePageTile.json";
  std::string Page = "prefabs/case/StagePage.json";
  int32_t _numOfLines = 6;
  int32_t _numOfColumns = 5;
  float offsetX = 20, offsetY = 20;
  eng::GameObject* _content = nullptr;
  eng::GameObject* _btnNextPage = nullptr;
  eng::GameObject* _btnBackPage = nullptr;
  std::vector<eng::GameObject*> _page;
  std::vector<eng::GameObject*> _tiles;
  int32_t _currentPage = 0;
  eng::Image* _selectImage = nullptr;
  eng::Text* _clearText = nullptr;
  int32_t _stageNum = 0;
  bool _isFirstOpen = true;
};
