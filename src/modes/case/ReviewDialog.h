// Asks the player to review the game in the store. Two set-ups: the periodic
// prompt of the play screens (SetDefaultEvent) and the fourth hint's price
// (SetHintEvent). Callers set it up, then open it with UIManager::ShowDialog.
#pragma once
#include <string>
#include <string_view>

#include "core/DialogBase.h"

namespace eng {
class Text;
}

class ReviewDialog : public DialogBase {
 public:
  void Create() override;
  void Initialize() override;
  // The periodic prompt: the review button leads to the store; with
  // `showQuestion` closing the dialog opens the question dialog.
  void SetDefaultEvent(const std::string& reviewText, bool showQuestion);
  // The hint's price: the review button leads to the store, then counts and opens
  // the current hint. Closing opens nothing.
  void SetHintEvent(const std::string& hitText);
  void OnPointerBtnClose();
  void OnPointerBtnReview();
  void OnPointerBtnReviewHint();

  bool showQuestion() const { return _showQuestion; }
  // The settings texts write a line break as backslash + "n"; this makes it one.
  static std::string WithLineBreaks(std::string_view text);

 private:
  void SetMessage(const std::string& text);
  void BindReview(void (ReviewDialog::*handler)());
  void HideThenQuestion();

  bool _showQuestion = false;
  eng::Text* _message = nullptr;
};
