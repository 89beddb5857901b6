// The screen after a wrong answer: the failure sound, a miss counted for the
// rating, a class point lost on a case still open, a rectangle ad or the trap;
// Next leads to the retry screen (or straight to the answer where the layout says so).
#pragma once
#include "modes/case/JudgedLayer.h"

class MissLayer : public JudgedLayer {
 public:
  MissLayer() : JudgedLayer(TrapSequence::Variant::Miss) {}
  void DeclareFields(eng::FieldSet& f) override;  // + "_nextNextLayer"
  void Initialize() override;
  void OnPointerClickBtnNext() override;

 protected:
  bool _nextNextLayer = false;
};
