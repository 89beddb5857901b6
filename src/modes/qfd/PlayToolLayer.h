// The tool view of an evidence-board case, where its fifth section is answered:
// the answer pictures of sections 1 to 4 become evidence cards ("Evidence/1".."4"),
// the case's suspects fill the suspect cards ("Suspect/1".."4"; a tap asks the
// suspect, opening the information dialog). The player drags the decisive
// evidence onto the culprit; the cards judge the drop (Evidence). Entering a case
// here runs the title, then the question, as on the picture screen; a pointing
// hand ("help_1") shows after _waiteTime seconds without a press and goes with
// the next press.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/Section.h"
#include "core/LayerBase.h"
#include "engine/tween/Tween.h"
#include "modes/qfd/QuenfoldData.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class Evidence;
class Susoect;

class PlayToolLayer : public LayerBase {
 public:
  static constexpr int kCards = 4;
  static constexpr float kHintFadeIn = 1.0f;

  // "_isEffect", "_touchBlock", "_waiteTime", "_quenfoldData"
  void DeclareFields(eng::FieldSet& f) override;
  void Create() override;
  void Initialize() override;
  void Update() override;

  void ShowTitle();
  void ShowQuestion();
  void SetStageImage();
  void OnPointerClickBtnBack();
  void OnPointerClickHint();
  void OnPointerClickQuestion();
  void OnPointerBtnConfig();
  // A tap on suspect card `number` (1 to 4): what the suspect says.
  void OnPointerClickSuspect(int number);

  Evidence* EvidenceCard(int number) const;
  Susoect* SuspectCard(int number) const;
  const std::vector<QuenfoldData>& quenfoldData() const { return _quenfoldData; }
  bool isTutorial() const { return _isTutorial; }
  int32_t reviewCount() const { return _reviewCount; }
  const Section& currentSection() const { return currentSectionData; }

 private:
  void ResetCover();
  void FillSuspects();
  void ShowShortTitle();
  void FinishTitle(float dimmerTime, int32_t visit);
  void StartHintLoop();
  void HideHint();
  bool IsCurrentLayer() const;

  // editor-set
  bool _isEffect = true;
  eng::ObjectRef _touchBlock;
  float _waiteTime = 5;
  std::vector<QuenfoldData> _quenfoldData;

  eng::GameObject* _cover = nullptr;
  eng::Image* _titlePlate = nullptr;
  eng::Text* _titleText = nullptr;
  eng::Text* _stageText = nullptr;
  eng::Text* _clearText = nullptr;
  eng::GameObject *_btnBack = nullptr, *_btnHint = nullptr, *_btnQuestion = nullptr, *_btnSetting = nullptr;
  eng::GameObject* _help1 = nullptr;
  eng::Vec2 _help1Home{0, 0};
  eng::TweenPtr _hintFade;
  Section currentSectionData;
  int32_t _reviewCount = 0;
  float _countTime = 0;
  bool _isTutorial = false;
  int32_t _visit = 0;
};
