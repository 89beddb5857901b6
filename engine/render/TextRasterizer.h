// engine/render: turns a text (rich markup, box, alignment) into pixels. The text is
// laid out in the box's units with fonts at their nominal sizes, so its line breaks
// are the same in every window; only the drawing follows the output size: each
// laid-out line is drawn with SDL_ttf at the output pixel size, fitted into the line
// box the layout gave, and composited into a surface of its own. A small LRU cache
// keeps recent results so a still text is not drawn again every frame; the runs
// SDL_ttf drew and the lines composited are kept too, so a text that grows (typed a
// character at a time) draws only its changed runs, composites only its changed
// lines and shares the others, pixels and textures, with the block before it.
//
// Surfaces are SDL_PIXELFORMAT_RGBA32 with straight (not premultiplied) alpha, ready
// for SDL_CreateTextureFromSurface and SDL_BLENDMODE_BLEND. Nothing here knows the game.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/LruCache.h"
#include "engine/ui/TextLayout.h"

struct SDL_Surface;

namespace eng {

class FontLibrary;

struct TextRequest {
  std::string text;  // UTF-8; with richText, <size=N> and <color=#...> apply
  int size = 28;     // in the box's units
  Color color;
  float width = 0, height = 0;  // the box, in its own units (canvas units for a Text)
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  bool wrap = true;
  bool richText = true;
  // Output pixels per box unit. It leaves the layout alone and sets the size the
  // glyphs are drawn at, so text stays sharp in a scaled window.
  float scale = 1;
};

// One line of a drawn block with ink on it. The surface belongs to it.
struct RenderedLine {
  SDL_Surface* surface = nullptr;  // output pixels, never null
  int x = 0;  // the surface's left edge from the box's left edge, output pixels
  int y = 0;  // the surface's top edge from the block's top, output pixels

  RenderedLine() = default;
  RenderedLine(const RenderedLine&) = delete;
  RenderedLine& operator=(const RenderedLine&) = delete;
  ~RenderedLine();
};

// A drawn text block: its lines with ink, top to bottom (none when nothing is
// visible). A line may be shared with other blocks that have the same line.
struct RenderedText {
  std::vector<std::shared_ptr<const RenderedLine>> lines;
  // The rectangle holding every line: its left edge from the box's left edge, its
  // top from the block's top, its size; output pixels.
  int originX = 0, originY = 0, width = 0, height = 0;
  // The layout drawn, in box units. Its `top` is that of the first request;
  // PlacedText::y is the placement for the current box.
  TextBlock block;

  bool empty() const { return lines.empty(); }
  size_t bytes() const;
};

struct PlacedText {
  // Stays valid while held, even after the cache lets it go; a different pointer
  // than last frame means different pixels.
  std::shared_ptr<const RenderedText> image;
  // The top-left of the image's rectangle (originX, originY) in the box, output
  // pixels, y down from the box top.
  int x = 0, y = 0;
};

class TextRasterizer {
 public:
  static constexpr size_t kDefaultCapacity = 64;
  // A screen's texts come to a few MB; the rest keeps the screens just left.
  static constexpr size_t kDefaultByteBudget = 16u << 20;
  static constexpr int kMaxSide = 8192;  // larger blocks are cut (textures rarely go beyond)

  explicit TextRasterizer(FontLibrary& fonts, size_t capacity = kDefaultCapacity,
                          size_t byteBudget = kDefaultByteBudget);
  ~TextRasterizer();

  // Cached by everything in the request but the box height, which only moves the block.
  PlacedText Render(const TextRequest& request);
  // Lays out without drawing (what Render would draw), in box units; the request's
  // scale plays no part, e.g. for a preferred size.
  TextBlock Layout(const TextRequest& request);
  // Draws a block straight away at `scale` output pixels per box unit, uncached.
  std::shared_ptr<const RenderedText> Draw(const TextBlock& block, float scale = 1);

  void Clear();
  size_t CachedCount() const { return _cache.size(); }
  size_t DrawCount() const { return _draws; }  // blocks drawn so far, hits excluded
  // Runs of glyphs drawn by SDL_ttf so far; runs kept from earlier blocks are not counted.
  size_t RunDrawCount() const;

  // The drawing's own state, defined where it is used.
  class RunCache;
  class LineCache;

 private:
  static constexpr size_t kRunCapacity = 256;
  static constexpr size_t kRunByteBudget = 4u << 20;

  void DropReplacedPrefix(const std::string& key, size_t textSize);

  FontLibrary& _fonts;
  LruCache<std::shared_ptr<const RenderedText>> _cache;
  size_t _draws = 0;
  uint64_t _fontGeneration = 0;
  std::unique_ptr<RunCache> _runs;
  std::unique_ptr<LineCache> _lines;
  std::string _lastMissKey;  // the last request drawn, and the length of its text
  size_t _lastMissTextSize = 0;
};

}  // namespace eng
