// The item-tool retry screen: reaching it records the section's bad ending as
// seen (and the case as complete once every section's is), and it shows that
// ending: the section's BadAnswer under its picture BadAnswerImage. Otherwise the
// retry screen, with these differences: the rectangle shows 0.5 s after entry
// (the buttons wait for it), the entry takes two interstitial steps (before the
// ad choice and after the ending is filled in), no class animation, and the
// video and list buttons lead to the item-tool clear screen and case list.
#pragma once
#include <cstdint>

#include "modes/case/RetryLayer.h"

namespace eng {
class Image;
class ScrollRect;
class Text;
}  // namespace eng
struct StageData;

class ItemToolRetryLayer : public RetryLayer {
 public:
  static constexpr float kRectangleDelay = 0.5f;

  void Create() override;
  void Initialize() override;
  void SetAnswerData();

  // Counts the sections of `stage` whose bad ending has been seen; when that is
  // every section, writes the case-complete record. True when the case is complete.
  static bool CheckStageComplete(const StageData& stage);

 protected:
  std::string ClearLayerName() const override { return "ItemToolClearLayer"; }
  std::string ListLayerName() const override;

 private:
  void RecordBadEnding();
  void ChooseAd();

  eng::Image* _answerImage = nullptr;
  eng::GameObject* _answerObj = nullptr;
  eng::Text* _answerText = nullptr;
  eng::ScrollRect* _textScroll = nullptr;
  int32_t _visit = 0;
};
