#include "engine/render/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/Files.h"
#include "engine/platform/WarmBlocks.h"
#include "engine/render/SvgRaster.h"

namespace eng {

namespace {

// Width and height from a PNG's IHDR chunk, without decoding the picture.
std::optional<Vec2> PngSize(const std::string& file) {
  auto header = ReadAssetFilePrefix(file, 24);
  if (!header || header->size() < 24) return std::nullopt;
  const auto* h = reinterpret_cast<const unsigned char*>(header->data());
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(kSignature, kSignature + 8, h) || std::string_view(header->data() + 12, 4) != "IHDR")
    return std::nullopt;
  auto be32 = [&](int at) { return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) | h[at + 3]; };
  return Vec2(float(be32(16)), float(be32(20)));
}

// The value of attribute `name` inside the opening <svg ...> tag.
std::optional<std::string> SvgAttribute(std::string_view tag, std::string_view name) {
  size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    bool startsWord = at == 0 || std::isspace(static_cast<unsigned char>(tag[at - 1]));
    size_t p = at + name.size();
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (startsWord && p < tag.size() && tag[p] == '=') {
      ++p;
      while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
      if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
        size_t end = tag.find(tag[p], p + 1);
        if (end != std::string_view::npos) return std::string(tag.substr(p + 1, end - p - 1));
      }
    }
    at += name.size();
  }
  return std::nullopt;
}

// "750", "750px", "750.5" -> 750.5; percentages and other units are not sizes.
std::optional<float> SvgLength(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  char* end = nullptr;
  float v = std::strtof(text->c_str(), &end);
  std::string_view unit(end);
  if (end == text->c_str() || !(unit.empty() || unit == "px") || !(v > 0)) return std::nullopt;
  return v;
}

std::optional<Vec2> SvgSize(const std::string& svg) {
  size_t open = svg.find("<svg");
  if (open == std::string::npos) return std::nullopt;
  size_t close = svg.find('>', open);
  std::string_view tag = std::string_view(svg).substr(open + 4, close == std::string::npos ? std::string::npos : close - open - 4);
  auto w = SvgLength(SvgAttribute(tag, "width")), h = SvgLength(SvgAttribute(tag, "height"));
  if (w && h) return Vec2(*w, *h);
  if (auto box = SvgAttribute(tag, "viewBox")) {
    std::string spaced = *box;
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    std::istringstream in(spaced);
    float x, y, bw, bh;
    if (in >> x >> y >> bw >> bh && bw > 0 && bh > 0) return Vec2(bw, bh);
  }
  return std::nullopt;
}

// An empty root is the working folder, not the file system's root.
std::string Join(const std::string& root, std::string_view relative) {
  return root.empty() ? std::string(relative) : root + "/" + std::string(relative);
}

size_t TextureBytes(int w, int h) { return size_t(w) * size_t(h) * 4; }

// No pixel lets anything behind it show through (unknown layouts count as not opaque).
bool SurfaceIsOpaque(SDL_Surface* s) {
  if (SDL_HasColorKey(s)) return false;
  if (!s->format->Amask) return s->format->palette == nullptr;
  if (s->format->BytesPerPixel != 4) return false;
  const Uint32 mask = s->format->Amask;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & mask) != mask) {
        opaque = false;
        break;
      }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return opaque;
}

// `s` itself, or (freed) its copy in `format` when it is opaque; a layout without
// alpha tells later readers it is opaque without a look at its pixels.
SDL_Surface* InOpaqueLayout(SDL_Surface* s, uint32_t format) {
  if (!s || format == 0 || s->format->format == format || !SurfaceIsOpaque(s)) return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, format, 0);
  if (!converted) return s;
  SDL_FreeSurface(s);
  return converted;
}

// The same for a raster SDL_image made from an SVG on a worker (32 bits, alpha in
// each pixel's top byte), reading no SDL_PixelFormat: SDL shares its format records
// between threads under a spinlock the thread checker cannot see.
SDL_Surface* SvgRasterInOpaqueLayout(SDL_Surface* s, uint32_t format) {
  if (!s || format == 0 || SDL_MUSTLOCK(s)) return s;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & 0xFF000000u) != 0xFF000000u) return s;
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, format, 0);
  if (!converted) return s;
  SDL_FreeSurface(s);
  return converted;
}

