// The before-and-after result screen, reached after a case's last played
// section or through the reveal of a five-section case. It is the family's
// answer screen with its own content: a short case (under five sections) shows
// the section's answer picture and explanation with the list and share buttons;
// a longer one shows the fifth section's result picture and text without them.
// Pictures come from the case pictures ("illust/stage/"). Next opens the next
// case's play, or after the last case the family's list.
#pragma once
#include "modes/kq/KQNextLayer.h"

class KQResultLayer : public KQNextLayer {
 public:
  void Create() override;
  void SetAnswerData() override;

 protected:
  std::string ListLayerName() const override { return _plainListLayer; }
  std::string LastCaseLayerName() const override;
  std::string PlayOnLayerName() const override;
};
