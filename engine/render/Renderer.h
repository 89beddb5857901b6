// engine/render: draws a scene with SDL_Renderer. Two backends: a window (SDL
// window + accelerated renderer, software when there is none) and headless (a
// software renderer on an XRGB surface: no display, no video driver needed).
// The scene is drawn depth first in child order from the root, skipping inactive
// objects; CanvasGroup alphas multiply down the tree and a Mask clips its children
// to its canvas bounds. The window is cleared black and the canvas drawn in the
// area Canvas::viewport() gives (letterbox). DrawIfNeeded draws only when the
// scene reports a visual change (or a redraw was forced), so a still screen costs
// nothing; a draw that showed a moving picture from a stand-in raster is followed
// by one more, which shows it at its exact size once it has stopped. Screenshots
// show every picture at its exact size. Nothing here knows the game.
//
// A frame is first listed as drawing calls. Where the target keeps its pixels
// between frames (the software renderer: headless, or a window's surface), the
// list is compared with the one on screen and only the rectangles where they
// differ are drawn again, each clipped to its rectangle; a screen that changed
// most of its area, a resized or exposed window, screenshots and accelerated
// renderers (whose back buffers are not kept) draw everything. Calls hidden under
// a later opaque call that covers the whole area are not made.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace eng {

class Canvas;
struct PixelRect;
class DrawContext;
class BackgroundPngWriter;
class FillStrips;
class FontLibrary;
class GameObject;
class Resources;
class Scene;
class TextRasterizer;
struct DrawOp;
struct RenderedLine;

// Whether an OpenGL renderer name (GL_RENDERER) is one that draws on the CPU
// (Mesa's llvmpipe or softpipe, SwiftShader...): the window then draws with SDL's
// software renderer instead, unless SDL_RENDER_DRIVER says otherwise.
bool IsCpuGl(std::string_view glRenderer);

class Renderer {
 public:
  static constexpr const char* kWindowTitle = "事件簿 jikenbo";

  // A resizable window of `width` x `height` points, centred or at `position`
  // (its client area's top-left); null (and a log line) on failure. It draws with
  // an accelerated renderer, or SDL's software renderer when the only OpenGL draws
  // on the CPU (or `knownCpuGl` says it would: no OpenGL is tried).
  static std::unique_ptr<Renderer> OpenWindow(int width, int height, const char* title = kWindowTitle,
                                              std::optional<std::pair<int, int>> position = std::nullopt,
                                              bool knownCpuGl = false);
  // The CPU-drawn OpenGL this window found and left for the software renderer.
  const std::string& replacedCpuGl() const { return _replacedCpuGl; }
  // A software renderer on an XRGB8888 surface of `width` x `height` pixels.
  static std::unique_ptr<Renderer> OpenHeadless(int width, int height);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool headless() const { return _window == nullptr; }
  SDL_Renderer* sdl() const { return _sdl; }
  SDL_Window* window() const { return _window; }
  // The drawable size in pixels (window: the output size, which may exceed the
  // window's points on high-density screens).
  Vec2 OutputSize() const;
  // Output pixels per window point (1 headless); mouse events come in points.
  Vec2 PixelsPerPoint() const;
  // Desktop full screen (the canvas letterboxed in it) or back to the window.
  void SetFullscreen(bool on);
  bool fullscreen() const;

  // Pictures for Images; may stay null (Images then draw only their colour boxes).
  void SetResources(Resources* resources);
  Resources* resources() const { return _resources; }
  FontLibrary& fonts() { return *_fonts; }
  TextRasterizer& text() { return *_text; }

  // Gives the scene's Canvas the current output size (input needs it too).
  Canvas* SyncCanvas(Scene& scene);
  // Draws the scene now and shows it.
  void Draw(Scene& scene);
  // Draws only when the scene changed since the last draw or a redraw was forced;
  // returns whether it drew.
  bool DrawIfNeeded(Scene& scene);
  // Draws what differs from the frame on screen (everything when it must) and
  // shows it; false when nothing differs, or when the frame is held: pictures it
  // shows for the first time (a new screen's) are still being made on the workers.
  // The frame before stays up instead of one long frame that makes them itself, for
  // at most kMostHeldFrames draws in a row, and the next turn draws again.
  bool DrawChanges(Scene& scene);
  static constexpr int kMostHeldFrames = 2;
  // Off: every draw is a full one (the frame is still compared, never trusted).
  void SetPartialDraws(bool on) { _partialAllowed = on; }
  // The target's pixels as they stand (RGBA, top-left first), for tests.
  std::vector<uint32_t> ReadTarget() const;
  // Target pixels drawn again by the last draw (the whole target for a full one).
  long long lastDrawnArea() const { return _lastDrawnArea; }
  // The last walk showed a picture from a stand-in raster: the next DrawIfNeeded
  // walks again (even when nothing else changed), until the exact one is in.
  bool refinePending() const { return _refinePending; }
  // The next DrawIfNeeded draws (window exposed or resized, font changed).
  void ForceRedraw() { _forceRedraw = true; }
  // Off: DrawIfNeeded never draws (a headless run that only wants screenshots).
  void SetAutoDraw(bool on) { _autoDraw = on; }
  // The scene SaveScreenshot(path) draws; Draw and DrawIfNeeded set it too.
  void SetScene(Scene* scene) { _scene = scene; }
  // Redraws (every picture at its exact size), then writes the canvas area
  // (headless: the whole surface) as a PNG. With `background` the file is deflated
  // and written on a thread of the renderer's own, in the order taken (where
  // there are threads); FinishScreenshots waits for those.
  bool SaveScreenshot(Scene& scene, const std::string& path, bool background = false);
  bool SaveScreenshot(const std::string& path, bool background = false);
  // False when a screenshot written in the background since the last call could not be.
  bool FinishScreenshots();
  // Redraws and reads one pixel of the target (top-left origin, y down), for tests.
  std::optional<Color> ReadPixel(Scene& scene, int x, int y);

