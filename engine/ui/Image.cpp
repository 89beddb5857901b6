#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Resources.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

namespace eng {

namespace {

// The largest rect of the picture's aspect inside `box`, centred.
Rect FitInside(Rect box, Vec2 native) {
  if (native.x <= 0 || native.y <= 0 || box.w <= 0 || box.h <= 0) return box;
  float s = std::min(box.w / native.x, box.h / native.y);
  float w = native.x * s, h = native.y * s;
  return {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
}

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A canvas unit of margin, as the draw keeps a pixel: scaled pictures filter across edges.
bool TouchesCanvas(Rect bounds, Rect clip) {
  return bounds.x + bounds.w + 1 > clip.x && bounds.x - 1 < clip.x + clip.w && bounds.y + bounds.h + 1 > clip.y &&
         bounds.y - 1 < clip.y + clip.h;
}

void PrepareUnder(GameObject& obj, Resources& res, float scale, Rect clip, float alpha, uint64_t frame, bool exact) {
  if (!obj.activeSelf() || obj.IsDestroyed()) return;
  if (auto* group = obj.GetComponent<CanvasGroup>(); group && group->enabled()) alpha *= group->alpha();
  if (alpha <= 0) return;
  Mask* mask = obj.GetComponent<Mask>();
  if (mask && !mask->enabled()) mask = nullptr;
  if (!mask || mask->showMaskGraphic())
    obj.ForEachComponentThatIs<Image>([&](Image& image) {
      if (image.enabled() && image.color().a * alpha > 0 && TouchesCanvas(obj.rect().CanvasBounds(), clip))
        image.PreparePicture(res, scale, frame, exact);
    });
  if (mask) {
    clip = Intersect(clip, obj.rect().CanvasBounds());
    if (clip.w < 1 / scale || clip.h < 1 / scale) return;
  }
  for (auto& child : obj.children()) PrepareUnder(*child, res, scale, clip, alpha, frame, exact);
}

}  // namespace

void PrepareShownPictures(GameObject& root, Resources& res, float scale, Rect visibleCanvas, uint64_t frame, bool exact) {
  if (scale <= 0) return;
  for (auto& child : root.children()) PrepareUnder(*child, res, scale, visibleCanvas, 1, frame, exact);
}

void Image::PreparePicture(Resources& res, float scale, uint64_t frame, bool exact) const {
  if (_sprite.empty()) return;
  const RectTransform& rect = rectTransform();
  Rect local = rect.LocalRect();
  if (_preserveAspect)
    if (auto native = res.NativeSize(_sprite)) local = FitInside(local, *native);
  Vec2 sf = rect.LocalToCanvas().ScaleFactors();
  Vec2 shown{std::fabs(local.w * sf.x) * scale, std::fabs(local.h * sf.y) * scale};
  // As ShownFit will judge it in that draw.
  bool drawnJustBefore = _lastShownFrame != 0 && _lastShownFrame + 1 == frame;
  bool sizeChanged = std::fabs(shown.x - _lastShownPixels.x) > 0.01f || std::fabs(shown.y - _lastShownPixels.y) > 0.01f;
  bool moving = drawnJustBefore && sizeChanged && !exact;
  res.Prepare(_sprite, shown, moving ? RasterFit::Moving : RasterFit::Exact);
  if (!moving) return;
  // Ahead of the animation: the next larger rasters while it grows, and the exact
  // size it will rest at.
  if (shown.x > _lastShownPixels.x || shown.y > _lastShownPixels.y)
    res.PrepareGrowth(_sprite, shown, shown + (shown - _lastShownPixels) * 2);  // two draws on at this pace
  // Scaled itself (a zoom or a pop to its own size): at rest at scale 1, most often.
  Vec3 own = rect.localScale();
  if ((std::fabs(own.x) != 1 || std::fabs(own.y) != 1) && own.x != 0 && own.y != 0)
    res.Prepare(_sprite, {shown.x / std::fabs(own.x), shown.y / std::fabs(own.y)}, RasterFit::Exact);
  auto barely = [](float now, float last) { return std::fabs(now - last) < std::max(1.0f, now * 0.005f); };
  if (barely(shown.x, _lastShownPixels.x) && barely(shown.y, _lastShownPixels.y)) res.Prepare(_sprite, shown, RasterFit::Exact);
}

void Image::PrepareSprite(Resources& res, const std::string& resourcePath) const {
  if (resourcePath.empty() || _lastShownFrame == 0) return;
  Vec2 shown = _lastShownPixels;
  if (_preserveAspect) {
    // The same pixels per unit, the other picture's aspect.
    Rect local = rectTransform().LocalRect();
    auto before = res.NativeSize(_sprite), after = res.NativeSize(resourcePath);
    Rect was = before ? FitInside(local, *before) : local, will = after ? FitInside(local, *after) : local;
    if (was.w > 0 && was.h > 0) shown = {shown.x * will.w / was.w, shown.y * will.h / was.h};
  }
  // A picture in motion (a slow zoom) is drawn from its moving raster, one size for many frames.
  res.Prepare(resourcePath, shown, _lastFit == RasterFit::Moving ? RasterFit::Moving : RasterFit::Exact, true);
}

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
  // A frame walked again (a texture it listed went) judges as its first walk did.
  if (_lastShownFrame != 0 && _lastShownFrame == ctx.frame() && !ctx.exactPictures()) return _lastFit;
  bool drawnJustBefore = _lastShownFrame != 0 && _lastShownFrame + 1 == ctx.frame();
  bool sizeChanged = std::fabs(shownPixels.x - _lastShownPixels.x) > 0.01f ||
                     std::fabs(shownPixels.y - _lastShownPixels.y) > 0.01f;
  _lastShownFrame = ctx.frame();
  _lastShownPixels = shownPixels;
  if (ctx.exactPictures()) _lastFit = RasterFit::Exact;
  else _lastFit = drawnJustBefore && sizeChanged ? RasterFit::Moving : RasterFit::AtRest;
  return _lastFit;
}

}  // namespace eng