// A hair over a whole pixel is float noise, not a reason for a bigger raster.
int PixelSide(float px) { return std::clamp(int(std::ceil(std::fabs(px) - 0.01f)), 1, Resources::kMaxRasterSide); }

// The root tag `tag` (the text after "<svg") without the attribute `name`.
std::string WithoutSvgAttribute(std::string tag, std::string_view name) {
  for (size_t at = 0; (at = tag.find(name, at)) != std::string::npos;) {
    size_t p = at + name.size();
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
    if (!startsWord || p >= tag.size() || tag[p] != '=') {
      at = p;
      continue;
    }
    ++p;
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    size_t end = p < tag.size() && (tag[p] == '"' || tag[p] == '\'') ? tag.find(tag[p], p + 1) : std::string::npos;
    if (end == std::string::npos) break;
    tag.erase(at, end + 1 - at);
  }
  return tag;
}

// The SVG drawn at exactly `w` x `h` whatever its own aspect: its size set to that
// and its aspect let go, so a stretched picture is rasterised stretched instead of
// rasterised at its own aspect and resampled by the renderer every frame.
std::string StretchedSvg(const std::string& svg, Vec2 native, int w, int h) {
  size_t open = svg.find("<svg");
  size_t close = open == std::string::npos ? open : svg.find('>', open);
  if (close == std::string::npos) return svg;
  bool selfClosing = svg[close - 1] == '/';
  std::string tag = svg.substr(open + 4, close - open - 4 - (selfClosing ? 1 : 0));
  bool hasViewBox = SvgAttribute(tag, "viewBox").has_value();
  for (std::string_view name : {"width", "height", "preserveAspectRatio"}) tag = WithoutSvgAttribute(tag, name);
  std::ostringstream root;
  root << "<svg" << tag << " width=\"" << w << "\" height=\"" << h << "\" preserveAspectRatio=\"none\"";
  if (!hasViewBox) root << " viewBox=\"0 0 " << native.x << ' ' << native.y << '"';
  root << (selfClosing ? "/>" : ">");
  return svg.substr(0, open) + root.str() + svg.substr(close + 1);
}

// The raster that covers `w` x `h` keeping the picture's own aspect.
std::pair<int, int> UniformCover(Vec2 native, int w, int h) {
  float s = std::max(float(w) / native.x, float(h) / native.y);
  return {std::clamp(int(std::ceil(native.x * s - 0.01f)), 1, Resources::kMaxRasterSide),
          std::clamp(int(std::ceil(native.y * s - 0.01f)), 1, Resources::kMaxRasterSide)};
}

SDL_Surface* RasteriseSvgText(const std::string& svg, int w, int h, int strips) {
  auto native = SvgSize(svg);
  if (native && native->x > 0 && native->y > 0 && UniformCover(*native, w, h) != std::pair{w, h})
    return RasteriseSvg(StretchedSvg(svg, *native, w, h), w, h, strips);
  return RasteriseSvg(svg, w, h, strips);
}

std::string PreparedKey(const std::string& file, int w, int h) {
  return file + "|" + std::to_string(w) + "x" + std::to_string(h);
}

// A kept raster's file: this header, then the pixel rows without padding.
struct KeptRasterHeader {
  char magic[8] = {'j', 'k', 'r', 'a', 's', 't', 'e', 'r'};
  uint32_t w = 0, h = 0, format = 0, reserved = 0;
  uint64_t textHash = 0;  // of the picture's SVG text
};

// FNV-1a: the same picture text gives the same name in every build.
uint64_t TextHash(std::string_view text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Whether a kept raster is of this picture text at this size.
bool KeptFor(const KeptRasterHeader& kept, std::string_view svgText, int w, int h) {
  return kept.w == uint32_t(w) && kept.h == uint32_t(h) && kept.textHash == TextHash(svgText);
}

// Adds the time from its making to its end to a total in seconds.
class SpentTime {
 public:
  explicit SpentTime(double& total) : _total(total), _start(SDL_GetPerformanceCounter()) {}
  ~SpentTime() { _total += double(SDL_GetPerformanceCounter() - _start) / double(SDL_GetPerformanceFrequency()); }
  SpentTime(const SpentTime&) = delete;
  SpentTime& operator=(const SpentTime&) = delete;

 private:
  double& _total;
  Uint64 _start;
};

}  // namespace

