// The before-and-after title screen: the case title screen, except that its
// sound switch follows GameManager.IsBGM for this run only (nothing is saved),
// the list button leads to the family's case list, the start button to its
// play screen, and the opening overlay keeps the mode its template carries.
#pragma once
#include "core/TopLayer.h"

class KQTopLayer : public TopLayer {
 public:
  void OnPointerBtnBGM() override;
  void ShowOpening() override;

 protected:
  std::string ListLayerName() const override;
  std::string StartLayerName() const override;
  // No saved sound setting is read: the switch takes the run's current state.
  bool InitialSound() const override;
  int32_t OpeningMode(const ::OpeningLayer& opening) const override;
};
