// The item-tool play screen: the section's picture and two candidate items, A
// and B, whose pictures come from the section. Tapping one opens a confirmation
// panel with that item's picture; its yes button bounces, then the choice (1 for
// A, 2 for B) is judged against the section's CorrectNumber and 0.26 s later the
// game moves to the clear or the miss screen; its no button returns to the two
// items. A press while a panel change is pending is ignored.
//
// The rest is the case play screen with these differences: no base layer
// creation step, no frontispiece, its own dot row (120 units apart, all at y 0),
// the counter "section / sections of this case", the review prompt over the
// question dialog (closing it leaves the question), play enabled at once on a
// retry, and the hint opened without changing the dialog time. The scene names
// the screens it leaves for ("_clearLayer", "_missLayer", "_backLayer").
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "modes/case/PlayLayer.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class ItemToolPlayLayer : public PlayLayer {
 public:
  // The panel changes, after a press.
  static constexpr float kHideSelectDelay = 0.25f;
  static constexpr float kShowConfirmDelay = 0.26f;
  static constexpr float kHideConfirmDelay = 0.2f;
  static constexpr float kShowSelectDelay = 0.21f;
  // After the yes button's bounce: the panel goes, and the result follows.
  static constexpr float kCommitHideDelay = 0.05f;
  static constexpr float kResultDelay = 0.26f;

  // x of dot `index` (from 0) for a case of `sections` sections.
  static float DotX(int32_t sections, int32_t index);

  void DeclareFields(eng::FieldSet& f) override;
  void Create() override;
  void Initialize() override;
  void SetStageImage() override;
  void ShowClearLayer() override;
  void ShowMissLayer() override;

  void OnPointerBtnA() { ChooseItem(1); }
  void OnPointerBtnB() { ChooseItem(2); }
  void OnPointerBtnYes();
  void OnPointerBtnNo();
  void RunBtnYesProcess();
  void CheckItem(int32_t num);
  // "illust/result/" + the section's item A picture for 1, item B for any other number.
  std::string SetAnswerImage(int32_t num) const;
  void ShowItemSelect();
  void HideItemSelect();
  void ShowItemConfirm();
  void HideItemConfirm();

  int32_t selectedItemNum() const { return _selectedItemNum; }
  bool clicked() const { return _clicked; }

 protected:
  void DeclareComparisonField(eng::FieldSet&) override {}
  void DeclareFrontispieceField(eng::FieldSet&) override {}
  bool IsListEntry(const std::string& prevLayer) const override;
  void OnPointerClickBtnBack() override;
  void OnPointerClickHint() override;
  void PlaceProgressDot(eng::GameObject& dot, int32_t sections, int32_t index) override;
  bool ShowFrontispiece() override { return false; }
  void OpenQuestionDialog() override;

 private:
  void ChooseItem(int32_t num);
  // Runs `fn` after `seconds` unless the player has left the screen meanwhile.
  void After(float seconds, std::function<void()> fn);
  bool IsShown() const;
  eng::GameObject* Panel(const eng::ObjectRef& ref, const char* name) const;
  eng::GameObject* BtnYes() const;

  // editor-set
  eng::ObjectRef _itemSelect, _itemConfirm, _btnYes;
  std::string _clearLayer = "ClearLayer";
  std::string _missLayer = "MissLayer";
  std::string _backLayer = "StageSelectLayer";

  // looked up
  eng::Image* _selectedImage = nullptr;
  eng::Image* _btnAImage = nullptr;
  eng::Image* _btnBImage = nullptr;
  eng::Text* _sectionCount = nullptr;  // "stage_clear/clear_text"
  eng::Vec3 _btnYesScale{1, 1, 1};

  int32_t _selectedItemNum = -1;
  bool _clicked = false;
  // Counts the entries: a panel change or result of an earlier visit does
  // nothing once the player has left and come back.
  int32_t _itemVisit = 0;
};
