#include "engine/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/LruCache.h"
#include "engine/ui/LineBreaker.h"
#include "engine/ui/RichText.h"

namespace eng {

namespace {

template <typename T>
void AppendBytes(std::string& key, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  key.append(bytes, sizeof(T));
}

std::string CacheKey(const TextRequest& r) {
  std::string key = r.text;
  key.push_back('\0');
  AppendBytes(key, r.size);
  for (float f : {r.color.r, r.color.g, r.color.b, r.color.a, r.width, r.lineSpacing, r.scale})
    AppendBytes(key, f);
  AppendBytes(key, static_cast<int>(r.alignment));
  AppendBytes(key, static_cast<char>(r.wrap * 2 + r.richText));
  return key;
}

size_t SurfaceBytes(const SDL_Surface* s) { return size_t(s->pitch) * size_t(s->h); }

uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

// How far a line drawn at the output size may run past its line box, in output
// pixels, before it is fitted.
constexpr float kOverflowTolerance = 1.0f;

// One run drawn by SDL_ttf, converted to RGBA32, waiting to be composited.
struct Piece {
  std::shared_ptr<SDL_Surface> pixels;
  int x = 0, y = 0;
  uint8_t alpha = 255;
};

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \t") == std::string::npos;
}

float OutputScale(const TextRequest& request) { return request.scale > 0 ? request.scale : 1; }

int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 center, 2 right

// The pixel size a run is drawn at: the nearest to its size on the output, or the
// one below it when the block is drawn a hair smaller to fit its line boxes.
int PixelSize(int size, float scale, bool roundDown) {
  float exact = size * scale;
  return std::clamp(static_cast<int>(roundDown ? std::floor(exact + 1e-3f) : std::lround(exact)), 1,
                    FontLibrary::kMaxSize);
}

// A laid-out run with the font it is drawn with and its width at that size.
struct OutputRun {
  const PositionedRun* run = nullptr;
  FontHandle font;
  float width = 0;
};

std::vector<OutputRun> MeasureLine(FontLibrary& fonts, const TextLine& line, float scale, bool roundDown) {
  std::vector<OutputRun> out;
  for (const PositionedRun& run : line.runs) {
    OutputRun o{&run, fonts.Open(PixelSize(run.size, scale, roundDown)), 0};
    if (o.font.IsValid()) o.width = fonts.MeasureWidth(run.text, o.font.size);
    out.push_back(o);
  }
  return out;
}

float TotalWidth(const std::vector<OutputRun>& runs) {
  float w = 0;
  for (const OutputRun& r : runs) w += r.width;
  return w;
}

bool Overflows(float drawnWidth, const TextLine& line, float scale) {
  return drawnWidth > line.width * scale + kOverflowTolerance;
}

// Rounding the font size up widens every glyph; when that pushes any line past its
// box, the whole block is drawn at the size below instead (crisp glyphs a hair
// smaller look better than squeezed ones, and one block keeps one glyph size).
bool DrawSmaller(FontLibrary& fonts, const TextBlock& block, float scale) {
  bool roundsUp = false;
  for (const TextLine& line : block.lines)
    for (const PositionedRun& run : line.runs)
      roundsUp |= PixelSize(run.size, scale, false) > PixelSize(run.size, scale, true);
  if (!roundsUp) return false;
  for (const TextLine& line : block.lines)
    if (Overflows(TotalWidth(MeasureLine(fonts, line, scale, false)), line, scale)) return true;
  return false;
}

}  // namespace

// Runs drawn by SDL_ttf, converted to RGBA32, by text, pixel size and colour. A
// block that grows a character at a time (typed text) draws again only the runs
// that changed, usually its last line's; the others come from here unchanged.
class TextRasterizer::RunCache {
 public:
  RunCache(FontLibrary& fonts, size_t capacity, size_t byteBudget) : _fonts(fonts), _cache(capacity, byteBudget) {}

  std::shared_ptr<SDL_Surface> Get(const OutputRun& o, const std::string& text) {
    std::string key = RunKey(o, text);
    if (const auto* kept = _cache.Find(key)) return *kept;
    std::shared_ptr<SDL_Surface> pixels(RenderText(o, text), SDL_FreeSurface);
    ++_draws;
    if (!pixels) return nullptr;
    _cache.Add(std::move(key), pixels, SurfaceBytes(pixels.get()));
    return pixels;
  }

  void Clear() { _cache.Clear(); }
  size_t DrawCount() const { return _draws; }

