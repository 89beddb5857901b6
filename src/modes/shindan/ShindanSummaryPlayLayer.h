// The multi-question diagnosis screen: each visit shows one question of the
// selected case ("Q." and its number, the count "n/limit") with four answer
// buttons A to D. An answer is stored in GameManager.SelectedShindanNum and 0.4 s
// later the cushion screen asks the player to confirm it: yes moves on to the
// next question (this screen again) or, after the last one, completes the case
// and goes to "ConfirmLayer"; no brings the same question back. There is no
// right or wrong answer.
//
// The screen keeps the answers of the case being played, one per question (an
// answer given again replaces the earlier one), and keeps the case's diagnosis
// (the letter chosen most often) up to date with every answer.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/Section.h"
#include "modes/shindan/ShindanLayerBase.h"
#include "modes/shindan/ShindanSupport.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class ShindanSummaryPlayLayer : public ShindanLayerBase {
 public:
  static constexpr float kCushionDelay = 0.4f;  // answer -> "CushionLayer"

  void Create() override;
  void Initialize() override;

  void OnPointerShindanBtn(int32_t num);
  void SetCushionLayer();
  void SetStageQuestion();
  void OnPointerBtnShare();
  void FlickRightCallback() override;
  void FlickLeftCallback() override;

  // The answers of the case being played, by question (0 = not answered).
  const std::vector<int32_t>& answers() const { return _answers; }
  const std::string& lastShareText() const { return _lastShareText; }

 private:
  bool SelectSection();
  void RecordAnswer(int32_t num);

  bool _hasSection = false;
  int32_t _selectedItemNum = ShindanSupport::kNoAnswer;
  int32_t _answersCase = -1;
  std::vector<int32_t> _answers;
  std::string _lastShareText;
  // Counts entries and answers: only the latest answer's switch runs, and none
  // once the player has left.
  int32_t _switchToken = 0;
};
