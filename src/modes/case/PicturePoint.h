// Picture pixels (origin at the picture's top-left corner, y down) and the
// picture element's own space (its pivot space, y up), through the part of the
// element the picture is drawn in (Image::DrawnRect) and the picture's own size
// (Image::NativeSize). The script hooks map pixels the same way, so a
// `tap-picture X Y` lands on the pixel that the judging reads back.
#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace eng {
class Canvas;
class Image;
}  // namespace eng

namespace PicturePoint {
eng::Vec2 LocalToPixel(eng::Vec2 local, eng::Rect drawn, eng::Vec2 native);
eng::Vec2 PixelToLocal(eng::Vec2 pixel, eng::Rect drawn, eng::Vec2 native);
// A region in picture pixels (minimum corner top-left, y down) as a rect in the
// element's space (minimum corner bottom-left, y up).
eng::Rect PixelRectToLocal(eng::Rect pixels, eng::Rect drawn, eng::Vec2 native);

// Window pixels (origin bottom-left) -> canvas -> the picture's pixels. Empty when
// the image shows no picture or the picture has no size.
std::optional<eng::Vec2> ScreenToPixel(const eng::Canvas& canvas, const eng::Image& image, eng::Vec2 screen);
}  // namespace PicturePoint