namespace {
// The software renderer keeps a texture's pixels in a block of SDL's own memory.
bool TexturesInSdlMemory(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}
}  // namespace

Resources::Resources(std::string assetsDir, SDL_Renderer* renderer)
    : _root(std::move(assetsDir)), _renderer(renderer), _texturesInSdlMemory(TexturesInSdlMemory(renderer)) {
  while (_root.size() > 1 && _root.back() == '/') _root.pop_back();
}

Resources::~Resources() {
  StopPreparing();
  ReleaseTextures();
  for (SDL_PixelFormat* held : _heldFormats) SDL_FreeFormat(held);
}

void Resources::SetRenderer(SDL_Renderer* renderer) {
  ReleaseTextures();
  _renderer = renderer;
  _texturesInSdlMemory = TexturesInSdlMemory(renderer);
}

bool Resources::IsSafeResourcePath(std::string_view path) {
  auto refuse = [&](const char* why) {
    LogWarning("Resources: refused path \"" + std::string(path) + "\": " + why);
    return false;
  };
  if (path.empty()) return refuse("empty");
  if (path.front() == '/') return refuse("absolute path");
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
    return refuse("drive letter");
  if (path.find('\\') != std::string_view::npos) return refuse("backslash");
  if (path.find('\0') != std::string_view::npos) return refuse("NUL character");
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty()) return refuse("empty part");
    if (part == "..") return refuse("\"..\" part");
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

Resources::Picture* Resources::Lookup(std::string_view path) {
  if (auto it = _pictures.find(path); it != _pictures.end()) return it->second.found ? &it->second : nullptr;
  Picture& pic = _pictures[std::string(path)];
  if (!IsSafeResourcePath(path)) return nullptr;
  std::string base = Join(_root, path);
  if (AssetFileExists(base + ".png")) {
    pic.found = true;
    pic.file = base + ".png";
    pic.native = PngSize(pic.file);
  } else if (auto svg = ReadAssetFile(base + ".svg")) {
    pic.found = true;
    pic.svg = true;
    pic.file = base + ".svg";
    pic.svgText = std::move(*svg);
    pic.native = SvgSize(pic.svgText);
  } else {
    LogWarning("picture not found: " + std::string(path));
    return nullptr;
  }
  return &pic;
}

std::optional<std::string> Resources::FindPicture(std::string_view path) {
  Picture* pic = Lookup(path);
  if (!pic) return std::nullopt;
  return pic->file;
}

std::optional<Vec2> Resources::NativeSize(std::string_view path) {
  Picture* pic = Lookup(path);
  if (!pic) return std::nullopt;
  if (!pic->native && !pic->svg) {
    // Not a PNG header we know: let SDL_image decode it once for the size.
    if (SDL_Surface* s = IMG_Load(pic->file.c_str())) {
      pic->native = Vec2(float(s->w), float(s->h));
      SDL_FreeSurface(s);
    }
  }
  if (!pic->native && pic->svg) pic->native = ParsedSvgSize(pic->svgText);
  return pic->native;
}

SDL_Texture* Resources::Texture(std::string_view path, Vec2 shownPixels, RasterFit fit, bool* approximate) {
  if (approximate) *approximate = false;
  Picture* pic = Lookup(path);
  if (!pic || !_renderer) return nullptr;
  if (!pic->svg) {
    if (pic->rasters.empty()) return LoadPng(*pic);
    return Use(pic->rasters[0]);
  }
  if (_keeping && !_firstKeptWritten && fit != RasterFit::Moving) _firstShown.try_emplace(std::string(path), shownPixels);
  auto [w, h] = RasterSize(*pic, PixelSide(shownPixels.x), PixelSide(shownPixels.y));
  if (Raster* r = FindRaster(*pic, w, h)) return Use(*r);
  if (fit == RasterFit::AtRest && BeingPrepared(*pic, w, h)) {
    Raster* near = FindCoveringRaster(*pic, w, h);
    if (!near) near = LargestRaster(*pic);
    if (near) {
      if (approximate) *approximate = true;
      return Use(*near);
    }
  }
  if (fit != RasterFit::Moving) return RasteriseSvg(*pic, w, h);
  if (approximate) *approximate = true;
  if (Raster* r = FindCoveringRaster(*pic, w, h)) return Use(*r);
  auto [mw, mh] = MovingRasterSize(*pic, w, h);
  if (Raster* r = FindRaster(*pic, mw, mh)) return Use(*r);
  // A worker is making the raster this moving picture grows into: one frame from
  // the largest it has, a little soft, instead of a frame that waits for it.
  if (Raster* r = LargestRaster(*pic); r && BeingPrepared(*pic, mw, mh)) return Use(*r);
  return RasteriseSvg(*pic, mw, mh);
}

