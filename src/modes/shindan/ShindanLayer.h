// The one-question diagnosis screen: the question of the selected case in a
// question box and four answer buttons A to D. An answer opens a confirmation
// panel with that answer's background picture; its yes stores the answer in
// GameManager.SelectedShindanNum and 0.26 s later moves to "ConfirmLayer", from
// which the player reaches the result; its no closes the panel. There is no
// right or wrong answer.
//
// Confirming also plays the case through: the answer becomes the case's
// diagnosis and the case is completed (the next one opens), so the result
// screen shows this case and the list moves on.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/Section.h"
#include "core/TouchManager.h"
#include "engine/core/Math.h"
#include "modes/shindan/ShindanLayerBase.h"
#include "modes/shindan/ShindanSupport.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class ShindanLayer : public ShindanLayerBase {
 public:
  static constexpr float kConfirmDelay = 0.25f;      // answer -> confirmation panel
  static constexpr float kYesHideDelay = 0.25f;      // yes -> panel hidden
  static constexpr float kConfirmLayerDelay = 0.26f;  // yes -> "ConfirmLayer"
  static constexpr float kNoHideDelay = 0.2f;        // no -> panel hidden

  void DeclareFields(eng::FieldSet& f) override;
  void Create() override;
  void Initialize() override;

  void SetStageQuestion();
  void OnPointerShindanBtn(int32_t num);
  void ShowShindanSelect();
  void HideShindanSelect();
  void ShowShindanConfirm();
  void HideShindanConfirm();
  void OnPointerBtnYes();
  void OnPointerBtnNo();
  void ShowConfirmLayer();
  // The answer's background picture: the scene's prefix + "A", "B", "C", or
  // "D" for any other number.
  std::string SetAnswerBGImage(int32_t num) const;
  // The confirmation panel's result picture: the bare folder, naming no picture.
  std::string SetAnswerImage(int32_t num) const;

  void FlickRightCallback() override;
  void FlickLeftCallback() override;
  void OnPointerBtnTutorialClose();

  int32_t selectedItemNum() const { return _selectedItemNum; }
  const Section& currentSection() const { return currentSectionData; }

 private:
  void LookUpChildren();
  void BindButtons();
  bool SelectSection();
  void ResetCover();
  // A delayed step of this visit: dropped once the player has left the screen.
  void Later(float seconds, std::function<void()> step);

  // editor-set
  bool _isTitle = false;
  eng::Color _progresOffColor{1, 1, 1, 1}, _progresOnColor{1, 1, 1, 1};
  eng::ObjectRef _tutorialDialog, _shindanSelect, _shindanConfirm;
  std::vector<eng::ObjectRef> _progressList;
  // The answer backgrounds are <prefix>A .. <prefix>D.
  std::string _answerBgImage = "illust/choice_";

  // looked up
  eng::Image* _selectedImage = nullptr;
  eng::Image* _resultImage = nullptr;
  eng::Text* _resultText = nullptr;
  eng::Image* _titlePlate = nullptr;
  eng::Text* _titleText = nullptr;
  eng::GameObject* _btnBack = nullptr;
  eng::GameObject* _btnSetting = nullptr;
  eng::Image* _btnImage[ShindanSupport::kAnswers] = {};

  TouchManager _touchManager;
  bool isDebugMode = false;
  int32_t _selectedItemNum = ShindanSupport::kNoAnswer;
  // Set by yes: the answer is given, the screen only waits to move on.
  bool _confirmed = false;
  int32_t _visit = 0;
};
