#include "engine/render/DrawContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/RectTransform.h"

namespace eng {

namespace {

Uint8 ToByte(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

bool AxisAligned(const Affine& m) { return std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f; }

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Whole-pixel edges keep unrotated pictures and text crisp.
SDL_FRect Snap(float x0, float y0, float x1, float y1) {
  float l = std::round(std::min(x0, x1)), r = std::round(std::max(x0, x1));
  float t = std::round(std::min(y0, y1)), b = std::round(std::max(y0, y1));
  return {l, t, r - l, b - t};
}

}  // namespace

DrawContext::DrawContext(Renderer& renderer, Vec2 originPx, float scale, Rect clipPx, uint64_t frame,
                         bool exactPictures)
    : _renderer(renderer), _origin(originPx), _scale(scale), _frame(frame), _exactPictures(exactPictures) {
  _clips.push_back(clipPx);
  ApplyClip();
}

SDL_Renderer* DrawContext::sdl() const { return _renderer.sdl(); }
Resources* DrawContext::resources() const { return _renderer.resources(); }
TextRasterizer& DrawContext::text() const { return _renderer.text(); }

Vec2 DrawContext::PixelSize(const RectTransform& rect, Rect local) const {
  Vec2 sf = rect.LocalToCanvas().ScaleFactors();
  return {std::fabs(local.w * sf.x) * _scale, std::fabs(local.h * sf.y) * _scale};
}

bool DrawContext::Touches(const RectTransform& rect, Rect local) const {
  Affine m = rect.LocalToCanvas();
  Vec2 p[4] = {CanvasToTarget(m.Apply({local.x, local.y})), CanvasToTarget(m.Apply({local.x + local.w, local.y})),
               CanvasToTarget(m.Apply({local.x, local.y + local.h})),
               CanvasToTarget(m.Apply({local.x + local.w, local.y + local.h}))};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  // A pixel of margin: edges are rounded and scaled pictures filter across them.
  const Rect& c = _clips.back();
  return x1 + 1 > c.x && x0 - 1 < c.x + c.w && y1 + 1 > c.y && y0 - 1 < c.y + c.h;
}

void DrawContext::FillRect(const RectTransform& rect, Rect local, Color color) {
  float a = color.a * _alpha;
  if (a <= 0 || local.w == 0 || local.h == 0) return;
  Affine m = rect.LocalToCanvas();
  Vec2 p0 = CanvasToTarget(m.Apply({local.x, local.y}));
  Vec2 p1 = CanvasToTarget(m.Apply({local.x + local.w, local.y}));
  Vec2 p2 = CanvasToTarget(m.Apply({local.x, local.y + local.h}));
  Vec2 p3 = CanvasToTarget(m.Apply({local.x + local.w, local.y + local.h}));
  SDL_Renderer* r = sdl();
  ++_drawCalls;
  if (AxisAligned(m)) {
    // An opaque colour covers what is below: a plain fill, no blending.
    SDL_SetRenderDrawBlendMode(r, ToByte(a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(a));
    SDL_FRect dst = Snap(p0.x, p0.y, p3.x, p3.y);
    SDL_RenderFillRectF(r, &dst);
    if (_record) Record({DrawOp::Fill, nullptr, {}, {dst.x, dst.y, dst.w, dst.h}, {},
                         {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(a)}, ToByte(a) != 255});
    return;
  }
  SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(a)};
  SDL_Vertex v[4] = {{{p0.x, p0.y}, c, {0, 0}}, {{p1.x, p1.y}, c, {0, 0}},
                     {{p2.x, p2.y}, c, {0, 0}}, {{p3.x, p3.y}, c, {0, 0}}};
  const int indices[6] = {0, 1, 2, 2, 1, 3};
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(r, nullptr, v, 4, indices, 6);
  if (_record) Record({DrawOp::Quad, nullptr, {}, {}, {p0.x, p0.y, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y}, {c.r, c.g, c.b, c.a}});
}

void DrawContext::DrawTexture(SDL_Texture* texture, const RectTransform& rect, Rect local, Color tint, bool opaque) {
  float a = tint.a * _alpha;
  if (!texture || a <= 0 || local.w == 0 || local.h == 0) return;
  SDL_SetTextureColorMod(texture, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
  SDL_SetTextureAlphaMod(texture, ToByte(a));
  Affine m = rect.LocalToCanvas();
  ++_drawCalls;
  bool axisAligned = AxisAligned(m);
  if (opaque) {
    // Blending an opaque source at full alpha gives the source itself: copying is the same picture, faster.
    bool copy = axisAligned && ToByte(a) == 255;
    SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  if (axisAligned) {
    // Mirroring shows as corners in swapped order.
    Vec2 lt = CanvasToTarget(m.Apply({local.x, local.y + local.h}));
    Vec2 rb = CanvasToTarget(m.Apply({local.x + local.w, local.y}));
    int flip = (lt.x > rb.x ? SDL_FLIP_HORIZONTAL : 0) | (lt.y > rb.y ? SDL_FLIP_VERTICAL : 0);
    SDL_FRect dst = Snap(lt.x, lt.y, rb.x, rb.y);
    if (flip) SDL_RenderCopyExF(sdl(), texture, nullptr, &dst, 0, nullptr, SDL_RendererFlip(flip));
    else SDL_RenderCopyF(sdl(), texture, nullptr, &dst);
    if (_record) RecordCopy(texture, dst, tint, a, 0, flip);
    return;
  }
  Vec2 sf = m.ScaleFactors();
  Vec2 centre = CanvasToTarget(m.Apply(local.Center()));
  float w = std::fabs(local.w * sf.x) * _scale, h = std::fabs(local.h * sf.y) * _scale;
  SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
  // Canvas angles turn counter-clockwise with y up; SDL's turn clockwise with y down.
  double angle = -m.RotationDegrees();
  SDL_RendererFlip flip = sf.y < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
  SDL_RenderCopyExF(sdl(), texture, nullptr, &dst, angle, nullptr, flip);
  if (_record) RecordCopy(texture, dst, tint, a, angle, flip);
}

void DrawContext::RecordCopy(SDL_Texture* texture, const SDL_FRect& dst, Color tint, float alpha, double angle,
                             int flip) {
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &mode);
  Record({angle != 0 || flip ? DrawOp::CopyEx : DrawOp::Copy, texture, {}, {dst.x, dst.y, dst.w, dst.h}, {},
          {ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(alpha)}, mode != SDL_BLENDMODE_NONE, angle, flip});
}

void DrawContext::Record(DrawOp op) {
  const Rect& c = _clips.back();
  op.clip[0] = int(std::lround(c.x)), op.clip[1] = int(std::lround(c.y));
  op.clip[2] = int(std::lround(c.w)), op.clip[3] = int(std::lround(c.h));
  _record->push_back(op);
}

void DrawContext::DrawText(const std::shared_ptr<const RenderedText>& image, const RectTransform& rect, Rect box,
                           Vec2 offsetPx, float unitsPerPx, Color tint) {
  if (!image || !image->surface) return;
  float w = float(image->surface->w) * unitsPerPx, h = float(image->surface->h) * unitsPerPx;
  float left = box.x + offsetPx.x * unitsPerPx;
  float top = box.y + box.h - offsetPx.y * unitsPerPx;
  Rect local{left, top - h, w, h};
  if (!Touches(rect, local)) return;
  if (SDL_Texture* texture = _renderer.TextTexture(image)) DrawTexture(texture, rect, local, tint);
}

bool DrawContext::PushClip(Rect canvasBounds) {
  Vec2 a = CanvasToTarget({canvasBounds.x, canvasBounds.y + canvasBounds.h});
  Vec2 b = CanvasToTarget({canvasBounds.x + canvasBounds.w, canvasBounds.y});
  Rect px{std::round(a.x), std::round(a.y), std::round(b.x) - std::round(a.x), std::round(b.y) - std::round(a.y)};
  Rect next = Intersect(_clips.back(), px);
  if (next.w < 1 || next.h < 1) return false;
  _clips.push_back(next);
  ApplyClip();
  return true;
}

void DrawContext::PopClip() {
  if (_clips.size() > 1) _clips.pop_back();
  ApplyClip();
}

void DrawContext::ApplyClip() {
  const Rect& c = _clips.back();
  SDL_Rect r{int(std::lround(c.x)), int(std::lround(c.y)), int(std::lround(c.w)), int(std::lround(c.h))};
  SDL_RenderSetClipRect(sdl(), &r);
}

}  // namespace eng