Resources::Raster* Resources::LargestRaster(Picture& pic) {
  Raster* largest = nullptr;
  for (Raster& r : pic.rasters)
    if (!largest || size_t(r.w) * size_t(r.h) > size_t(largest->w) * size_t(largest->h)) largest = &r;
  return largest;
}

bool Resources::BeingPrepared(const Picture& pic, int w, int h) {
  auto it = _prepared.find(PreparedKey(pic.file, w, h));
  if (it == _prepared.end()) return false;
  std::lock_guard lock(_prepareMutex);
  return it->second->state != Preparation::Done;
}

std::pair<int, int> Resources::MissingRaster(Picture& pic, Vec2 shownPixels, RasterFit fit) {
  auto [w, h] = RasterSize(pic, PixelSide(shownPixels.x), PixelSide(shownPixels.y));
  if (FindRaster(pic, w, h)) return {0, 0};
  if (fit != RasterFit::Moving) return {w, h};
  if (FindCoveringRaster(pic, w, h)) return {0, 0};
  auto [mw, mh] = MovingRasterSize(pic, w, h);
  if (FindRaster(pic, mw, mh)) return {0, 0};
  return {mw, mh};
}

void Resources::Prepare(std::string_view path, Vec2 shownPixels, RasterFit fit, bool forLater) {
  if (_prepareThreads.empty()) return;
  Picture* pic = Lookup(path);
  if (!pic || !pic->svg || !_renderer) return;
  auto [w, h] = MissingRaster(*pic, shownPixels, fit);
  // The first frame reads its kept rasters from disk, quicker than any worker; the
  // ones not kept (the first start, a new size) the workers make side by side.
  if (w != 0 && !(_readingKept && KeptRasterFits(*pic, w, h))) Enqueue(*pic, w, h, forLater);
}

void Resources::PrepareGrowth(std::string_view path, Vec2 shownPixels, Vec2 soonPixels) {
  if (_prepareThreads.empty() || _readingKept) return;
  Picture* pic = Lookup(path);
  if (!pic || !pic->svg || !_renderer) return;
  auto [w, h] = RasterSize(*pic, PixelSide(shownPixels.x), PixelSide(shownPixels.y));
  const Raster* cover = FindCoveringRaster(*pic, w, h);
  if (!cover) return;  // the draw makes the one it needs now (Prepare may already)
  auto [soonW, soonH] = RasterSize(*pic, PixelSide(soonPixels.x), PixelSide(soonPixels.y));
  // The raster above the one it is drawn from, and those above it up to the one
  // that covers it soon.
  int coverW = cover->w, coverH = cover->h;
  for (int step = 0; step < kGrowthSteps && (step == 0 || soonW > coverW || soonH > coverH); ++step) {
    auto [nw, nh] = MovingRasterSize(*pic, coverW + 1, coverH + 1);
    // A step past the next is a guess (the growth may stop first): no block is
    // readied for its texture.
    if (!FindRaster(*pic, nw, nh)) Enqueue(*pic, nw, nh, false, step > 0);
    coverW = nw, coverH = nh;
  }
}

