// engine/render: what a Graphic gets while the renderer walks the scene. It maps
// canvas space (origin at the centre, y up) to the render target's pixels (origin
// top-left, y down), carries the alpha of the CanvasGroups above and the current
// clip, and turns filled or textured rectangles of an object's rect (rotation and
// scale come from RectTransform::LocalToCanvas) into drawing calls. The calls are
// listed, not drawn: the renderer compares the list with the one on screen and
// draws only where they differ (or at once, in immediate mode).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Renderer;
class Resources;
class TextRasterizer;
class RectTransform;
struct RenderedText;

// One drawing call of a frame. The renderer draws frames from these; benchmarks
// replay them on bare SDL (the same textures, no scene in between).
struct DrawOp {
  enum Kind { Clear, Fill, Copy, CopyEx, Quad } kind = Fill;
  SDL_Texture* texture = nullptr;
  int clip[4] = {0, 0, 0, 0};  // x, y, w, h
  float dst[4] = {0, 0, 0, 0};  // x, y, w, h; Quad: unused
  float quad[8] = {};           // Quad: four corners x, y
  uint8_t rgba[4] = {0, 0, 0, 255};
  bool blend = true;
  double angle = 0;
  int flip = 0;
  // Which texture this is, even when a new one took a freed one's address.
  uint64_t textureId = 0;
  // Scaled, turned or a quad: cut by a clip edge it is resampled differently, so it
  // is either drawn whole or not at all.
  bool whole = false;

  bool operator==(const DrawOp& o) const;
};

// Makes `op` with `clip` (target pixels) instead of the op's own.
void RunDrawOp(SDL_Renderer* renderer, const DrawOp& op, const int clip[4]);

class DrawContext {
 public:
  // `originPx`: the target pixel of the canvas origin; `scale`: target pixels per
  // canvas unit; `clipPx`: the area drawing may touch (the canvas' viewport).
  DrawContext(Renderer& renderer, Vec2 originPx, float scale, Rect clipPx, uint64_t frame = 0,
              bool exactPictures = false);

  Renderer& renderer() const { return _renderer; }
  SDL_Renderer* sdl() const;
  Resources* resources() const;  // null when the renderer has none
  TextRasterizer& text() const;

  float alpha() const { return _alpha; }  // product of the CanvasGroup alphas above
  void MultiplyAlpha(float a) { _alpha *= a; }
  void SetAlpha(float a) { _alpha = a; }
  float canvasScale() const { return _scale; }

  Vec2 CanvasToTarget(Vec2 canvas) const { return {_origin.x + canvas.x * _scale, _origin.y - canvas.y * _scale}; }
  // Target-pixel size of `local` (a rect in the object's pivot space) once drawn.
  Vec2 PixelSize(const RectTransform& rect, Rect local) const;

  // Whether `local` of `rect` once drawn touches the current clip at all; what lies
  // wholly outside the window is neither drawn nor rasterised.
  bool Touches(const RectTransform& rect, Rect local) const;

  // The draw this context belongs to (counts up by one per draw).
  uint64_t frame() const { return _frame; }
  // Pictures are made at their exact size even while they move (screenshots).
  bool exactPictures() const { return _exactPictures; }
  // Something was drawn from a stand-in (a picture at a moving size): the renderer
  // draws once more, so a size that stopped moving is shown exactly.
  void RequestRefine() { _refine = true; }
  bool refineRequested() const { return _refine; }

  // Fills `local` of `rect` with `color` (its alpha times alpha()).
  void FillRect(const RectTransform& rect, Rect local, Color color);
  // Draws `texture` stretched over `local` of `rect`, tinted by `tint` (alpha times
  // alpha()). An `opaque` texture drawn unrotated at full alpha is copied, not blended.
  void DrawTexture(SDL_Texture* texture, const RectTransform& rect, Rect local, Color tint, bool opaque = false);
  // Draws a rendered text block, a copy per line, whose rectangle's top-left sits
  // `offsetPx` (target pixels, y down) from the top-left of `box` (a rect in the
  // object's pivot space); `unitsPerPx` converts the block's pixels back into local units.
  void DrawText(const RenderedText& image, const RectTransform& rect, Rect box, Vec2 offsetPx, float unitsPerPx,
                Color tint);

  // Narrows the clip to a canvas-space rect; false when nothing is left to draw
  // into (the clip is then unchanged and PopClip must not be called).
  bool PushClip(Rect canvasBounds);
  void PopClip();
  Rect clip() const { return _clips.back(); }

  int drawCalls() const { return _drawCalls; }
  // Every call from now on is appended to `ops` (null: none).
  void RecordInto(std::vector<DrawOp>* ops) { _record = ops; }
  // Every call is also made at once, as it comes.
  void SetImmediate(bool on) { _immediate = on; }

 private:
  void Record(DrawOp op);
  void RecordCopy(SDL_Texture* texture, const SDL_FRect& dst, Color tint, float alpha, double angle, int flip);

  Renderer& _renderer;
  Vec2 _origin;
  float _scale;
  float _alpha = 1;
  uint64_t _frame = 0;
  bool _exactPictures = false;
  bool _refine = false;
  std::vector<Rect> _clips;  // target pixels, y down
  int _drawCalls = 0;
  std::vector<DrawOp>* _record = nullptr;
  bool _immediate = false;
};

}  // namespace eng
