// The before-and-after title screen: the case title screen, except that its
// sound switch follows GameManager.IsBGM for this run only (nothing is saved),
// the list button leads to the family's case list, the start button to its
// play screen, and the opening overlay keeps the mode its template carries.
#pragma once
#include "core/TopLayer.h"

class KQTopLayer : public TopLayer {
 public:
  void Awake() override;
  void Create() override;
  void Initialize() override;
  void OnPointerBtnBGM();
  void OnPointerBtnList();
  void OnPointerUpBtnStart();
  void ShowOpening();
};
