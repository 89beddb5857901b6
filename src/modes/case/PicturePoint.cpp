/*
 * Scales points by the ratio of picture size to drawn rect and flips y, one function undoing the
 * other. The plain conversions divide unchecked, so their callers must pass non-zero sizes;
 * ScreenToPixel tests them first.
 */
#include "modes/case/PicturePoint.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace PicturePoint {

eng::Vec2 LocalToPixel(eng::Vec2 local, eng::Rect drawn, eng::Vec2 native) {
  // Drawn {-375, -400, 750, 800} with native 1500 x 1600 turns local (0, 400) into pixel (750, 0).
  return {(local.x - drawn.x) * native.x / drawn.w, (drawn.y + drawn.h - local.y) * native.y / drawn.h};
}

eng::Vec2 PixelToLocal(eng::Vec2 pixel, eng::Rect drawn, eng::Vec2 native) {
  return {drawn.x + pixel.x * drawn.w / native.x, drawn.y + drawn.h - pixel.y * drawn.h / native.y};
}

eng::Rect PixelRectToLocal(eng::Rect pixels, eng::Rect drawn, eng::Vec2 native) {
  // The pixel rect's bottom edge (largest y down) is the local rect's minimum y.
  eng::Vec2 bottomLeft = PixelToLocal({pixels.x, pixels.y + pixels.h}, drawn, native);
  eng::Vec2 topRight = PixelToLocal({pixels.x + pixels.w, pixels.y}, drawn, native);
  return {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
}

std::optional<eng::Vec2> ScreenToPixel(const eng::Canvas& canvas, const eng::Image& image, eng::Vec2 screen) {
  auto native = image.NativeSize();
  eng::Rect drawn = image.DrawnRect();
  if (!native || native->x <= 0 || native->y <= 0 || drawn.w <= 0 || drawn.h <= 0) return std::nullopt;
  eng::Vec2 local = image.rectTransform().CanvasToLocal(canvas.ScreenToCanvas(screen));
  // Not clamped: a point outside the drawn part gives a pixel outside the picture.
  return LocalToPixel(local, drawn, *native);
}

}  // namespace PicturePoint
