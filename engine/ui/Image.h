// engine/ui: a picture by resource path without extension ("image/btn_primary",
// "illust/stage/case01_1"); .png or .svg is found by the resource service. SVG is
// rasterised at the size it is shown. An Image without sprite draws its colour.
#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class Image : public Graphic {
 public:
  void DeclareFields(FieldSet& f) override;  // + "sprite", "preserveAspect"
  const std::string& sprite() const { return _sprite; }
  // Logs once and draws nothing (but its colour box) when the picture is missing.
  void SetSprite(const std::string& resourcePath);
  bool preserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool on) { _preserveAspect = on; }
  // Sizes the rect to the picture's own size (1 canvas unit per picture pixel).
  void SetNativeSize();
  void Draw(DrawContext& ctx) override;

 private:
  std::string _sprite;
  bool _preserveAspect = false;
};

// A picture drawn as is (the engine's raw-texture image); same behaviour as Image.
class RawImage : public Image {};

}  // namespace eng