  uint64_t drawCount() const { return _drawCount; }
  // Each draw from now on leaves its calls in `ops` (null: stop), for benchmarks.
  void RecordDraws(std::vector<DrawOp>* ops) { _record = ops; }
  int lastDrawCalls() const { return _lastDrawCalls; }

  // The texture for a line of rendered text, made once and kept while it is drawn.
  SDL_Texture* TextTexture(const std::shared_ptr<const RenderedLine>& line);
  // A number for `texture` no other texture of this renderer had before it.
  uint64_t TextureId(SDL_Texture* texture);
  // Whether a texture tinted by colour modulation draws about as fast as one that
  // is not: not on SDL's software renderer, whose tinted blits are several times
  // slower (a tinted text block: 0.23 ms against 0.04 for the same pixels).
  bool TintsCheaply() const { return _softwareTarget == 0; }
  // Makes the drawing call `op` within `clip` (target pixels: x, y, w, h).
  void Paint(const DrawOp& op, const int clip[4]);

 private:
  enum class Redraw { All, Changes };
  Renderer();
  // Draws the scene; false when nothing on the target had to change.
  bool Render(Scene& scene, bool exactPictures = false, Redraw redraw = Redraw::All);
  // Lists the frame's calls into `ops` (and makes them at once when `immediate`).
  void Walk(Scene& scene, bool exactPictures, uint64_t frame, bool immediate, std::vector<DrawOp>& ops);
  void DrawObject(GameObject& obj, DrawContext& ctx);
  void PreparePictures(Scene& scene, bool exactPictures);
  void PaintAll(const std::vector<DrawOp>& ops);
  void PaintArea(const std::vector<DrawOp>& ops, const PixelRect& area);
  void PaintUncovered(const std::vector<DrawOp>& ops, size_t i, const PixelRect& area);
  bool KeepsPixels() const;
  bool HoldForFirstRasters();
  void PaintTintedCopy(const DrawOp& op, const int clip[4]);
  bool WriteScreenshot(std::vector<uint8_t> rgba, int w, int h, const std::string& path, bool background);
  void DrawsInSoftware(uint32_t targetFormat);
  void DropUnusedTextTextures();

  SDL_Window* _window = nullptr;
  SDL_Surface* _surface = nullptr;  // headless target
  SDL_Renderer* _sdl = nullptr;
  std::string _replacedCpuGl;
  bool _ownsVideo = false;
  Resources* _resources = nullptr;
  Scene* _scene = nullptr;
  std::unique_ptr<FontLibrary> _fonts;
  std::unique_ptr<TextRasterizer> _text;
  // Software renderer: the target's pixel format, and its large translucent fills.
  uint32_t _softwareTarget = 0;
  std::unique_ptr<FillStrips> _fillStrips;
  // Made for the first shot written in the background. Shared, as its deleter comes
  // with it: the web build, which has no writer, never needs one.
  std::shared_ptr<BackgroundPngWriter> _shotWriter;
  Rect _viewportPx;  // canvas area of the last draw, target pixels (y down)
  bool _forceRedraw = true;
  bool _refinePending = false;  // the last draw showed a picture at a stand-in size
  bool _autoDraw = true;
  uint64_t _drawCount = 0;
  uint64_t _frameCount = 0;  // walks of the scene, drawn or not
  std::vector<DrawOp>* _record = nullptr;
  int _lastDrawCalls = 0;
  long long _lastDrawnArea = 0;
  bool _partialAllowed = true;
  int _heldFrames = 0;  // draws in a row held for first rasters
  // What the target shows: the calls of the frame it holds, and where they went.
  std::vector<DrawOp> _shown;
  bool _shownValid = false;
  Rect _shownViewport;
  Vec2 _shownOutput;
  uint64_t _lastTextureId = 0;
  struct TextTextureEntry {
    std::shared_ptr<const RenderedLine> line;
    SDL_Texture* texture = nullptr;
    bool used = false;
  };
  std::map<const RenderedLine*, TextTextureEntry> _textTextures;
};

}  // namespace eng
