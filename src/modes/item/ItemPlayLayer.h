// The item play screen: the section's picture, its question and up to five item
// pictures. Picking an item (SetConfirm, from the scene's item buttons) swaps the
// item panel for an answer frame; "btn_no" brings the panel back, "btn_yes"
// judges the pick against the section's CorrectNumber (and, with
// _useAnswerLocation, whether the answer image lies in the answer rectangle) and
// 1 s later the game moves to "ClearLayer" or "MissLayer". "btn_giveup" offers a
// rewarded video that counts as a clear.
//
// One judgement per visit: once yes is pressed, picks, no and give-up wait for the
// next entry, and a judgement or a video reward arriving after the player left is
// dropped.
//
// Other screens reach it by messages on its object: "ShowQuestion",
// "ShowClearLayer", "ShowMissLayer", "OnPointerBtnTutorialClose".
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/Section.h"
#include "core/LayerBase.h"
#include "core/TouchManager.h"
#include "engine/core/Math.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class ItemPlayLayer : public LayerBase {
 public:
  static constexpr float kJudgeDelay = 0.1f;   // yes -> judgement
  static constexpr float kLeaveDelay = 1.0f;   // judgement -> clear or miss screen
  static constexpr float kRewardDelay = 0.5f;  // yes on the video question -> the video
  static constexpr const char* kVideoQuestion = "動画を再生すると答えを見ることができます。動画をみますか?";

  void DeclareFields(eng::FieldSet& f) override;
  void Awake() override;
  void Update() override;
  void Create() override;
  void PreInitialize() override;
  void Initialize() override;

  // The scene's item buttons pick item `itemNum`; false (nothing happens) once
  // this visit's pick has been judged.
  bool SetConfirm(int32_t itemNum);
  void ShowQuestion();
  void SetStageImage();
  // "illust/item/" + the section's item name of slot `num` (0 -> ItemImage1st ...
  // 3 -> ItemImage4th, any other -> ItemImage5th), ".png" removed.
  std::string SetItemImage(int32_t num) const;
  void ShowTitle();
  void CheckAnswer();
  // The answer image's position in picture pixels (origin top-left, y down).
  eng::Vec2 GetStageImagePosition() const;
  void ShowClearLayer();
  void ShowMissLayer();
  void ShowReward();

  // A point in the picture's parent (the frame the picture's anchored position
  // is given in) as picture pixels: offset from the picture's bottom-left
  // corner, divided by the magnification, y turned to count from the top.
  static eng::Vec2 ToPicturePixel(eng::Vec2 local, eng::Vec2 stageImageSize, eng::Vec2 stageAnchoredPosition,
                                  float magnification, float pixelHeight);
  // x of progress dot `index` (from 0) for a case of `sections` sections.
  static float DotX(int32_t sections, int32_t index);

  void OnPointerClickBtnYes();
  void OnPointerClickBtnNo();
  void OnPOinterClickBtnGiveUp();
  void OnPointerClickBtnBack();
  void OnPointerClickHint();
  void OnPointerClickQuestion();
  void OnPointerBtnConfig();
  void OnPointerBtnTutorialClose();
  void FlickRightCallback();
  void FlickLeftCallback();

  // For tests and tools.
  const Section& currentSection() const { return currentSectionData; }
  int32_t selectedItemNum() const { return _selectedItemNum; }
  int32_t reviewCount() const { return _reviewCount; }
  float spriteMagnification() const { return _spriteMagnification; }
  bool judged() const { return _judged; }

 private:
  void LookUpChildren();
  void BindButtons();
  bool SelectSection();
  void ShowProgress(int32_t sections);
  void ResetCover();
  void MeasureStageImage();
  void SetActiveItemSlot(size_t index, const std::string& sprite);
  void SetYesAnimator(bool on);
  // Runs `step` after `seconds` only while this visit of the screen lasts.
  void LaterThisVisit(float seconds, std::function<void()> step);
  bool IsCurrentVisit(int32_t visit) const;

  // editor-set
  bool _isEffect = false;
  bool _isTitle = false;
  bool _isQuestion = true;
  bool _useAnswerLocation = false;
  eng::ObjectRef _tutorialDialog;
  eng::ObjectRef _itemSelect;
  std::vector<eng::ObjectRef> _items;
  std::vector<eng::ObjectRef> _itemImage;
  eng::Vec3 _zoomOnScale{2, 2, 0};
  eng::Vec3 _zoomOffScale{1, 1, 0};
  std::string _playTitleLayer;  // the case title overlay template (prefab file)
  eng::Color _progresOffColor{0.95f, 0.91f, 0.82f, 1};
  eng::Color _progresOnColor{0.16f, 0.16f, 0.2f, 1};
  std::vector<eng::ObjectRef> _progressList;
  std::vector<std::string> _progressImage{"image/progress_on", "image/progress_off"};
  eng::ObjectRef _btnYes;

  // looked up
  eng::Image* _cover = nullptr;
  eng::GameObject* _stageImageObj = nullptr;
  eng::Image* _stageImage = nullptr;
  eng::GameObject* _answerImageObj = nullptr;
  eng::Image* _answerImage = nullptr;
  eng::Text* _clearText = nullptr;
  eng::Text* _questionText = nullptr;
  eng::GameObject* _answerFrame = nullptr;
  eng::GameObject* _itemSelectObj = nullptr;
  eng::GameObject* _btnYesObj = nullptr;

  TouchManager _touchManager;
  bool isDebugMode = false;
  Section currentSectionData;
  eng::Vec2 _originalTextureSize{750, 800};
  eng::Vec2 _stageImageSize{750, 800};
  float _spriteMagnification = 1;
  int32_t _reviewCount = 0;
  int32_t _selectedItemNum = -1;
  int32_t _selectDialog = 0;

  int32_t _visit = 0;              // entries so far; delayed steps of an earlier visit are dropped
  bool _judged = false;            // yes was pressed on this visit
  bool _questionStarted = false;   // the question step ran on this visit
  bool _titleOverlayShowing = false;  // the case title overlay will run the question
};