 private:
  static std::string RunKey(const OutputRun& o, const std::string& text) {
    std::string key = text;
    key.push_back('\0');
    AppendBytes(key, o.font.size);
    for (uint8_t c : {ToByte(o.run->color.r), ToByte(o.run->color.g), ToByte(o.run->color.b)}) key.push_back(char(c));
    return key;
  }

  SDL_Surface* RenderText(const OutputRun& o, const std::string& text) {
    const PositionedRun& run = *o.run;
    SDL_Color fg{ToByte(run.color.r), ToByte(run.color.g), ToByte(run.color.b), 255};
    // Opened again: sizes share a few fonts, so the run's may have been set to another size since.
    FontHandle font = _fonts.Open(o.font.size);
    if (!font.IsValid()) return nullptr;
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font.font, text.c_str(), fg);
    if (!drawn) {
      LogWarning("TextRasterizer: cannot draw '" + text + "': " + TTF_GetError());
      return nullptr;
    }
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    return pixels;
  }

  FontLibrary& _fonts;
  LruCache<std::shared_ptr<SDL_Surface>> _cache;
  size_t _draws = 0;
};

namespace {

// A run of a line too wide for its box, drawn glyph by glyph: each glyph stays
// crisp and whole, and its advance from the run's start is narrowed by `squeeze`.
void DrawGlyphs(FontLibrary& fonts, TextRasterizer::RunCache& runs, const OutputRun& o, float left, float squeeze,
                int top, std::vector<Piece>& pieces) {
  std::string_view text = o.run->text;
  for (size_t pos = 0; pos < text.size();) {
    size_t start = pos;
    LineBreaker::DecodeUtf8(text, pos);
    std::string glyph(text.substr(start, pos - start));
    if (IsBlank(glyph)) continue;
    float x = left + fonts.MeasureWidth(text.substr(0, start), o.font.size) * squeeze;
    if (auto pixels = runs.Get(o, glyph))
      pieces.push_back({std::move(pixels), static_cast<int>(std::lround(x)), top, ToByte(o.run->color.a)});
  }
}

// The width of the line's last glyph, which a narrowed line keeps whole.
float LastGlyphWidth(FontLibrary& fonts, const std::vector<OutputRun>& runs) {
  for (auto o = runs.rbegin(); o != runs.rend(); ++o) {
    std::string_view text = o->run->text;
    if (!o->font.IsValid() || text.empty()) continue;
    size_t last = text.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) --last;
    return fonts.MeasureWidth(text.substr(last), o->font.size);
  }
  return 0;
}

// Draws one laid-out line at the output size into its line box: the runs follow
// each other at their drawn widths, aligned in the box as the layout aligned the
// line; a line still wider than its box is drawn narrowed to fit, never reflowed.
void DrawLine(FontLibrary& fonts, TextRasterizer::RunCache& runCache, const TextLine& line, TextAnchor alignment,
              float scale, bool roundDown, std::vector<Piece>& pieces) {
  std::vector<OutputRun> runs = MeasureLine(fonts, line, scale, roundDown);
  float drawnWidth = TotalWidth(runs), boxWidth = line.width * scale;
  float squeeze = 1, x = line.x * scale;
  if (Overflows(drawnWidth, line, scale)) {
    // The advances shrink, the glyphs keep their size: the last one ends at the box's edge.
    float last = std::min(LastGlyphWidth(fonts, runs), boxWidth);
    squeeze = drawnWidth > last ? (boxWidth - last) / (drawnWidth - last) : 1;
  } else if (Column(alignment) == 1) {
    x += (boxWidth - drawnWidth) / 2;
  } else if (Column(alignment) == 2) {
    x += boxWidth - drawnWidth;
  }
  int baseline = static_cast<int>(std::lround(line.baseline * scale));
  for (const OutputRun& o : runs) {
    float left = x;
    x += o.width * squeeze;
    if (!o.font.IsValid() || IsBlank(o.run->text)) continue;
    int top = baseline - static_cast<int>(fonts.Metrics(o.font.size).ascent);
    if (squeeze < 1) {
      DrawGlyphs(fonts, runCache, o, left, squeeze, top, pieces);
    } else if (auto pixels = runCache.Get(o, o.run->text)) {
      pieces.push_back({std::move(pixels), static_cast<int>(std::lround(left)), top, ToByte(o.run->color.a)});
    }
  }
}

