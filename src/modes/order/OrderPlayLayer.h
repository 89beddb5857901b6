// The order play screen: the case play screen with its own field set and six
// changes. It skips the base layer's creation step (no canvas or class-point
// meter of its own, so entering it refreshes no meter), lays its progress dots
// out on a row of its own (135 units apart, all at y 0), has no second picture,
// one frontispiece case (the overlay keeps the picture its template carries),
// opens the review prompt over the question dialog instead of in its place, and
// leaves the header buttons as the scene gives them.
#pragma once
#include <cstdint>

#include "modes/case/PlayLayer.h"

class OrderPlayLayer : public PlayLayer {
 public:
  // x of dot `index` (from 0) for a case of `sections` sections.
  static float DotX(int32_t sections, int32_t index);

  void Create() override;
  // The header buttons stay as the scene gives them.
  void SetHeader(bool status) = delete;

 protected:
  void DeclareComparisonField(eng::FieldSet& f) override;
  void DeclareFrontispieceField(eng::FieldSet& f) override;
  void PlaceProgressDot(eng::GameObject& dot, int32_t sections, int32_t index) override;
  bool ShowFrontispiece() override;
  void OpenQuestionDialog() override;

 private:
  int32_t _frontispieceNum = 0;  // editor-set: the one-based case that gets a frontispiece
};
