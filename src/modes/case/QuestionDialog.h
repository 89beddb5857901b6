// The question of the section being played. Closing it arms play: 0.5 s later
// taps on the picture count, and the play screen's timer starts. A question
// longer than its view shows the scroll view's "▼ more" hint until the player
// has scrolled to its end.
#pragma once
#include "core/DialogBase.h"

namespace eng {
class ScrollRect;
class Text;
}  // namespace eng

class QuestionDialog : public DialogBase {
 public:
  void DeclareFields(eng::FieldSet& f) override;  // "_isQuestionImage"
  void Create() override;
  void Initialize() override;
  void OnPointerClickBtnClose();
  void SetIsPlaying();

 private:
  void FitTextToScroll();

  bool _isQuestionImage = false;
  eng::Text* _questionText = nullptr;
  eng::ScrollRect* _textScroll = nullptr;
};
