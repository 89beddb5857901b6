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

// A scaled copy reaching past its clip (a zoomed picture) is cut to the part of
// the texture that shows: SDL would otherwise scale the whole of it into a scratch
// surface first. The cut is made against the call's own clip, the same whether the
// frame is drawn in full or in pieces.
void CopyVisiblePart(SDL_Renderer* r, const DrawOp& op, const SDL_FRect& dst) {
  int tw = 0, th = 0;
  SDL_QueryTexture(op.texture, nullptr, nullptr, &tw, &th);
  const float cx0 = float(op.clip[0]), cy0 = float(op.clip[1]);
  const float cx1 = cx0 + float(op.clip[2]), cy1 = cy0 + float(op.clip[3]);
  bool inside = dst.x >= cx0 && dst.y >= cy0 && dst.x + dst.w <= cx1 && dst.y + dst.h <= cy1;
  if (inside || (float(tw) == dst.w && float(th) == dst.h) || dst.w <= 0 || dst.h <= 0) {
    SDL_RenderCopyF(r, op.texture, nullptr, &dst);
    return;
  }
  // One axis: the texels [t0, t1) that cover [max(d, c0), min(d + size, c1)), and where they land.
  auto cut = [](float d, float size, float c0, float c1, int texels, int& t0, int& t1, float& at, float& span) {
    float perTexel = size / float(texels);
    float v0 = std::max(d, c0), v1 = std::min(d + size, c1);
    t0 = std::clamp(int(std::floor((v0 - d) / perTexel)), 0, texels);
    t1 = std::clamp(int(std::ceil((v1 - d) / perTexel)), t0, texels);
    at = std::round(d + float(t0) * perTexel);
    span = std::round(d + float(t1) * perTexel) - at;
  };
  int x0, x1, y0, y1;
  SDL_FRect part;
  cut(dst.x, dst.w, cx0, cx1, tw, x0, x1, part.x, part.w);
  cut(dst.y, dst.h, cy0, cy1, th, y0, y1, part.y, part.h);
  // The texels at the edges show in part, so the part may reach a pixel past the
  // clip; SDL would then scale into a scratch surface the size of the part first.
  // Held to the clip, the picture in motion is drawn at most a pixel narrower.
  auto hold = [](float& at, float& span, float c0, float c1) {
    float end = std::min(at + span, c1);
    at = std::max(at, c0);
    span = end - at;
  };
  hold(part.x, part.w, cx0, cx1);
  hold(part.y, part.h, cy0, cy1);
  if (x1 <= x0 || y1 <= y0 || part.w <= 0 || part.h <= 0) return;
  SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderCopyF(r, op.texture, &src, &part);
}

}  // namespace

DrawContext::DrawContext(Renderer& renderer, Vec2 originPx, float scale, Rect clipPx, uint64_t frame,
                         bool exactPictures)
    : _renderer(renderer), _origin(originPx), _scale(scale), _frame(frame), _exactPictures(exactPictures) {
  _clips.push_back(clipPx);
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
  ++_drawCalls;
  DrawOp op;
  op.rgba[0] = ToByte(color.r), op.rgba[1] = ToByte(color.g), op.rgba[2] = ToByte(color.b), op.rgba[3] = ToByte(a);
  if (AxisAligned(m)) {
    // An opaque colour covers what is below: a plain fill, no blending.
    op.kind = DrawOp::Fill;
    op.blend = op.rgba[3] != 255;
    SDL_FRect dst = Snap(p0.x, p0.y, p3.x, p3.y);
    op.dst[0] = dst.x, op.dst[1] = dst.y, op.dst[2] = dst.w, op.dst[3] = dst.h;
  } else {
    op.kind = DrawOp::Quad;
    op.whole = true;
    const Vec2 corners[4] = {p0, p1, p2, p3};
    for (int i = 0; i < 4; ++i) op.quad[i * 2] = corners[i].x, op.quad[i * 2 + 1] = corners[i].y;
  }
  Record(op);
}

void DrawContext::DrawTexture(SDL_Texture* texture, const RectTransform& rect, Rect local, Color tint, bool opaque) {
  float a = tint.a * _alpha;
  if (!texture || a <= 0 || local.w == 0 || local.h == 0) return;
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
    RecordCopy(texture, Snap(lt.x, lt.y, rb.x, rb.y), tint, a, 0, flip);
    return;
  }
  Vec2 sf = m.ScaleFactors();
  Vec2 centre = CanvasToTarget(m.Apply(local.Center()));
  float w = std::fabs(local.w * sf.x) * _scale, h = std::fabs(local.h * sf.y) * _scale;
  SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
  // Canvas angles turn counter-clockwise with y up; SDL's turn clockwise with y down.
  double angle = -m.RotationDegrees();
  RecordCopy(texture, dst, tint, a, angle, sf.y < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void DrawContext::RecordCopy(SDL_Texture* texture, const SDL_FRect& dst, Color tint, float alpha, double angle,
                             int flip) {
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &mode);
  DrawOp op;
  op.kind = angle != 0 || flip ? DrawOp::CopyEx : DrawOp::Copy;
  op.texture = texture;
  op.textureId = _renderer.TextureId(texture);
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  SDL_FRect at = dst;
  // A raster made for this size can come out a pixel off the snapped edges (its
  // side rounds up, the edges to the nearest pixel): it is copied 1:1, which SDL
  // does many times faster than a scaled copy (and keeps every column).
  // What is shown at no size at all (scaled to nothing on one axis) stays unseen.
  if (op.kind == DrawOp::Copy && dst.w > 0 && dst.h > 0 && std::fabs(float(w) - dst.w) <= 1 &&
      std::fabs(float(h) - dst.h) <= 1)
    at.w = float(w), at.h = float(h);
  op.dst[0] = at.x, op.dst[1] = at.y, op.dst[2] = at.w, op.dst[3] = at.h;
  op.rgba[0] = ToByte(tint.r), op.rgba[1] = ToByte(tint.g), op.rgba[2] = ToByte(tint.b), op.rgba[3] = ToByte(alpha);
  op.blend = mode != SDL_BLENDMODE_NONE;
  op.angle = angle;
  op.flip = flip;
  op.whole = op.kind != DrawOp::Copy || float(w) != at.w || float(h) != at.h;
  Record(op);
}

