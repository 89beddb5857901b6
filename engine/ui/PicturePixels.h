// engine/ui: the one place where a picture's own pixels (origin at its top-left
// corner, y down) meet the element it is drawn on (pivot space, y up) and, through
// the Canvas, the screen. The part of the element the picture covers is
// Image::DrawnRect, the picture's size Image::NativeSize.
//
// Results are exact to 1/256 of a unit: float steps between the spaces would
// otherwise put a point given on a region's edge a hair outside it, and a
// picture pixel -> screen -> picture pixel round trip must land where it began.
#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace eng {

class Canvas;
class Image;

namespace PicturePixels {

Vec2 LocalToPixel(Vec2 local, Rect drawn, Vec2 native);
Vec2 PixelToLocal(Vec2 pixel, Rect drawn, Vec2 native);
// A region in picture pixels (minimum corner top-left, y down) as a rect in the
// element's space (minimum corner bottom-left, y up).
Rect PixelRectToLocal(Rect pixels, Rect drawn, Vec2 native);

// Screen pixels (origin bottom-left) -> the picture's pixels, and a picture pixel
// -> canvas space. Empty when the image shows no picture or the picture has no size.
std::optional<Vec2> ScreenToPixel(const Canvas& canvas, const Image& image, Vec2 screen);
std::optional<Vec2> PixelToCanvas(const Image& image, Vec2 pixel);

// Rounds to the nearest 1/256.
float Snap(float v);
Vec2 Snap(Vec2 v);

}  // namespace PicturePixels
}  // namespace eng
