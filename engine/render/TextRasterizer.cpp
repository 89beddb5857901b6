#include "engine/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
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

uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

// One run drawn by SDL_ttf, converted to RGBA32, waiting to be composited.
struct Piece {
  SDL_Surface* pixels = nullptr;
  int x = 0, y = 0;
  uint8_t alpha = 255;
};

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \t") == std::string::npos;
}

Piece DrawRun(FontLibrary& fonts, const PositionedRun& run) {
  Piece piece;
  FontHandle font = fonts.Open(run.size);
  if (!font.IsValid() || IsBlank(run.text)) return piece;
  SDL_Color fg{ToByte(run.color.r), ToByte(run.color.g), ToByte(run.color.b), 255};
  SDL_Surface* drawn = TTF_RenderUTF8_Blended(font.font, run.text.c_str(), fg);
  if (!drawn) {
    LogWarning("TextRasterizer: cannot draw '" + run.text + "': " + TTF_GetError());
    return piece;
  }
  piece.pixels = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  piece.x = static_cast<int>(std::lround(run.x));
  piece.y = static_cast<int>(std::lround(run.top));
  piece.alpha = ToByte(run.color.a);
  return piece;
}

// Straight-alpha "source over destination" for one pixel.
void BlendPixel(uint8_t* dst, const uint8_t* src, uint8_t alpha) {
  unsigned sa = src[3] * alpha / 255;
  if (sa == 0) return;
  unsigned da = dst[3];
  unsigned keep = da * (255 - sa) / 255;  // destination weight left after the source
  unsigned outA = sa + keep;
  for (int c = 0; c < 3; ++c) dst[c] = static_cast<uint8_t>((src[c] * sa + dst[c] * keep + outA / 2) / outA);
  dst[3] = static_cast<uint8_t>(outA);
}

void Composite(SDL_Surface* target, const Piece& piece, int originX, int originY) {
  SDL_Surface* src = piece.pixels;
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

RenderedText::~RenderedText() {
  if (surface) SDL_FreeSurface(surface);
}

TextRasterizer::TextRasterizer(FontLibrary& fonts, size_t capacity, size_t byteBudget)
    : _fonts(fonts), _capacity(std::max<size_t>(capacity, 1)), _byteBudget(byteBudget),
      _fontGeneration(fonts.Generation()) {}

TextBlock TextRasterizer::Layout(const TextRequest& request) {
  float scale = request.scale > 0 ? request.scale : 1;
  std::vector<TextRun> runs;
  if (request.richText) {
    runs = RichText::Parse(request.text, request.size, request.color);
  } else if (!request.text.empty()) {
    runs.push_back({request.text, request.size, request.color});
  }
  for (TextRun& run : runs) run.size = std::max(1, static_cast<int>(std::lround(run.size * scale)));
  LayoutSettings settings{request.width * scale, request.height * scale, request.alignment,
                          request.lineSpacing, request.wrap};
  return TextLayout::Layout(runs, settings, _fonts.Measurer());
}

std::shared_ptr<const RenderedText> TextRasterizer::Draw(const TextBlock& block) {
  ++_draws;
  auto image = std::make_shared<RenderedText>();
  image->block = block;
  std::vector<Piece> pieces;
  for (const TextLine& line : block.lines)
    for (const PositionedRun& run : line.runs)
      if (Piece piece = DrawRun(_fonts, run); piece.pixels) pieces.push_back(piece);
  if (pieces.empty()) return image;

  int left = pieces[0].x, top = pieces[0].y, right = left, bottom = top;
  for (const Piece& p : pieces) {
    left = std::min(left, p.x), top = std::min(top, p.y);
    right = std::max(right, p.x + p.pixels->w), bottom = std::max(bottom, p.y + p.pixels->h);
  }
  int w = right - left, h = bottom - top;
  if (w > kMaxSide || h > kMaxSide) {
    LogWarning("TextRasterizer: text block of " + std::to_string(w) + "x" + std::to_string(h) +
               " px is cut to " + std::to_string(kMaxSide) + " px per side");
    w = std::min(w, kMaxSide), h = std::min(h, kMaxSide);
  }
  image->surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_RGBA32);
  if (image->surface) {
    SDL_FillRect(image->surface, nullptr, 0);
    image->originX = left, image->originY = top;
    for (const Piece& p : pieces) Composite(image->surface, p, left, top);
  } else {
    LogError(std::string("TextRasterizer: cannot create a text surface: ") + SDL_GetError());
  }
  for (Piece& p : pieces) SDL_FreeSurface(p.pixels);
  return image;
}

PlacedText TextRasterizer::Render(const TextRequest& request) {
  if (_fonts.Generation() != _fontGeneration) {
    Clear();
    _fontGeneration = _fonts.Generation();
  }
  std::string key = CacheKey(request);
  std::shared_ptr<const RenderedText> image;
  if (auto it = _index.find(key); it != _index.end()) {
    _entries.splice(_entries.begin(), _entries, it->second);
    image = it->second->image;
  } else {
    image = Draw(Layout(request));
    size_t bytes = image->surface ? size_t(image->surface->pitch) * image->surface->h : 0;
    _entries.push_front({std::move(key), image, bytes});
    _index[_entries.front().key] = _entries.begin();
    _bytes += bytes;
    Evict();
  }
  float scale = request.scale > 0 ? request.scale : 1;
  float blockTop = TextLayout::BlockTop(request.alignment, image->block.height, request.height * scale);
  return {image, image->originX, static_cast<int>(std::lround(blockTop)) + image->originY};
}

void TextRasterizer::Evict() {
  // The newest entry always stays, even when it alone is over the budget.
  while (_entries.size() > 1 && (_entries.size() > _capacity || _bytes > _byteBudget)) {
    _bytes -= _entries.back().bytes;
    _index.erase(_entries.back().key);
    _entries.pop_back();
  }
}

void TextRasterizer::Clear() {
  _entries.clear();
  _index.clear();
  _bytes = 0;
}

}  // namespace eng