// Straight-alpha "source over destination" for one pixel.
void BlendPixel(uint8_t* dst, const uint8_t* src, uint8_t alpha) {
  unsigned sa = src[3] * alpha / 255;
  if (sa == 0) return;
  unsigned da = dst[3];
  if (da == 0) {  // what the blend below gives over a transparent pixel, exactly
    std::memcpy(dst, src, 3);
    dst[3] = static_cast<uint8_t>(sa);
    return;
  }
  unsigned keep = da * (255 - sa) / 255;  // destination weight left after the source
  unsigned outA = sa + keep;
  for (int c = 0; c < 3; ++c) dst[c] = static_cast<uint8_t>((src[c] * sa + dst[c] * keep + outA / 2) / outA);
  dst[3] = static_cast<uint8_t>(outA);
}

void Composite(SDL_Surface* target, const Piece& piece, int originX, int originY) {
  const SDL_Surface* src = piece.pixels.get();
  int left = piece.x - originX, top = piece.y - originY;
  for (int sy = 0; sy < src->h; ++sy) {
    int ty = top + sy;
    if (ty < 0 || ty >= target->h) continue;
    const auto* srcRow = static_cast<const uint8_t*>(src->pixels) + sy * src->pitch;
    auto* dstRow = static_cast<uint8_t*>(target->pixels) + ty * target->pitch;
    for (int sx = 0; sx < src->w; ++sx) {
      int tx = left + sx;
      if (tx >= 0 && tx < target->w) BlendPixel(dstRow + tx * 4, srcRow + sx * 4, piece.alpha);
    }
  }
}

}  // namespace

RenderedLine::~RenderedLine() {
  if (surface) SDL_FreeSurface(surface);
}

TextRasterizer::TextRasterizer(FontLibrary& fonts, size_t capacity, size_t byteBudget)
    : _fonts(fonts), _cache(std::max<size_t>(capacity, 1), byteBudget), _fontGeneration(fonts.Generation()),
      _runs(std::make_unique<RunCache>(fonts, kRunCapacity, kRunByteBudget)), _lines(std::make_unique<LineCache>()) {}

TextRasterizer::~TextRasterizer() = default;

size_t TextRasterizer::RunDrawCount() const { return _runs->DrawCount(); }

TextBlock TextRasterizer::Layout(const TextRequest& request) {
  std::vector<TextRun> runs;
  if (request.richText) {
    runs = RichText::Parse(request.text, request.size, request.color);
  } else if (!request.text.empty()) {
    runs.push_back({request.text, request.size, request.color});
  }
  for (TextRun& run : runs) run.size = std::max(1, run.size);
  LayoutSettings settings{request.width, request.height, request.alignment, request.lineSpacing, request.wrap};
  return TextLayout::Layout(runs, settings, _fonts.Measurer());
}

namespace {

// The smallest rectangle holding every piece, block pixels.
SDL_Rect Bounds(const std::vector<Piece>& pieces) {
  int left = pieces[0].x, top = pieces[0].y, right = left, bottom = top;
  for (const Piece& p : pieces) {
    left = std::min(left, p.x), top = std::min(top, p.y);
    right = std::max(right, p.x + p.pixels->w), bottom = std::max(bottom, p.y + p.pixels->h);
  }
  return {left, top, right - left, bottom - top};
}

// The pieces of one line composited into a surface of their own, the part of
// them inside `area` (block pixels); null when none is.
std::shared_ptr<const RenderedLine> CompositeLine(const std::vector<Piece>& pieces, const SDL_Rect& area) {
  SDL_Rect bounds = Bounds(pieces), inside;
  if (!SDL_IntersectRect(&bounds, &area, &inside)) return nullptr;
  // SDL hands out a new surface cleared to transparent black.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, inside.w, inside.h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    LogError(std::string("TextRasterizer: cannot create a text surface: ") + SDL_GetError());
    return nullptr;
  }
  auto line = std::make_shared<RenderedLine>();
  line->surface = surface, line->x = inside.x, line->y = inside.y;
  for (const Piece& piece : pieces) Composite(surface, piece, inside.x, inside.y);
  return line;
}

}  // namespace

// Lines composited lately, by their pieces: a block with a line of the same pieces
// as one drawn before (typed text: every line but its last) shares its pixels.
class TextRasterizer::LineCache {
 public:
  // The line these pieces make: the one kept for them, or composited now and kept.
  std::shared_ptr<const RenderedLine> Get(const std::vector<Piece>& pieces) {
    std::string key = Key(pieces);
    if (const Kept* kept = _cache.Find(key)) return kept->line;
    std::shared_ptr<const RenderedLine> line = CompositeLine(pieces, Bounds(pieces));
    if (line) _cache.Add(std::move(key), {pieces, line}, SurfaceBytes(line->surface));
    return line;
  }

