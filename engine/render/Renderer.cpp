#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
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

bool WriteScreenshot(SDL_Surface* rgba, const std::string& path) {
#ifdef JIKENBO_PNG_WRITER
  return WritePng(path, static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
#else
  if (IMG_SavePNG(rgba, path.c_str()) == 0) return true;
  LogError("Renderer: cannot write " + path + ": " + IMG_GetError());
  return false;
#endif
}

}  // namespace

Renderer::Renderer() : _fonts(std::make_unique<FontLibrary>()), _text(std::make_unique<TextRasterizer>(*_fonts)) {}

std::unique_ptr<Renderer> Renderer::OpenWindow(int width, int height, const char* title,
                                               std::optional<std::pair<int, int>> position) {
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
  r->_sdl = SDL_CreateRenderer(r->_window, -1, SDL_RENDERER_ACCELERATED);
  if (!r->_sdl) {
    Log(std::string("Renderer: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
    r->_sdl = SDL_CreateRenderer(r->_window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r->_sdl) {
    LogError(std::string("Renderer: cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(r->_sdl, SDL_BLENDMODE_BLEND);
  return r;
}

std::unique_ptr<Renderer> Renderer::OpenHeadless(int width, int height) {
  std::unique_ptr<Renderer> r(new Renderer());
  // RGBA32 as the pictures and texts are: SDL blends ARGB8888 a shade differently
  // (up to 4 levels), and screenshots stay the same picture for picture.
  r->_surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32);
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
  return r;
}

Renderer::~Renderer() {
  for (auto& [key, entry] : _textTextures) SDL_DestroyTexture(entry.texture);
  _textTextures.clear();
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

void Renderer::Render(Scene& scene, bool exactPictures) {
  _scene = &scene;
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
  SDL_RenderSetClipRect(_sdl, nullptr);
  SDL_SetRenderDrawColor(_sdl, 0, 0, 0, 255);
  SDL_RenderClear(_sdl);
  for (auto& [key, entry] : _textTextures) entry.used = false;
  DrawContext ctx(*this, origin, scale, _viewportPx, _drawCount + 1, exactPictures);
  if (_record) {
    _record->clear();
    _record->push_back({DrawOp::Clear});
    ctx.RecordInto(_record);
  }
  for (auto& child : scene.root().children()) DrawObject(*child, ctx);
  SDL_RenderSetClipRect(_sdl, nullptr);
  DropUnusedTextTextures();
  _lastDrawCalls = ctx.drawCalls();
  _refinePending = ctx.refineRequested();
  ++_drawCount;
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
    for (auto& c : obj.components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) g->Draw(ctx);
  bool clipped = mask != nullptr;
  if (!mask || ctx.PushClip(obj.rect().CanvasBounds())) {
    for (auto& child : obj.children()) DrawObject(*child, ctx);
    if (clipped) ctx.PopClip();
  }
  ctx.SetAlpha(alpha);
}

void Renderer::Draw(Scene& scene) {
  // The pictures this draw will ask for are made on the resources' workers, side
  // by side, while the draw walks up to them.
  Canvas* canvas = _resources ? SyncCanvas(scene) : nullptr;
  if (canvas && canvas->scale() > 0) {
    Rect v = canvas->viewport();
    float s = canvas->scale();
    PrepareShownPictures(scene.root(), *_resources, s, {-v.w / s / 2, -v.h / s / 2, v.w / s, v.h / s}, _drawCount + 1);
  }
  Render(scene);
  if (_resources) _resources->DropUnclaimedPrepared();
  SDL_RenderPresent(_sdl);
  _forceRedraw = false;
}

bool Renderer::DrawIfNeeded(Scene& scene) {
  if (!_autoDraw) return false;
  bool changed = scene.TakeVisualChange();
  if (!changed && !_forceRedraw && !_refinePending) return false;
  Draw(scene);
  return true;
}

bool Renderer::SaveScreenshot(Scene& scene, const std::string& path) {
  scene.TakeVisualChange();
  Render(scene, true);
  SDL_Rect area{0, 0, 0, 0};
  if (_surface) {
    area = {0, 0, _surface->w, _surface->h};
  } else {
    area = {int(_viewportPx.x), int(_viewportPx.y), int(_viewportPx.w), int(_viewportPx.h)};
  }
  bool ok = false;
  if (SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, std::max(area.w, 1), std::max(area.h, 1), 32,
                                                         SDL_PIXELFORMAT_RGBA32)) {
    if (SDL_RenderReadPixels(_sdl, &area, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
      LogError(std::string("Renderer: cannot read the picture back: ") + SDL_GetError());
    } else {
      ok = WriteScreenshot(shot, path);
    }
    SDL_FreeSurface(shot);
  }
  SDL_RenderPresent(_sdl);
  _forceRedraw = false;
  return ok;
}

bool Renderer::SaveScreenshot(const std::string& path) {
  if (!_scene) {
    LogError("Renderer: no scene to take a screenshot of (" + path + ")");
    return false;
  }
  return SaveScreenshot(*_scene, path);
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

SDL_Texture* Renderer::TextTexture(const std::shared_ptr<const RenderedText>& image) {
  if (!image || !image->surface) return nullptr;
  auto it = _textTextures.find(image.get());
  if (it == _textTextures.end()) {
    SDL_Texture* tex = SDL_CreateTextureFromSurface(_sdl, image->surface);
    if (!tex) {
      LogWarning(std::string("Renderer: cannot make a text texture: ") + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    it = _textTextures.emplace(image.get(), TextTextureEntry{image, tex, false}).first;
  }
  it->second.used = true;
  return it->second.texture;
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
