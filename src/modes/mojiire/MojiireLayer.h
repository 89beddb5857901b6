// The character-fill play screen: the case picture with a row of empty answer
// slots under it and up to fourteen character tiles. Each tapped tile fills the
// first empty slot; a full row opens "MojiSelectionDialog", which judges the
// word against the section's answer. A section without an answer word is
// played on the picture by a tap, as on the case play screen.
//
// It is the case play screen with these changes: no layer creation step, the
// word panel always on (whatever the scene says), fourteen candidates, the
// case picture on the panel, dots 125 units apart at y 0, no frontispiece, and
// a question step that only prepares the panel: the question dialog opens by
// itself only on the first case, and otherwise from "btn_question".
#pragma once
#include <cstdint>
#include <string>

#include "modes/case/PlayLayer.h"

class MojiireLayer : public PlayLayer {
 public:
  // The first case's question opens this long after the screen opens.
  static constexpr float kFirstQuestionDelay = 0.5f;
  static constexpr int32_t kCandidates = 14;

  // x of dot `index` (from 0) for a case of `sections` sections.
  static float DotX(int32_t sections, int32_t index);

  void Awake() override;
  void Create() override;
  void Initialize() override;
  void SetStageImage() override;
  void ShowQuestion() override;
  void CheckMojiire() override;

  // For tests: the first case's question waits for the title to hand over.
  bool questionDue() const { return _questionDue; }

 protected:
  void DeclareAnswerPatternField(eng::FieldSet& f) override;
  void DeclareComparisonField(eng::FieldSet& f) override;
  void DeclareFrontispieceField(eng::FieldSet& f) override;
  void DeclareProgressSpriteFields(eng::FieldSet& f) override;
  void PlaceProgressDot(eng::GameObject& dot, int32_t sections, int32_t index) override;
  bool ShowFrontispiece() override { return false; }
  int32_t OfferedWordCount() const override { return kCandidates; }
  std::string MojiSummaryPicture() const override;

 private:
  void OpenFirstCaseQuestion(int32_t entry);
  void OpenQuestion();
  bool IsShownLayer() const;

  int32_t _entry = 0;         // counts the entries: a delayed question of an earlier visit is dropped
  bool _questionStepDone = false;  // this entry's question step has run (no title is showing)
  bool _questionDue = false;       // the first case's question came while the title was showing
};
