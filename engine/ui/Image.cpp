#include "engine/ui/Image.h"

#include <cmath>

#include "engine/app/App.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Resources.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

// The largest rect of the picture's aspect inside `box`, centred.
Rect FitInside(Rect box, Vec2 native) {
  if (native.x <= 0 || native.y <= 0 || box.w <= 0 || box.h <= 0) return box;
  float s = std::min(box.w / native.x, box.h / native.y);
  float w = native.x * s, h = native.y * s;
  return {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
}

}  // namespace

void Image::DeclareFields(FieldSet& f) {
  Graphic::DeclareFields(f);
  f.Add("sprite", _sprite);
  f.Add("preserveAspect", _preserveAspect);
}

void Image::SetSprite(const std::string& resourcePath) {
  if (resourcePath == _sprite) return;
  _sprite = resourcePath;
  gameObject().MarkVisualChange();
}

void Image::SetPreserveAspect(bool on) {
  if (on == _preserveAspect) return;
  _preserveAspect = on;
  gameObject().MarkVisualChange();
}

Resources* Image::FindResources() const {
  App* app = gameObject().scene().app();
  return app ? app->resourcesIfAny() : nullptr;
}

std::optional<Vec2> Image::NativeSize() const {
  Resources* res = FindResources();
  if (_sprite.empty() || !res) return std::nullopt;
  return res->NativeSize(_sprite);
}

void Image::SetNativeSize() {
  if (auto size = NativeSize()) rectTransform().SetSize(*size);
}

Rect Image::DrawnRect() const {
  Rect local = rectTransform().LocalRect();
  if (!_preserveAspect || _sprite.empty()) return local;
  auto native = NativeSize();
  return native ? FitInside(local, *native) : local;
}

void Image::Draw(DrawContext& ctx) {
  const RectTransform& rect = rectTransform();
  if (_sprite.empty()) {
    ctx.FillRect(rect, rect.LocalRect(), _color);
    return;
  }
  Resources* res = ctx.resources();
  if (!res || _color.a * ctx.alpha() <= 0) return;
  Rect local = rect.LocalRect();
  if (_preserveAspect)
    if (auto native = res->NativeSize(_sprite)) local = FitInside(local, *native);
  if (!ctx.Touches(rect, local)) return;
  Vec2 shown = ctx.PixelSize(rect, local);
  bool approximate = false;
  SDL_Texture* texture = res->Texture(_sprite, shown, ShownFit(ctx, shown), &approximate);
  if (approximate) ctx.RequestRefine();
  if (texture) ctx.DrawTexture(texture, rect, local, _color, res->IsOpaque(texture));
}

RasterFit Image::ShownFit(const DrawContext& ctx, Vec2 shownPixels) {
  // Moving: drawn in the draw just before at another size (a tween, a pressed
  // button). Shown for the first time, or at the same size again: still.
  bool drawnJustBefore = _lastShownFrame != 0 && _lastShownFrame + 1 == ctx.frame();
  bool sizeChanged = std::fabs(shownPixels.x - _lastShownPixels.x) > 0.01f ||
                     std::fabs(shownPixels.y - _lastShownPixels.y) > 0.01f;
  _lastShownFrame = ctx.frame();
  _lastShownPixels = shownPixels;
  return drawnJustBefore && sizeChanged && !ctx.exactPictures() ? RasterFit::Moving : RasterFit::Exact;
}

}  // namespace eng