void DrawContext::Record(DrawOp op) {
  const Rect& c = _clips.back();
  op.clip[0] = int(std::lround(c.x)), op.clip[1] = int(std::lround(c.y));
  op.clip[2] = int(std::lround(c.w)), op.clip[3] = int(std::lround(c.h));
  if (_immediate) _renderer.Paint(op, op.clip);
  if (_record) _record->push_back(op);
}

bool DrawOp::operator==(const DrawOp& o) const {
  return kind == o.kind && texture == o.texture && textureId == o.textureId && std::equal(clip, clip + 4, o.clip) &&
         std::equal(dst, dst + 4, o.dst) && std::equal(quad, quad + 8, o.quad) && std::equal(rgba, rgba + 4, o.rgba) &&
         blend == o.blend && angle == o.angle && flip == o.flip;
}

void RunDrawOp(SDL_Renderer* r, const DrawOp& op, const int clip[4]) {
  SDL_Rect c{clip[0], clip[1], clip[2], clip[3]};
  SDL_RenderSetClipRect(r, &c);
  SDL_FRect dst{op.dst[0], op.dst[1], op.dst[2], op.dst[3]};
  SDL_BlendMode mode = op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  switch (op.kind) {
    case DrawOp::Clear:  // what lies under everything, within the clip
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderFillRect(r, &c);
      break;
    case DrawOp::Fill:
      SDL_SetRenderDrawBlendMode(r, mode);
      SDL_SetRenderDrawColor(r, op.rgba[0], op.rgba[1], op.rgba[2], op.rgba[3]);
      SDL_RenderFillRectF(r, &dst);
      break;
    case DrawOp::Quad: {
      SDL_Color col{op.rgba[0], op.rgba[1], op.rgba[2], op.rgba[3]};
      SDL_Vertex v[4];
      for (int i = 0; i < 4; ++i) v[i] = {{op.quad[i * 2], op.quad[i * 2 + 1]}, col, {0, 0}};
      const int indices[6] = {0, 1, 2, 2, 1, 3};
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(r, nullptr, v, 4, indices, 6);
      break;
    }
    case DrawOp::Copy:
    case DrawOp::CopyEx:
      SDL_SetTextureBlendMode(op.texture, mode);
      SDL_SetTextureColorMod(op.texture, op.rgba[0], op.rgba[1], op.rgba[2]);
      SDL_SetTextureAlphaMod(op.texture, op.rgba[3]);
      if (op.kind == DrawOp::Copy) CopyVisiblePart(r, op, dst);
      else SDL_RenderCopyExF(r, op.texture, nullptr, &dst, op.angle, nullptr, SDL_RendererFlip(op.flip));
      break;
  }
}

void DrawContext::DrawText(const RenderedText& image, const RectTransform& rect, Rect box, Vec2 offsetPx,
                           float unitsPerPx, Color tint) {
  for (const auto& line : image.lines) {
    float w = float(line->surface->w) * unitsPerPx, h = float(line->surface->h) * unitsPerPx;
    float left = box.x + (offsetPx.x + float(line->x - image.originX)) * unitsPerPx;
    float top = box.y + box.h - (offsetPx.y + float(line->y - image.originY)) * unitsPerPx;
    Rect local{left, top - h, w, h};
    if (!Touches(rect, local)) continue;
    if (SDL_Texture* texture = _renderer.TextTexture(line)) DrawTexture(texture, rect, local, tint);
  }
}

bool DrawContext::PushClip(Rect canvasBounds) {
  Vec2 a = CanvasToTarget({canvasBounds.x, canvasBounds.y + canvasBounds.h});
  Vec2 b = CanvasToTarget({canvasBounds.x + canvasBounds.w, canvasBounds.y});
  Rect px{std::round(a.x), std::round(a.y), std::round(b.x) - std::round(a.x), std::round(b.y) - std::round(a.y)};
  Rect next = Intersect(_clips.back(), px);
  if (next.w < 1 || next.h < 1) return false;
  _clips.push_back(next);
  return true;
}

void DrawContext::PopClip() {
  if (_clips.size() > 1) _clips.pop_back();
}

}  // namespace eng
