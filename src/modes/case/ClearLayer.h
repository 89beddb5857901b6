// The screen after a right answer: the clear sound and burst, a class point for
// a case still open, a rectangle ad or, every few results, the trap; Next leads
// to the answer (NextLayer, or CushionLayer where the layout says so).
#pragma once
#include "modes/case/JudgedLayer.h"

class ClearLayer : public JudgedLayer {
 public:
  ClearLayer() : JudgedLayer(TrapSequence::Variant::Clear) {}
  void DeclareFields(eng::FieldSet& f) override;  // + "useCushionLayer", "useParticle", "ParticleScale"
  void Initialize() override;
  void OnPointerClickBtnNext() override;

  bool useCushionLayer = false;
  bool useParticle = false;
  float ParticleScale = 1;
};
