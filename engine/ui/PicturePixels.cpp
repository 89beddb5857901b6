/*
 * Converts points and rects between a picture's pixels and the local space of the element showing
 * it, flipping y on the way. ScreenToPixel and PixelToCanvas add the transforms to and from the
 * canvas, and check the sizes first because the plain conversions divide by them.
 */
#include "engine/ui/PicturePixels.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace eng::PicturePixels {

namespace {
constexpr double kGrid = 256;

// Keeps zero sizes away from the divisions in LocalToPixel and PixelToLocal, which do not check
// for themselves.
bool HasPicture(std::optional<Vec2> native, Rect drawn) {
  return native && native->x > 0 && native->y > 0 && drawn.w > 0 && drawn.h > 0;
}
}  // namespace

float Snap(float v) { return float(std::round(double(v) * kGrid) / kGrid); }
Vec2 Snap(Vec2 v) { return {Snap(v.x), Snap(v.y)}; }

Vec2 LocalToPixel(Vec2 local, Rect drawn, Vec2 native) {
  double x = (double(local.x) - drawn.x) * native.x / drawn.w;
  // Measured down from the drawn top edge: with drawn {-50, -25, 100, 50} and native {200, 100},
  // local (0, 25) becomes pixel (100, 0).
  double y = (double(drawn.y) + drawn.h - local.y) * native.y / drawn.h;
  return Snap(Vec2{float(x), float(y)});
}

Vec2 PixelToLocal(Vec2 pixel, Rect drawn, Vec2 native) {
  double x = double(drawn.x) + double(pixel.x) * drawn.w / native.x;
  double y = double(drawn.y) + drawn.h - double(pixel.y) * drawn.h / native.y;
  return {float(x), float(y)};
}

Rect PixelRectToLocal(Rect pixels, Rect drawn, Vec2 native) {
  // The pixel rect's bottom edge (largest y down) is the local rect's minimum y.
  Vec2 bottomLeft = PixelToLocal({pixels.x, pixels.y + pixels.h}, drawn, native);
  Vec2 topRight = PixelToLocal({pixels.x + pixels.w, pixels.y}, drawn, native);
  // With those same sizes, pixels {0, 0, 20, 10} become {-50, 20, 10, 5}.
  return {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
}

std::optional<Vec2> ScreenToPixel(const Canvas& canvas, const Image& image, Vec2 screen) {
  auto native = image.NativeSize();
  Rect drawn = image.DrawnRect();
  if (!HasPicture(native, drawn)) return std::nullopt;
  Vec2 local = image.rectTransform().CanvasToLocal(canvas.ScreenToCanvas(screen));
  // Not clamped: a point outside the drawn area gives a pixel outside the picture.
  return LocalToPixel(local, drawn, *native);
}

std::optional<Vec2> PixelToCanvas(const Image& image, Vec2 pixel) {
  auto native = image.NativeSize();
  Rect drawn = image.DrawnRect();
  if (!HasPicture(native, drawn)) return std::nullopt;
  return image.rectTransform().LocalToCanvas().Apply(PixelToLocal(pixel, drawn, *native));
}

}  // namespace eng::PicturePixels
