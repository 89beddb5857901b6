// The region of a section's picture that answers it: the centre (AnswerX,
// AnswerY, picture pixels, y from the top edge) and the full size (AnswerW,
// AnswerH). A tap hits when it lies within the centre plus or minus the integer
// half sizes, bounds included: an odd width of 101 gives a half-width of 50, so
// the zone is 101 pixels wide around the centre.
#pragma once
#include <cstdint>

#include "engine/core/Math.h"

struct Section;

struct AnswerRect {
  int32_t x = 0, y = 0, w = 0, h = 0;

  static AnswerRect Of(const Section& section);
  // Half sizes in integer arithmetic, truncated toward zero.
  int64_t HalfWidth() const { return int64_t(w) / 2; }
  int64_t HalfHeight() const { return int64_t(h) / 2; }
  // Picture pixels, y down. A position that is not a number never hits.
  bool Contains(eng::Vec2 pixel) const;
  // The judged region in picture pixels (minimum corner top-left, y down):
  // left = x - hw, top = y - hh, width and height = 2 * half size.
  eng::Rect PixelBounds() const;
};
