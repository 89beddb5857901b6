// The quiz play screen. Each section is a four-choice question: its text is
// typed into the screen one character at a time, and once it is complete the
// four numbered choice buttons pop in. The tapped number is judged against the
// section's CorrectId and 1.2 s later the game moves to "ClearLayer" or
// "MissLayer". The question dialog never opens by itself here: the typed text
// is the question. The choice labels are the scene's; the screen never writes
// them. Every R-th question (R = ReviewCount of the platform record) the
// review prompt opens over the typing until the player has reviewed.
//
// Other screens reach it by name through the messages "ShowQuestion",
// "ShowClearLayer" and "ShowMissLayer" on its object.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/Section.h"
#include "core/LayerBase.h"
#include "core/TouchManager.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"

namespace eng {
class Text;
}

class QuizPlayLayer : public LayerBase {
 public:
  static constexpr int32_t kChoiceCount = 4;
  static constexpr float kJudgeDelay = 1.2f;
  static constexpr float kPopSeconds = 0.2f;
  static constexpr float kPopScale = 1.2f;

  // x of dot `index` (from 0) in a row for a case of `sections` sections.
  static float DotX(int32_t sections, int32_t index);
  // `format` with {0} the sections cleared over all cases, {1} all sections,
  // {2} the section number, {3} the sections of the case and {4} the questions
  // left, the current one included.
  static std::string CounterText(const std::string& format, int32_t cleared, int32_t all, int32_t sectionIndex,
                                 int32_t sections, int32_t sectionId);
  // Where the character that starts at byte `index` of a UTF-8 text ends.
  static size_t NextCharacterEnd(const std::string& utf8, size_t index);

  void DeclareFields(eng::FieldSet& f) override;
  void Awake() override;
  void Create() override;
  void PreInitialize() override {}
  void Initialize() override;

  // Starts typing the current question (on the next tween update).
  void SetQuestion();
  // The typing routine: one character, then novelSpeed seconds, until the text
  // is complete; then novelCallback.
  eng::Routine Novel();
  // The review prompt when it is due, and the debug mark.
  void ShowQuestion();
  bool CheckAnswer(int32_t stageId, int32_t choice) const;
  void OnPointerBtnChoice(int32_t num);
  void ShowClearLayer();
  void ShowMissLayer();
  // In debug mode the label of the correct choice turns red.
  void SetDebugMode(int32_t stageId, int32_t sectionId);

  // For tests and tools.
  const Section* currentSection() const { return _hasSection ? &currentSectionData : nullptr; }
  int32_t reviewCount() const { return _reviewCount; }
  eng::GameObject* choice(int32_t num) const;
  eng::Text* typedText() const { return _text; }
  float NovelSpeed() const { return novelSpeed; }

  std::function<void()> novelCallback;

 private:
  bool SelectSection();
  void LookUpChildren();
  void BindButtons();
  void ShowProgress(int32_t sections);
  void ShowCounter(int32_t sections);
  void SetChoiceScales(float scale);
  void SetChoicesTappable(bool on);
  void PopInChoices();
  void SetTyped(const std::string& text);
  // Ends this visit's typing, pop-in and pending judgement.
  void EndVisit();
  bool IsCurrentLayer() const;
  bool ChoiceShown(int32_t num) const;
  void OpenDialog(const char* name, float dispTime);
  void OnPointerClickBtnBack();
  void OnPointerClickHint();
  void OnPointerClickQuestion();
  void OnPointerBtnConfig();
  void FlickRightCallback();
  void FlickLeftCallback();

  // editor-set
  eng::Color _progresOffColor{0.95f, 0.91f, 0.82f, 1};
  eng::Color _progresOnColor{0.16f, 0.16f, 0.2f, 1};
  std::vector<eng::ObjectRef> _progressList;
  eng::ObjectRef _touchBlock;
  std::string _headerText = "{2}/{3}";
  float novelSpeed = 0.05f;
  eng::ObjectRef _textRef;  // "text": where the question is typed

  // looked up
  std::array<eng::GameObject*, kChoiceCount> _choices{};
  std::array<eng::Text*, kChoiceCount> _choiceTexts{};
  std::array<eng::Color, kChoiceCount> _choiceColors{};  // the labels' own colours, for the debug mark
  eng::Text* _clearText = nullptr;
  eng::Text* _questionText = nullptr;
  eng::Text* _text = nullptr;
  eng::Text* _caseLabel = nullptr;  // optional "txt_case": the case number and name

  TouchManager _touchManager;
  bool isDebugMode = false;
  bool _hasSection = false;
  Section currentSectionData;
  int32_t _reviewCount = 0;
  int32_t _selectDialog = 0;
  // Counts the visits: a typing step, pop-in or judgement of an earlier visit
  // does nothing once the player has left.
  int32_t _visit = 0;
};