void Resources::Enqueue(Picture& pic, int w, int h, bool forLater, bool guessed) {
  std::string key = PreparedKey(pic.file, w, h);
  bool first = !forLater && pic.rasters.empty();
  if (auto it = _prepared.find(key); it != _prepared.end()) {
    it->second->drawsLeft = kPreparedDraws;  // asked for again: kept longer
    if (first) it->second->first = true;  // now for the next draw
    return;
  }
  auto job = std::make_shared<Preparation>();
  job->svg = pic.svgText;
  job->w = w;
  job->h = h;
  job->first = first;
  job->readiesTextureBlock = !forLater && !guessed && _texturesInSdlMemory;
  _prepared.emplace(std::move(key), job);
  {
    std::lock_guard lock(_prepareMutex);
    _prepareQueue.push_back(job);
  }
  _prepareWork.notify_one();
}

SDL_Surface* Resources::ClaimPrepared(const Picture& pic, int w, int h) {
  auto it = _prepared.find(PreparedKey(pic.file, w, h));
  if (it == _prepared.end()) return nullptr;
  std::shared_ptr<Preparation> job = std::move(it->second);
  _prepared.erase(it);
  std::unique_lock lock(_prepareMutex);
  if (job->state == Preparation::Queued) {
    // No worker has got to it: made here, as if never prepared.
    _prepareQueue.erase(std::find(_prepareQueue.begin(), _prepareQueue.end(), job));
    return nullptr;
  }
  _prepareDone.wait(lock, [&] { return job->state == Preparation::Done; });
  return std::exchange(job->surface, nullptr);
}

bool Resources::MakingFirstRasters() {
  // The first frame has nothing on screen to hold: its draw waits for the workers.
  if (_prepared.empty() || _readingKept) return false;
  std::lock_guard lock(_prepareMutex);
  long long pixels = 0;
  for (const auto& [key, job] : _prepared)
    if (job->first && job->state != Preparation::Done) pixels += (long long)(job->w) * job->h;
  return pixels >= kFirstRasterPixels;
}

void Resources::DropUnclaimedPrepared() {
  if (_prepared.empty()) return;
  std::lock_guard lock(_prepareMutex);
  for (auto it = _prepared.begin(); it != _prepared.end();) {
    if (--it->second->drawsLeft > 0) {
      ++it;
      continue;
    }
    Abandon(*it->second);
    it = _prepared.erase(it);
  }
}

// With the prepare lock held.
void Resources::Abandon(Preparation& job) {
  if (job.state == Preparation::Queued)
    _prepareQueue.erase(std::find_if(_prepareQueue.begin(), _prepareQueue.end(), [&](auto& j) { return j.get() == &job; }));
  else if (job.state == Preparation::Running)
    job.abandoned = true;
  else if (job.surface)
    SDL_FreeSurface(std::exchange(job.surface, nullptr));
}

