// The title of the evidence-board build: start (continue where the player
// left off, on the picture or on the tool view), sound, privacy, review; through
// scene-bound controls the evidence-board case list, the profile and sharing.
// No opening: with the typed opening set for a first start, start waits for it
// rather than running it.
#pragma once
#include "core/TopLayer.h"

class QFDTopLayer : public TopLayer {
 public:
  void OnPointerUpBtnStart() override;
  void OnPointerBtnBGM() override;

 protected:
  std::string ListLayerName() const override;
  bool HasOpening() const override { return false; }
};