  void Clear() { _cache.Clear(); }

 private:
  struct Kept {
    // Held, so no other run can take the address of one of these pixels.
    std::vector<Piece> pieces;
    std::shared_ptr<const RenderedLine> line;
  };

  static std::string Key(const std::vector<Piece>& pieces) {
    std::string key;
    for (const Piece& p : pieces) {
      AppendBytes(key, p.pixels.get());
      AppendBytes(key, p.x);
      AppendBytes(key, p.y);
      AppendBytes(key, p.alpha);
    }
    return key;
  }

  // 64 lines, or a long typed question's lines several times over.
  LruCache<Kept> _cache{64, 2u << 20};
};

size_t RenderedText::bytes() const {
  size_t sum = 0;
  for (const auto& line : lines) sum += SurfaceBytes(line->surface);
  return sum;
}

std::shared_ptr<const RenderedText> TextRasterizer::Draw(const TextBlock& block, float scale) {
  ++_draws;
  if (!(scale > 0)) scale = 1;
  auto image = std::make_shared<RenderedText>();
  image->block = block;
  bool smaller = DrawSmaller(_fonts, block, scale);
  std::vector<std::vector<Piece>> lines;
  for (const TextLine& line : block.lines) {
    std::vector<Piece> pieces;
    DrawLine(_fonts, *_runs, line, block.alignment, scale, smaller, pieces);
    if (!pieces.empty()) lines.push_back(std::move(pieces));
  }
  if (lines.empty()) return image;

  SDL_Rect bounds = Bounds(lines.front());
  for (const auto& pieces : lines) {
    SDL_Rect b = Bounds(pieces);
    SDL_UnionRect(&bounds, &b, &bounds);
  }
  bool cut = bounds.w > kMaxSide || bounds.h > kMaxSide;
  if (cut) {
    LogWarning("TextRasterizer: text block of " + std::to_string(bounds.w) + "x" + std::to_string(bounds.h) +
               " px is cut to " + std::to_string(kMaxSide) + " px per side");
    bounds.w = std::min(bounds.w, kMaxSide), bounds.h = std::min(bounds.h, kMaxSide);
  }
  image->originX = bounds.x, image->originY = bounds.y, image->width = bounds.w, image->height = bounds.h;
  for (const auto& pieces : lines) {
    // A cut line is not the line its pieces make elsewhere: it is neither shared nor kept.
    std::shared_ptr<const RenderedLine> line = cut ? CompositeLine(pieces, bounds) : _lines->Get(pieces);
    if (line) image->lines.push_back(std::move(line));
  }
  return image;
}

PlacedText TextRasterizer::Render(const TextRequest& request) {
  if (_fonts.Generation() != _fontGeneration) {
    Clear();
    _fontGeneration = _fonts.Generation();
  }
  std::string key = CacheKey(request);
  std::shared_ptr<const RenderedText> image;
  if (const auto* kept = _cache.Find(key)) {
    image = *kept;
  } else {
    DropReplacedPrefix(key, request.text.size());
    image = Draw(Layout(request), OutputScale(request));
    _cache.Add(std::move(key), image, image->bytes());
  }
  float blockTop = TextLayout::BlockTop(request.alignment, image->block.height, request.height) * OutputScale(request);
  return {image, image->originX, static_cast<int>(std::lround(blockTop)) + image->originY};
}

// Typed text asks for each longer prefix once: the prefix it replaces will not be
// asked for again, and a long question would push every other text out of the cache.
void TextRasterizer::DropReplacedPrefix(const std::string& key, size_t textSize) {
  const std::string& last = _lastMissKey;
  size_t lastTextSize = _lastMissTextSize;
  bool replaces = !last.empty() && lastTextSize < textSize &&
                  last.compare(lastTextSize, std::string::npos, key, textSize, std::string::npos) == 0 &&
                  key.compare(0, lastTextSize, last, 0, lastTextSize) == 0;
  if (replaces) _cache.Remove(last);
  _lastMissKey = key;
  _lastMissTextSize = textSize;
}

void TextRasterizer::Clear() {
  _runs->Clear();
  _lines->Clear();
  _lastMissKey.clear();
  _cache.Clear();
}

}  // namespace eng
