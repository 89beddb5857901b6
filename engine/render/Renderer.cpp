#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/Damage.h"
#include "engine/render/DrawContext.h"
#include "engine/render/FillStrips.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Resources.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

namespace eng {

namespace {

#ifndef __EMSCRIPTEN__
// The GL_RENDERER name of an OpenGL renderer; empty for other renderers.
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0) return "";
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}
#endif

}  // namespace

bool IsCpuGl(std::string_view glRenderer) {
  for (std::string_view cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "SwiftShader"})
    if (glRenderer.find(cpu) != std::string_view::npos) return true;
  return false;
}

Renderer::Renderer() : _fonts(std::make_unique<FontLibrary>()), _text(std::make_unique<TextRasterizer>(*_fonts)) {}

std::unique_ptr<Renderer> Renderer::OpenWindow(int width, int height, const char* title,
                                               std::optional<std::pair<int, int>> position, bool knownCpuGl) {
  std::unique_ptr<Renderer> r(new Renderer());
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      LogError(std::string("Renderer: cannot start SDL video: ") + SDL_GetError());
      return nullptr;
    }
    r->_ownsVideo = true;
  }
  auto [x, y] = position.value_or(std::pair{int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED)});
  r->_window = SDL_CreateWindow(title, x, y, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!r->_window) {
    LogError(std::string("Renderer: cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(r->_window, 150, 266);  // still a readable portrait
  // A software renderer shows its frames through the window's surface; left to
  // itself SDL may route that surface through an OpenGL texture uploaded every
  // frame (X11), which costs more than drawing. The player's own setting wins.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // When the only OpenGL there is draws on the CPU, SDL's own software renderer
  // costs less time and memory, and keeps its frame between presents, so a frame
  // can redraw only what changed. The player's SDL_RENDER_DRIVER wins.
  bool chooses = SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr;
  bool software = chooses && knownCpuGl;
  if (software) Log("Renderer: OpenGL would draw on the CPU here: drawing with the software renderer");
  else r->_sdl = SDL_CreateRenderer(r->_window, -1, SDL_RENDERER_ACCELERATED);
#ifndef __EMSCRIPTEN__
  if (std::string gl = r->_sdl && chooses ? GlRendererName(r->_sdl) : ""; IsCpuGl(gl)) {
    Log("Renderer: OpenGL draws on the CPU here (" + gl + "): drawing with the software renderer");
    SDL_DestroyRenderer(r->_sdl);
    r->_sdl = nullptr;
    r->_replacedCpuGl = gl;
    software = true;
  }
#endif
  if (!r->_sdl && !software) Log(std::string("Renderer: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
  if (!r->_sdl) r->_sdl = SDL_CreateRenderer(r->_window, -1, SDL_RENDERER_SOFTWARE);
  if (!r->_sdl) {
    LogError(std::string("Renderer: cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(r->_sdl, SDL_BLENDMODE_BLEND);
  if (r->KeepsPixels())
    if (SDL_Surface* shown = SDL_GetWindowSurface(r->_window)) r->DrawsInSoftware(shown->format->format);
  return r;
}

std::unique_ptr<Renderer> Renderer::OpenHeadless(int width, int height) {
  std::unique_ptr<Renderer> r(new Renderer());
  // The layout of an X11 window's surface (XRGB8888), so the headless twin draws
  // as a software-drawn window does: SDL has quick blits for it where RGBA32
  // falls to its slow generic ones (a tinted or faded copy: 17 ms against 6).
  r->_surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGB888);
  if (!r->_surface) {
    LogError(std::string("Renderer: cannot create the headless surface: ") + SDL_GetError());
    return nullptr;
  }
  r->_sdl = SDL_CreateSoftwareRenderer(r->_surface);
  if (!r->_sdl) {
    LogError(std::string("Renderer: cannot create the software renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(r->_sdl, SDL_BLENDMODE_BLEND);
  r->DrawsInSoftware(r->_surface->format->format);
  return r;
}

void Renderer::DrawsInSoftware(uint32_t targetFormat) {
  _softwareTarget = targetFormat;
  _fillStrips = FillStrips::For(_sdl, targetFormat);
}

void Renderer::SetResources(Resources* resources) {
  _resources = resources;
  if (resources) resources->SetOpaqueRasterFormat(_softwareTarget);
}

Renderer::~Renderer() {
  for (auto& [key, entry] : _textTextures) SDL_DestroyTexture(entry.texture);
  _textTextures.clear();
  _fillStrips.reset();
  _text.reset();
  _fonts.reset();
  if (_sdl) SDL_DestroyRenderer(_sdl);
  if (_surface) SDL_FreeSurface(_surface);
  if (_window) SDL_DestroyWindow(_window);
  if (_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Renderer::OutputSize() const {
  if (_surface) return {float(_surface->w), float(_surface->h)};
  int w = 0, h = 0;
  if (_sdl) SDL_GetRendererOutputSize(_sdl, &w, &h);
  return {float(w), float(h)};
}

Vec2 Renderer::PixelsPerPoint() const {
  if (!_window) return {1, 1};
  int w = 0, h = 0;
  SDL_GetWindowSize(_window, &w, &h);
  Vec2 out = OutputSize();
  if (w <= 0 || h <= 0) return {1, 1};
  return {out.x / float(w), out.y / float(h)};
}

void Renderer::SetFullscreen(bool on) {
  if (!_window || on == fullscreen()) return;
  if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    LogWarning(std::string("Renderer: cannot ") + (on ? "enter" : "leave") + " full screen: " + SDL_GetError());
    return;
  }
  Log(on ? "Renderer: full screen" : "Renderer: back to the window");
  ForceRedraw();
}

bool Renderer::fullscreen() const { return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0; }

Canvas* Renderer::SyncCanvas(Scene& scene) {
  Canvas* canvas = scene.FindObjectOfType<Canvas>();
  if (canvas) canvas->SetScreenSize(OutputSize());
  return canvas;
}

bool Renderer::Render(Scene& scene, bool exactPictures, Redraw redraw) {
  _scene = &scene;
  Vec2 out = OutputSize();
  uint64_t frame = ++_frameCount;
  size_t destroyedBefore = _resources ? _resources->drawnTexturesDestroyed() : 0;
  std::vector<DrawOp> ops;
  ops.reserve(_shown.size() + 16);
  Walk(scene, exactPictures, frame, false, ops);
  // A picture made during the walk may have pushed out a texture listed before it
  // (not one the frame does not draw: a picture's older size, most often).
  bool lost = _resources && _resources->drawnTexturesDestroyed() != destroyedBefore;
  bool drew = true;
  const long long targetArea = (long long)(out.x) * (long long)(out.y);
  if (lost) {
    // Listed again and drawn as listed, while every texture it names still lives.
    ops.clear();
    SDL_RenderSetClipRect(_sdl, nullptr);
    SDL_SetRenderDrawColor(_sdl, 0, 0, 0, 255);
    SDL_RenderClear(_sdl);
    Walk(scene, exactPictures, frame, true, ops);
    _lastDrawnArea = targetArea;
  } else {
    std::vector<PixelRect> areas;
    bool partial = redraw == Redraw::Changes && _partialAllowed && _shownValid && KeepsPixels() &&
                   _shownViewport == _viewportPx && _shownOutput == out && Damage(_shown, ops, areas);
    long long damaged = 0;
    for (const PixelRect& area : areas) damaged += area.area();
    // Past half the canvas one full draw costs about what the pieces would.
    if (partial && damaged * 2 > (long long)(_viewportPx.w * _viewportPx.h)) partial = false;
    if (!partial) {
      PaintAll(ops);
      _lastDrawnArea = targetArea;
    } else {
      for (const PixelRect& area : areas) PaintArea(ops, area);
      drew = !areas.empty();
      _lastDrawnArea = damaged;
    }
  }
  SDL_RenderSetClipRect(_sdl, nullptr);
  if (_record) *_record = ops;
  _shown = std::move(ops);
  _shownValid = true;
  _shownViewport = _viewportPx;
  _shownOutput = out;
  DropUnusedTextTextures();
  if (drew) ++_drawCount;
  return drew;
}

void Renderer::Walk(Scene& scene, bool exactPictures, uint64_t frame, bool immediate, std::vector<DrawOp>& ops) {
  Vec2 out = OutputSize();
  Canvas* canvas = SyncCanvas(scene);
  float scale = canvas ? canvas->scale() : 1;
  Vec2 origin = out * 0.5f;
  _viewportPx = {0, 0, out.x, out.y};
  if (canvas) {
    Rect v = canvas->viewport();  // bottom-left origin
    _viewportPx = {std::round(v.x), std::round(out.y - v.y - v.h), std::round(v.w), std::round(v.h)};
    Vec2 c = v.Center();
    origin = {c.x, out.y - c.y};
  }
  for (auto& [key, entry] : _textTextures) entry.used = false;
  DrawOp clear;
  clear.kind = DrawOp::Clear;
  clear.clip[2] = int(out.x), clear.clip[3] = int(out.y);
  ops.push_back(clear);
  DrawContext ctx(*this, origin, scale, _viewportPx, frame, exactPictures);
  ctx.RecordInto(&ops);
  ctx.SetImmediate(immediate);
  for (auto& child : scene.root().children()) DrawObject(*child, ctx);
  _lastDrawCalls = ctx.drawCalls();
  _refinePending = ctx.refineRequested();
}

void Renderer::PaintAll(const std::vector<DrawOp>& ops) {
  PixelRect target{0, 0, ops.empty() ? 0 : ops[0].clip[2], ops.empty() ? 0 : ops[0].clip[3]};
  PixelRect viewport{int(_viewportPx.x), int(_viewportPx.y), int(_viewportPx.x + _viewportPx.w),
                     int(_viewportPx.y + _viewportPx.h)};
  size_t first = FirstVisibleOp(ops, viewport);
  if (first == 0 || !(viewport == target)) {
    SDL_RenderSetClipRect(_sdl, nullptr);
    SDL_SetRenderDrawColor(_sdl, 0, 0, 0, 255);
    SDL_RenderClear(_sdl);
  }
  for (size_t i = std::max<size_t>(first, 1); i < ops.size(); ++i) PaintUncovered(ops, i, target);
}

void Renderer::PaintArea(const std::vector<DrawOp>& ops, const PixelRect& area) {
  size_t first = FirstVisibleOp(ops, area);
  for (size_t i = first; i < ops.size(); ++i)
    if (Overlap(OpArea(ops[i]), area)) PaintUncovered(ops, i, area);
}

// Only where no later opaque call paints over it: the rest would be painted over.
// A call drawn whole (scaled, turned) keeps its clip: cut by another edge, SDL
// would resample it differently.
void Renderer::PaintUncovered(const std::vector<DrawOp>& ops, size_t i, const PixelRect& area) {
  PixelRect visible = UncoveredPart(ops, i, area);
  if (visible.empty()) return;
  PixelRect c = Intersect(FromXywh(ops[i].clip), ops[i].whole ? area : visible);
  const int clip[4] = {c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
  Paint(ops[i], clip);
}

void Renderer::Paint(const DrawOp& op, const int clip[4]) {
  if (op.kind == DrawOp::Fill && op.blend && _fillStrips && _fillStrips->Fill(op, clip)) return;
  bool tinted = op.rgba[0] != 255 || op.rgba[1] != 255 || op.rgba[2] != 255;
  if (_softwareTarget && op.kind == DrawOp::Copy && !op.blend && tinted) return PaintTintedCopy(op, clip);
  RunDrawOp(_sdl, op, clip);
}

// SDL's software renderer tints a copy through its slowest blits (a darkened
// picture zooming over the screen: 5-10 ms a frame). An opaque copy untinted, then
// a multiplying fill over it, gives the same pixels (both take x * tint / 255,
// rounded down) in about a third of the time.
void Renderer::PaintTintedCopy(const DrawOp& op, const int clip[4]) {
  DrawOp plain = op;
  plain.rgba[0] = plain.rgba[1] = plain.rgba[2] = 255;
  RunDrawOp(_sdl, plain, clip);  // leaves the clip set
  SDL_FRect dst{op.dst[0], op.dst[1], op.dst[2], op.dst[3]};
  SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_MOD);
  SDL_SetRenderDrawColor(_sdl, op.rgba[0], op.rgba[1], op.rgba[2], 255);
  SDL_RenderFillRectF(_sdl, &dst);
}

bool Renderer::KeepsPixels() const {
  if (_surface) return true;
  SDL_RendererInfo info;
  return _sdl && SDL_GetRendererInfo(_sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void Renderer::DrawObject(GameObject& obj, DrawContext& ctx) {
  if (!obj.activeSelf() || obj.IsDestroyed()) return;
  float alpha = ctx.alpha();
  if (auto* group = obj.GetComponent<CanvasGroup>(); group && group->enabled()) ctx.MultiplyAlpha(group->alpha());
  if (ctx.alpha() <= 0) {
    ctx.SetAlpha(alpha);
    return;
  }
  Mask* mask = obj.GetComponent<Mask>();
  if (mask && !mask->enabled()) mask = nullptr;
  if (!mask || mask->showMaskGraphic())
    obj.ForEachComponentThatIs<Graphic>([&](Graphic& g) {
      if (g.enabled()) g.Draw(ctx);
    });
  bool clipped = mask != nullptr;
  if (!mask || ctx.PushClip(obj.rect().CanvasBounds())) {
    for (auto& child : obj.children()) DrawObject(*child, ctx);
    if (clipped) ctx.PopClip();
  }
  ctx.SetAlpha(alpha);
}

// The pictures the next walk will ask for are made on the resources' workers, side
// by side, while the walk goes up to them.
void Renderer::PreparePictures(Scene& scene, bool exactPictures) {
  Canvas* canvas = _resources ? SyncCanvas(scene) : nullptr;
  if (!canvas || canvas->scale() <= 0) return;
  Rect v = canvas->viewport();
  float s = canvas->scale();
  PrepareShownPictures(scene.root(), *_resources, s, {-v.w / s / 2, -v.h / s / 2, v.w / s, v.h / s}, _frameCount + 1,
                       exactPictures);
}

void Renderer::Draw(Scene& scene) {
  PreparePictures(scene, false);
  Render(scene);
  if (_resources) _resources->DropUnclaimedPrepared();
  SDL_RenderPresent(_sdl);
  _forceRedraw = false;
}

bool Renderer::DrawIfNeeded(Scene& scene) {
  if (!_autoDraw) return false;
  bool changed = scene.TakeVisualChange();
  if (!changed && !_forceRedraw && !_refinePending) return false;
  return DrawChanges(scene);
}

bool Renderer::DrawChanges(Scene& scene) {
  PreparePictures(scene, false);
  if (HoldForFirstRasters()) return false;
  bool drew = Render(scene, false, _forceRedraw ? Redraw::All : Redraw::Changes);
  if (_resources) _resources->DropUnclaimedPrepared();
  if (drew) SDL_RenderPresent(_sdl);
  _forceRedraw = false;
  return drew;
}

bool Renderer::HoldForFirstRasters() {
  if (_resources && _heldFrames < kMostHeldFrames && _resources->MakingFirstRasters()) {
    ++_heldFrames;
    _refinePending = true;  // drawn at the next turn, changed or not
    return true;
  }
  _heldFrames = 0;
  return false;
}

std::vector<uint32_t> Renderer::ReadTarget() const {
  Vec2 out = OutputSize();
  int w = int(out.x), h = int(out.y);
  std::vector<uint32_t> pixels(size_t(std::max(w, 0)) * size_t(std::max(h, 0)));
  if (!pixels.empty() && SDL_RenderReadPixels(_sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
    LogError(std::string("Renderer: cannot read the target back: ") + SDL_GetError());
    pixels.clear();
  }
  return pixels;
}

bool Renderer::SaveScreenshot(Scene& scene, const std::string& path, bool background) {
  scene.TakeVisualChange();
  PreparePictures(scene, true);
  Render(scene, true);
  if (_resources) _resources->DropUnclaimedPrepared();
  SDL_Rect area{0, 0, 0, 0};
  if (_surface) {
    area = {0, 0, _surface->w, _surface->h};
  } else {
    area = {int(_viewportPx.x), int(_viewportPx.y), int(_viewportPx.w), int(_viewportPx.h)};
  }
  bool ok = false;
  int w = std::max(area.w, 1), h = std::max(area.h, 1);
  std::vector<uint8_t> rgba(size_t(w) * 4 * size_t(h));
  if (SDL_RenderReadPixels(_sdl, &area, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0)
    LogError(std::string("Renderer: cannot read the picture back: ") + SDL_GetError());
  else
    ok = WriteScreenshot(std::move(rgba), w, h, path, background);
  SDL_RenderPresent(_sdl);
  _forceRedraw = false;
  return ok;
}

bool Renderer::SaveScreenshot(const std::string& path, bool background) {
  if (!_scene) {
    LogError("Renderer: no scene to take a screenshot of (" + path + ")");
    return false;
  }
  return SaveScreenshot(*_scene, path, background);
}

// Writes `rgba` (`h` rows of `w` RGBA pixels) as `path`.
bool Renderer::WriteScreenshot(std::vector<uint8_t> rgba, int w, int h, const std::string& path, bool background) {
#ifdef JIKENBO_PNG_WRITER
  if (background) {
    if (!_shotWriter) _shotWriter = std::make_shared<BackgroundPngWriter>();
    return _shotWriter->Write(path, std::move(rgba), w, h);
  }
  return WritePng(path, rgba.data(), w, h, w * 4);
#else
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  bool ok = shot && IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) LogError("Renderer: cannot write " + path + ": " + IMG_GetError());
  SDL_FreeSurface(shot);
  return ok;
#endif
}

bool Renderer::FinishScreenshots() {
#ifdef JIKENBO_PNG_WRITER
  if (_shotWriter) return _shotWriter->Finish();
#endif
  return true;
}

std::optional<Color> Renderer::ReadPixel(Scene& scene, int x, int y) {
  Render(scene, true);
  Uint8 px[4] = {0, 0, 0, 0};
  SDL_Rect one{x, y, 1, 1};
  std::optional<Color> out;
  if (SDL_RenderReadPixels(_sdl, &one, SDL_PIXELFORMAT_RGBA32, px, 4) == 0)
    out = Color(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f);
  SDL_RenderPresent(_sdl);
  return out;
}

SDL_Texture* Renderer::TextTexture(const std::shared_ptr<const RenderedLine>& line) {
  auto it = _textTextures.find(line.get());
  if (it == _textTextures.end()) {
    SDL_Texture* tex = SDL_CreateTextureFromSurface(_sdl, line->surface);
    if (!tex) {
      LogWarning(std::string("Renderer: cannot make a text texture: ") + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    it = _textTextures.emplace(line.get(), TextTextureEntry{line, tex, false}).first;
  }
  it->second.used = true;
  return it->second.texture;
}

uint64_t Renderer::TextureId(SDL_Texture* texture) {
  // A texture is made with no user data: one made where a freed one lay gets a new number.
  if (!texture) return 0;
  if (void* id = SDL_GetTextureUserData(texture)) return uint64_t(uintptr_t(id));
  SDL_SetTextureUserData(texture, reinterpret_cast<void*>(uintptr_t(++_lastTextureId)));
  return _lastTextureId;
}

void Renderer::DropUnusedTextTextures() {
  // A full draw shows every visible text, so what it did not use is off screen.
  for (auto it = _textTextures.begin(); it != _textTextures.end();) {
    if (it->second.used) {
      ++it;
      continue;
    }
    SDL_DestroyTexture(it->second.texture);
    it = _textTextures.erase(it);
  }
}

}  // namespace eng
