// A short questionnaire: QuestionNum yes/no questions drawn at random from the
// packaged questionnaire file (settings/questionnaire.json, or GameManager's
// QandAData). Question, result, next question ... until the last result offers
// only the close button. Every QaTrapCount-th answer, counted across openings,
// brings the trap rectangle; other answers show a normal rectangle.
#pragma once
#include <optional>
#include <string>

#include "ads/TrapSequence.h"
#include "core/DialogBase.h"
#include "modes/case/QandAJson.h"

namespace eng {
class Text;
}

class QandADialog : public DialogBase {
 public:
  QandADialog();
  void DeclareFields(eng::FieldSet& f) override;  // "ParticleScale"
  void Create() override;
  void Initialize() override;
  void SetQuestion();
  void ShowCushion(const std::string& answer);
  void ShowRectangle();
  void ShowNext();
  void OnPointerClickBtnNo();
  void OnPointerClickBtnYes();
  void OnPointerClickBtnNext();
  void ShowTrap();
  void OnPointerBtnTrapClose();
  void OnPointerBtnClose();
  void SetIsPlaying();

  int32_t questNum = 0;
  const TrapSequence& trap() const { return _trap; }

 private:
  void ShowFinished();
  void HideRectangleOf(int32_t network);
  eng::Text* FindText(const char* path);
  eng::GameObject* FindObject(const char* path);
  static void SetActive(eng::GameObject* o, bool on);
  static void SetText(eng::Text* t, const std::string& text);

  float ParticleScale = 1;
  eng::GameObject *_trapBg = nullptr, *_AD = nullptr, *_bg = nullptr, *_countBg = nullptr;
  eng::GameObject *_noBtn = nullptr, *_yesBtn = nullptr, *_nextBtn = nullptr, *_closeBtn = nullptr;
  eng::Text *_titleLabel = nullptr, *_questionLabel = nullptr, *_yesLabel = nullptr, *_noLabel = nullptr;
  eng::Text *_optionLabel = nullptr, *_QandACountLabel = nullptr;
  std::optional<InputJson> qandAJson;
  std::string _answerYes, _answerNo;
  // The network of the rectangle this opening put up (-1: none yet).
  int32_t _shownRectangle = -1;
  TrapSequence _trap{TrapSequence::Variant::QandA};
};
