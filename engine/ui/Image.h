// engine/ui: a picture by resource path without extension ("image/btn_primary",
// "illust/stage/case01_1"); .png or .svg is found by the resource service. SVG is
// rasterised at the size it is shown; while that size moves from draw to draw, a
// raster near it is scaled instead, and the exact one comes back once it is still. The picture is stretched over the rect, or
// fitted inside it with preserveAspect; the colour tints it and its alpha fades it.
// An Image without sprite fills its rect with its colour (dimmers, covers); one
// whose picture is missing draws nothing (the resource service logs the path once).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class Resources;
enum class RasterFit;

class Image : public Graphic {
 public:
  void DeclareFields(FieldSet& f) override;  // + "sprite", "preserveAspect"
  const std::string& sprite() const { return _sprite; }
  void SetSprite(const std::string& resourcePath);
  bool preserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool on);
  // Sizes the rect to the picture's own size (1 canvas unit per picture pixel).
  void SetNativeSize();
  // The picture's own size, when there is a picture.
  std::optional<Vec2> NativeSize() const;
  // Where the picture is drawn within the rect (pivot space): the whole rect, or the
  // fitted part with preserveAspect.
  Rect DrawnRect() const;
  void Draw(DrawContext& ctx) override;
  // Asks `res` to make ahead the raster the draw numbered `frame` (at `scale`
  // target pixels per canvas unit) will ask for.
  void PreparePicture(Resources& res, float scale, uint64_t frame, bool exact) const;
  // Asks for `resourcePath` to be made ahead at the size this Image was last drawn,
  // so a SetSprite to it soon (the next frame of a slideshow) finds its raster
  // ready. Asked for again each frame until then, or it is dropped.
  void PrepareSprite(Resources& res, const std::string& resourcePath) const;

 private:
  Resources* FindResources() const;
  RasterFit ShownFit(const DrawContext& ctx, Vec2 shownPixels);
  std::string _sprite;
  bool _preserveAspect = false;
  uint64_t _lastShownFrame = 0;
  Vec2 _lastShownPixels;
  RasterFit _lastFit{};
};

// Prepares the pictures the draw numbered `frame` of the tree under `root` will ask
// for: the Images it shows (active, not faded out) that touch `visibleCanvas` and
// their masks (canvas units). Frames show the same; only the work moves ahead.
void PrepareShownPictures(GameObject& root, Resources& res, float scale, Rect visibleCanvas, uint64_t frame,
                          bool exact = false);

// A picture drawn as is (the engine's raw-texture image); same behaviour as Image.
class RawImage : public Image {};

}  // namespace eng
