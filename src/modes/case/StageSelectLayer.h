// The case list: a scrolling list with one entry per case, marked open, cleared
// or locked, and the count of cleared sections over all sections. Choosing an
// open case stores the selection and zooms into the play screen.
//
// Entries are built once from the template `Listitem` under
// "ScrollView/Viewport/Content", named by the case index (0, 1, ...), stacked
// from the top `_itemHeight` apart. Their parts: "Button" (the tap target),
// "Button/lock", "Button/clear", "Button/open_icon" (marks), "Button/stage_text"
// (number), "Button/title_text" (case name) and, optionally, "Button/Image" (the
// case picture, with the number then shown as a plain decimal).
#pragma once
#include <cstdint>
#include <string>

#include "core/LayerBase.h"
#include "engine/core/Math.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class StageSelectLayer : public LayerBase {
 public:
  enum class StageStatus : int32_t { Open = 0, Lock = 1, Clear = 2, None = 3 };
  static constexpr const char* CANVAS_SCROLLVIEW_PATH = "ScrollView/Viewport/Content/";

  void DeclareFields(eng::FieldSet& f) override;
  void Awake() override;
  void Create() override;
  void Initialize() override;
  void CreateList();
  // Variants may choose differently (a locked entry, a choice already running).
  virtual void OnPointerClickBtnListItem(const std::string& itemName);
  void GoToPlay(const std::string& itemName);
  void OnPointerBtnBack();
  void OnPointerBtnConfig();
  void OnPointerBtnHowTo();

  // The section a case starts at: the first one whose "play_" preference is not
  // set, 0 when the walk reaches the last section or the case has one section.
  static int32_t StartingSection(int32_t stage, int32_t sectionCount);
  // `_stageIdText` + the number in `_stageIdStringType` ("D2", "000" or empty).
  static std::string FormatStageId(int32_t id, const std::string& format);
  bool onClicked() const { return _onClicked; }

 protected:
  // The title screen the back buttons lead to.
  virtual std::string TopLayerName() const { return "TopLayer"; }
  // The cleared sections over all sections, as the list shows them.
  virtual std::string ClearCountText() const;

 private:
  void ShowEntry(int32_t index);
  eng::GameObject* Entry(const std::string& name, const char* part = "") const;
  void OpenRestartDialog(const std::string& itemName, int32_t startSection);

  eng::GameObject* _contentRectTransform = nullptr;
  std::string Listitem = "prefabs/case/StageListItem.json";
  eng::Image* _selectImage = nullptr;
  eng::Text* _clearText = nullptr;
  eng::Text* _allText = nullptr;
  int32_t _stageNum = 0;
  bool _isFirstCreateDone = false;
  bool _onClicked = false;
  bool _useRestartDialog = false;
  bool _startContinue = false;
  bool _isDoubleObjectClearText = false;
  eng::Color _openTitleColor{0, 0, 0, 1}, _clearTitleColor{0, 0, 0, 1}, _closeTitleColor{0, 0, 0, 1};
  eng::Color _openIdColor{0, 0, 0, 1}, _clearIdColor{0, 0, 0, 1}, _closeIdColor{0, 0, 0, 1};
  std::string _stageIdText;
  std::string _stageIdStringType;
  float _itemHeight = 200;  // entries are stacked this far apart
  float _listPadding = 16;  // above the first entry and below the last
  bool _showSelectImage = true;  // the chosen case's picture zooms in
  eng::Vec2 _selectTarget{0, 85};  // where the zoom ends (the play screen's picture)
};
