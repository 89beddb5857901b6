// The before-and-after play screen: each section shows its own picture, and the
// previous section's picture ("StageImage2") lies over it until the question
// has been read, then fades away over 3 s, so the player sees what changed.
// The fifth section is not played: entering it fades the fourth picture away
// to reveal the fifth and then opens the result screen.
//
// It is the case play screen with these differences: no answer pattern (a tap
// is judged at once), no second picture, no answer button or timer; one
// frontispiece case; progress dots that keep the place the scene gives them;
// the review prompt over the question dialog; the back button only while
// playing; and its own list, title, clear and miss screens.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/tween/Tween.h"
#include "modes/case/PlayLayer.h"

namespace eng { class Image; }

class KQPlayLayer : public PlayLayer {
 public:
  static constexpr float kFadeSeconds = 3.0f;

  void Create() override;
  void Initialize() override;
  void SetStageImage() override;
  void ShowClearLayer() override;
  void ShowMissLayer() override;
  // Section 4: the fourth picture fades away over the fifth, then the result screen.
  void Reveal();

  eng::Image* stageImage2() const { return _stageImage2; }
  bool revealing() const { return _revealing; }

 protected:
  void DeclareComparisonField(eng::FieldSet&) override {}
  void DeclareAnswerPatternField(eng::FieldSet&) override {}
  void DeclareProgressSpriteFields(eng::FieldSet&) override {}
  void DeclareFrontispieceField(eng::FieldSet& f) override;
  bool ShowsCasePicture(const StageData&) const override { return false; }
  bool IsListEntry(const std::string& prevLayer) const override;
  bool EnterUnplayedSection() override;
  void PlaceProgressDot(eng::GameObject& dot, int32_t sections, int32_t index) override;
  bool ShowFrontispiece() override;
  void OpenQuestionDialog() override;
  void OnPointerClickBtnBack() override;
  void OnPointerClickHint() override;

 private:
  void FadeStageImage2(float seconds, std::function<void()> then = {});
  void HideAnswerIcon();
  bool IsShownLayer() const;

  int32_t _frontispieceNum = 0;  // editor-set: the one-based case that gets a frontispiece
  eng::Image* _stageImage2 = nullptr;
  eng::TweenPtr _fade2;
  // The dots' visibility as the scene gives it, restored for every shown section.
  std::map<const eng::GameObject*, bool> _dotShown;
  int32_t _entry = 0;  // counts entries: a reveal of an earlier visit leads nowhere
  bool _revealing = false;
};