void Resources::SetPrepareThreads(int count, int rasterStrips) {
  StopPreparing();
  _stopPreparing = false;
  _rasterStrips = std::max(rasterStrips, 1);
  // SDL keeps one record per pixel format, made by the first surface that needs it
  // and freed with the last. Made here, before any worker, the records of the
  // layouts rasters come in stay made by this thread: the workers and this thread
  // then share them through SDL's own lock only to read them.
  if (count > 0 && _heldFormats.empty())
    for (uint32_t format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
      if (SDL_PixelFormat* held = SDL_AllocFormat(format)) _heldFormats.push_back(held);
  for (int i = 0; i < count; ++i) _prepareThreads.emplace_back([this] { PrepareWorker(); });
}

void Resources::StopPreparing() {
  {
    std::lock_guard lock(_prepareMutex);
    _stopPreparing = true;
    for (auto& [key, job] : _prepared) Abandon(*job);
  }
  _prepared.clear();
  _prepareWork.notify_all();
  for (std::thread& t : _prepareThreads) t.join();
  _prepareThreads.clear();
}

void Resources::PrepareWorker() {
  std::unique_lock lock(_prepareMutex);
  while (true) {
    _prepareWork.wait(lock, [&] { return _stopPreparing || !_prepareQueue.empty(); });
    if (_stopPreparing) return;
    std::shared_ptr<Preparation> job = _prepareQueue.front();
    _prepareQueue.pop_front();
    job->state = Preparation::Running;
    lock.unlock();
    SDL_Surface* surface = SvgRasterInOpaqueLayout(RasteriseSvgText(job->svg, job->w, job->h, _rasterStrips), _opaqueFormat);
    // The texture's block, readied once the raster is there: before, it would be
    // memory held while the raster is made, and for rasters dropped unmade.
    if (surface && job->readiesTextureBlock) ReadyWarmBlock(TextureBytes(job->w, job->h));
    lock.lock();
    job->state = Preparation::Done;
    if (job->abandoned) {
      if (surface) SDL_FreeSurface(surface);
    } else {
      job->surface = surface;
    }
    _prepareDone.notify_all();
  }
}

size_t Resources::ScreensBudget(Vec2 outputPixels) {
  constexpr size_t kScreens = 6, kFloor = 24u << 20;
  size_t screen = TextureBytes(int(std::max(outputPixels.x, 0.0f)), int(std::max(outputPixels.y, 0.0f)));
  return std::max(kFloor, kScreens * screen);
}

bool Resources::IsOpaque(const SDL_Texture* texture) const { return texture && _opaque.count(texture) > 0; }

std::pair<int, int> Resources::RasterSize(const Picture& pic, int w, int h) const {
  // An SVG is rasterised at the shown size itself, stretched when its aspect is not
  // the picture's (a PNG is what it is). A size a pixel off the picture's own aspect
  // is rounding: the covering raster at the picture's aspect is drawn instead.
  if (!pic.native || pic.native->x <= 0 || pic.native->y <= 0) return {w, h};
  auto [cw, ch] = UniformCover(*pic.native, w, h);
  if (pic.svg && (cw - w > 1 || ch - h > 1)) return {w, h};
  return {cw, ch};
}

std::pair<int, int> Resources::MovingRasterSize(const Picture& pic, int w, int h) const {
  auto up = [](float scale) { return std::exp2(std::ceil(std::log2(scale) * kMovingStepsPerOctave - 1e-4f) / kMovingStepsPerOctave); };
  if (!pic.native || pic.native->x <= 0 || pic.native->y <= 0) {
    auto side = [&](int px) { return std::clamp(int(std::ceil(up(float(px)) - 0.01f)), 1, kMaxRasterSide); };
    return {side(w), side(h)};
  }
  float s = up(std::max(float(w) / pic.native->x, float(h) / pic.native->y));
  return {std::clamp(std::max(w, int(std::ceil(pic.native->x * s - 0.01f))), 1, kMaxRasterSide),
          std::clamp(std::max(h, int(std::ceil(pic.native->y * s - 0.01f))), 1, kMaxRasterSide)};
}

Resources::Raster* Resources::FindRaster(Picture& pic, int w, int h) {
  for (Raster& r : pic.rasters)
    if (r.w == w && r.h == h) return &r;
  return nullptr;
}

Resources::Raster* Resources::FindCoveringRaster(Picture& pic, int w, int h) {
  Raster* best = nullptr;
  for (Raster& r : pic.rasters)
    if (r.w >= w && r.h >= h && r.w <= w * kMovingMaxShrink && r.h <= h * kMovingMaxShrink &&
        (!best || r.w * r.h < best->w * best->h))
      best = &r;
  return best;
}

SDL_Texture* Resources::Use(Raster& r) {
  r.lastUse = ++_useClock;
  r.frame = _frame;
  return r.texture;
}

SDL_Texture* Resources::LoadPng(Picture& pic) {
  SpentTime spent(_rasterSeconds);
  SDL_Surface* surface = IMG_Load(pic.file.c_str());
  if (!surface) {
    LogWarning("Resources: cannot read " + pic.file + ": " + IMG_GetError());
    pic.found = false;
    return nullptr;
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(_renderer, surface);
  int w = surface->w, h = surface->h;
  bool opaque = SurfaceIsOpaque(surface);
  SDL_FreeSurface(surface);
  if (!tex) {
    LogWarning("Resources: cannot make a texture of " + pic.file + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  if (!pic.native) pic.native = Vec2(float(w), float(h));
  Track(pic, {w, h, 0, tex, 0, 0, opaque}, TextureBytes(w, h));
  return tex;
}

SDL_Texture* Resources::RasteriseSvg(Picture& pic, int rasterW, int rasterH) {
  SpentTime spent(_rasterSeconds);
  std::string kept = _keeping ? KeptRasterFile(pic) : std::string();
  // A raster Prepare gave a worker is one whose kept file did not fit (another
  // size, an older picture): not read whole again only to find that.
  bool keptMayFit = !kept.empty() && _readingKept && !_prepared.count(PreparedKey(pic.file, rasterW, rasterH));
  SDL_Surface* surface = keptMayFit ? ReadKeptRaster(kept, pic, rasterW, rasterH) : nullptr;
  if (surface) {
    kept.clear();  // already on disk
    ++_keptReads;
  } else {
    surface = ClaimPrepared(pic, rasterW, rasterH);
    if (!surface) surface = RasteriseSvgText(pic.svgText, rasterW, rasterH, _rasterStrips);
  }
  if (surface && !kept.empty()) RememberKept(std::move(kept), pic, surface);
  surface = InOpaqueLayout(surface, _opaqueFormat);
  if (!surface) {
    LogWarning("Resources: cannot rasterise " + pic.file + ": " + SDL_GetError());
    pic.found = false;
    return nullptr;
  }
  SDL_Texture* tex = nullptr;
  {
    TakeWarmBlocks warm;  // the block readied while a worker made the raster
    tex = SDL_CreateTextureFromSurface(_renderer, surface);
  }
  bool opaque = SurfaceIsOpaque(surface);
  SDL_FreeSurface(surface);  // a large one's pages go back on the warm blocks' thread
  if (!tex) {
    LogWarning("Resources: cannot make a texture of " + pic.file + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  if (int(pic.rasters.size()) >= kSizesPerPicture) {
    // The oldest size not drawn in this frame; the oldest of all when each one is.
    auto oldest = std::min_element(pic.rasters.begin(), pic.rasters.end(), [&](const Raster& a, const Raster& b) {
      bool aUsed = InUse(a, nullptr), bUsed = InUse(b, nullptr);
      return aUsed != bUsed ? !aUsed : a.lastUse < b.lastUse;
    });
    DestroyRaster(*oldest);
    pic.rasters.erase(oldest);
  }
  Track(pic, {rasterW, rasterH, 0, tex, 0, 0, opaque}, TextureBytes(rasterW, rasterH));
  return tex;
}

std::string Resources::KeptRasterFile(const Picture& pic) const {
  // One file per picture: a new size or a changed picture replaces it.
  char name[40];
  std::snprintf(name, sizeof name, "/%016llx.raster", static_cast<unsigned long long>(TextHash(pic.file)));
  return _keptFolder + name;
}

bool Resources::KeptRasterFits(const Picture& pic, int w, int h) const {
  auto start = ReadFile(KeptRasterFile(pic), sizeof(KeptRasterHeader));
  KeptRasterHeader got;
  if (!start || start->size() != sizeof got) return false;
  std::memcpy(&got, start->data(), sizeof got);
  return std::memcmp(got.magic, KeptRasterHeader().magic, sizeof got.magic) == 0 && KeptFor(got, pic.svgText, w, h);
}

SDL_Surface* Resources::ReadKeptRaster(const std::string& file, const Picture& pic, int w, int h) {
  auto bytes = ReadFile(file);
  if (!bytes) return nullptr;
  KeptRasterHeader want, got;
  if (bytes->size() >= sizeof got) std::memcpy(&got, bytes->data(), sizeof got);
  if (bytes->size() < sizeof got || std::memcmp(got.magic, want.magic, sizeof want.magic) != 0 ||
      bytes->size() != sizeof got + size_t(got.w) * 4 * size_t(got.h) || SDL_BYTESPERPIXEL(got.format) != 4) {
    LogWarning("Resources: ignored the kept raster " + file + ": damaged");
    return nullptr;
  }
  if (!KeptFor(got, pic.svgText, w, h)) return nullptr;  // kept for another size or an older picture
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, got.format);
  if (!s) return nullptr;
  size_t rowBytes = size_t(w) * 4;
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<char*>(s->pixels) + size_t(y) * size_t(s->pitch), bytes->data() + sizeof got + rowBytes * size_t(y),
                rowBytes);
  return s;
}

void Resources::RememberKept(std::string file, const Picture& pic, SDL_Surface* surface) {
  if (surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return;
  KeptRasterHeader header;
  header.w = uint32_t(surface->w);
  header.h = uint32_t(surface->h);
  header.format = surface->format->format;
  header.textHash = TextHash(pic.svgText);
  size_t rowBytes = size_t(surface->w) * 4;
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  bytes.reserve(sizeof header + rowBytes * size_t(surface->h));
  for (int y = 0; y < surface->h; ++y)
    bytes.append(static_cast<const char*>(surface->pixels) + size_t(y) * size_t(surface->pitch), rowBytes);
  // A picture kept again (its exact size after a stand-in) replaces what was waiting.
  auto same = std::find_if(_keptToWrite.begin(), _keptToWrite.end(), [&](auto& kept) { return kept.first == file; });
  if (same != _keptToWrite.end()) same->second = std::move(bytes);
  else _keptToWrite.emplace_back(std::move(file), std::move(bytes));
}

void Resources::WriteKeptRasters() {
  for (auto& [file, bytes] : _keptToWrite) WriteFileAtomic(file, bytes);
  _keptToWrite.clear();
  _firstKeptWritten = true;
}

void Resources::KeepFirstPicturesScaled(float scale) {
  if (_keptFolder.empty() || !(scale > 0)) return;
  SpentTime spent(_rasterSeconds);
  for (auto& [path, shown] : _firstShown) {
    Picture* pic = Lookup(path);
    if (!pic || !pic->svg) continue;
    std::string file = KeptRasterFile(*pic);
    if (std::any_of(_keptToWrite.begin(), _keptToWrite.end(), [&](auto& kept) { return kept.first == file; })) continue;
    auto [w, h] = RasterSize(*pic, PixelSide(shown.x * scale), PixelSide(shown.y * scale));
    if (SDL_Surface* surface = RasteriseSvgText(pic->svgText, w, h, _rasterStrips)) {
      RememberKept(std::move(file), *pic, surface);
      SDL_FreeSurface(surface);
    }
  }
}

void Resources::Track(Picture& pic, Raster raster, size_t bytes) {
  raster.lastUse = ++_useClock;
  raster.frame = _frame;
  raster.bytes = bytes;
  _bytes += bytes;
  if (raster.opaque) _opaque.insert(raster.texture);
  ++_loads;
  pic.rasters.push_back(raster);
  EvictOverBudget(raster.texture);
}

void Resources::EvictOverBudget(const SDL_Texture* keep) {
  while (_bytes > _byteBudget) {
    Picture* owner = nullptr;
    size_t index = 0;
    uint64_t oldest = UINT64_MAX;
    for (auto& [path, pic] : _pictures)
      for (size_t i = 0; i < pic.rasters.size(); ++i)
        if (!InUse(pic.rasters[i], keep) && pic.rasters[i].lastUse < oldest) {
          oldest = pic.rasters[i].lastUse;
          owner = &pic;
          index = i;
        }
    if (!owner) return;
    DestroyRaster(owner->rasters[index]);
    owner->rasters.erase(owner->rasters.begin() + long(index));
  }
}

void Resources::DestroyRaster(Raster& r) {
  if (!_frame || r.frame == _frame) ++_drawnDestroyed;
  _opaque.erase(r.texture);
  if (r.texture) SDL_DestroyTexture(r.texture);
  r.texture = nullptr;
  _bytes -= std::min(_bytes, r.bytes);
}

void Resources::ReleaseTextures() {
  for (auto& [path, pic] : _pictures) {
    for (Raster& r : pic.rasters) DestroyRaster(r);
    pic.rasters.clear();
  }
  _bytes = 0;
  _opaque.clear();
}

size_t Resources::textureCount() const {
  size_t n = 0;
  for (auto& [path, pic] : _pictures) n += pic.rasters.size();
  return n;
}

std::optional<std::string> Resources::ReadText(std::string_view relativeFile) const {
  if (!IsSafeResourcePath(relativeFile)) return std::nullopt;
  auto text = ReadAssetFile(Join(_root, relativeFile));
  if (!text) LogWarning("Resources: file not found: " + std::string(relativeFile));
  return text;
}

}  // namespace eng
