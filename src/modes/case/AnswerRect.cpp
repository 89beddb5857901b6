#include "modes/case/AnswerRect.h"

#include "content/Section.h"

AnswerRect AnswerRect::Of(const Section& section) {
  return {section.AnswerX, section.AnswerY, section.AnswerW, section.AnswerH};
}

bool AnswerRect::Contains(eng::Vec2 pixel) const {
  const float left = float(int64_t(x) - HalfWidth()), right = float(int64_t(x) + HalfWidth());
  const float top = float(int64_t(y) - HalfHeight()), bottom = float(int64_t(y) + HalfHeight());
  // Each comparison is false for NaN, so a position that is not a number fails.
  return left <= pixel.x && pixel.x <= right && top <= pixel.y && pixel.y <= bottom;
}

eng::Rect AnswerRect::PixelBounds() const {
  return {float(int64_t(x) - HalfWidth()), float(int64_t(y) - HalfHeight()), float(2 * HalfWidth()),
          float(2 * HalfHeight())};
}
