// engine/render: the packaged assets folder. Pictures are named by a resource path
// without extension ("illust/stage/case01_1"): "<path>.png" is tried, then
// "<path>.svg". PNG loads once; SVG is rasterised at the pixel size it is shown
// (rounded up to whole pixels) and a few sizes are kept per picture. While a
// picture's size moves (a scale tween, a pressed button) it is drawn from a raster
// it already has that is at least as large, or from one made at a size on a coarse
// ladder (steps of 2^(1/2)), so an animation costs a raster or two instead of one
// per frame; the exact size is made once the size is still again. A missing
// picture is logged once per path and gives no texture. Settings files are read
// as text. Nothing here knows the game.
//
// Textures belong to the SDL_Renderer they were made for: destroy the Resources
// (or call SetRenderer) before that renderer goes.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

struct SDL_PixelFormat;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

// How a picture is being shown: still (its exact size is made), or with a size that
// changes from frame to frame (a raster at least as large will do).
// Exact: at the shown size. AtRest: the same, but while a worker is still making
// that raster, a frame from the nearest one there is (the draw is then approximate
// and comes again). Moving: any raster at least as large, or a quantised size.
enum class RasterFit { Exact, AtRest, Moving };

class Resources {
 public:
  static constexpr int kSizesPerPicture = 4;       // SVG rasters kept per path
  static constexpr int kMaxRasterSide = 4096;      // larger requests are clamped
  // Rasters over the budget go least recently used first, never one drawn in the
  // current frame. A window sets it by its output size (ScreensBudget).
  static constexpr size_t kDefaultByteBudget = 48u << 20;
  // Rasters for about six full screens of `outputPixels`: the screen shown, the
  // ones just left and the moving sizes of a zoom; never under 24 MB.
  static size_t ScreensBudget(Vec2 outputPixels);
  static constexpr float kMovingStepsPerOctave = 2;  // the ladder of moving sizes
  static constexpr float kMovingMaxShrink = 2;       // a larger raster is not scaled down more

  explicit Resources(std::string assetsDir, SDL_Renderer* renderer = nullptr);
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  const std::string& root() const { return _root; }
  // Drops every texture and makes new ones for `renderer` from now on (may be null).
  void SetRenderer(SDL_Renderer* renderer);
  void SetByteBudget(size_t bytes) { _byteBudget = bytes; }
  // Opaque rasters are made in `format` (an SDL_PixelFormatEnum; 0: as SDL_image
  // gives them, RGBA), the target's own layout, which SDL's software renderer copies,
  // scales and fades several times faster than a layout it must convert. Set
  // before any picture is prepared.
  void SetOpaqueRasterFormat(uint32_t format) { _opaqueFormat = format; }
  // A new frame begins: rasters used from now on are in use until the next one.
  void BeginFrame() { ++_frame; }

  // Rasterises the picture `Texture(path, shownPixels, fit)` would make on a worker
  // thread, so that call finds it ready (or waits for it) instead of making it.
  // Nothing without workers, for a PNG, or when that raster is there already.
  // `forLater`: for a draw some frames on (no frame is held for it meanwhile).
  void Prepare(std::string_view path, Vec2 shownPixels, RasterFit fit = RasterFit::Exact, bool forLater = false);
  // For a picture growing from `shownPixels` to about `soonPixels` in the next few
  // draws: prepares the moving raster it will need once the one it is drawn from no
  // longer covers it, and the next ones when it grows that fast (kGrowthSteps in all).
  void PrepareGrowth(std::string_view path, Vec2 shownPixels, Vec2 soonPixels);
  static constexpr int kGrowthSteps = 2;
  // Workers for Prepare; 0 (the default) stops them. A large SVG raster is made in
  // up to `rasterStrips` strips at once, each on a thread of its own.
  void SetPrepareThreads(int count, int rasterStrips = 1);
  // A draw is over: drops what was prepared and not asked for in the last few draws.
  void DropUnclaimedPrepared();
  static constexpr int kPreparedDraws = 10;
  size_t preparedCount() const { return _prepared.size(); }
  // Workers are still making first rasters (of pictures that have none yet, so a
  // draw that needs them would wait for them or make them itself) of at least
  // kFirstRasterPixels in all; fewer are made sooner than a frame would go by.
  bool MakingFirstRasters();
  static constexpr long long kFirstRasterPixels = 256 * 256;

  // The first frame's pictures, kept on disk so the next start shows them without
  // rasterising: while keeping, an SVG raster is read from `folder` when it is there
  // (same picture text, same size; one file per picture) and otherwise made and remembered;
  // WriteKeptRasters writes what was remembered. An empty folder keeps nothing.
  // Without `readKept` (the folder holds them at another size) rasters are made as
  // usual, workers too, and remembered.
  void SetKeptRasterFolder(std::string folder) { _keptFolder = std::move(folder); }
  void KeepRasters(bool on, bool readKept = true) {
    _keeping = on && !_keptFolder.empty();
    _readingKept = _keeping && readKept;
  }
  void WriteKeptRasters();
  // The window was given another size just after the first frame, and the next start
  // opens at it: the first frame's pictures not kept again at it since (an animation
  // has moved on) are rasterised at `scale` times their first size and remembered.
  void KeepFirstPicturesScaled(float scale);

  // A relative path inside the assets folder: no "..", no absolute path (nor drive
  // letter), no backslash, no empty part. Logs why a path is refused.
  static bool IsSafeResourcePath(std::string_view path);

  // The file a picture path resolves to ("<root>/<path>.png" or ".svg"), or nullopt.
  std::optional<std::string> FindPicture(std::string_view path);
  bool HasPicture(std::string_view path) { return FindPicture(path).has_value(); }
  // The texture to show `path` at `shownPixels` (target pixels); null when the
  // picture is missing, the path unsafe or there is no renderer. `approximate`, when
  // given, is set when the texture is not the picture's exact size (Moving only).
  SDL_Texture* Texture(std::string_view path, Vec2 shownPixels, RasterFit fit = RasterFit::Exact,
                       bool* approximate = nullptr);
  // Every pixel of the texture is opaque: drawn at full alpha it needs no blending.
  bool IsOpaque(const SDL_Texture* texture) const;
  // The picture's own size: PNG pixels, SVG width/height (or viewBox) attributes.
  std::optional<Vec2> NativeSize(std::string_view path);
  // A text file below the assets folder, extension included ("settings/EditorSettingData.json").
  std::optional<std::string> ReadText(std::string_view relativeFile) const;

  // Drops every cached texture (paths found stay known).
  void ReleaseTextures();
  size_t textureCount() const;
  // How many textures drawn in the current frame have been destroyed so far (the
  // budget or a new size of the picture pushed them out): a frame listed before
  // such a loss must be listed again. Without frames counted, every one counts.
  size_t drawnTexturesDestroyed() const { return _drawnDestroyed; }
  size_t textureBytes() const { return _bytes; }
  // Textures made so far (PNG uploads and SVG rasters); tests watch reuse with it.
  size_t loadCount() const { return _loads; }
  // Of those, the SVG rasters read back from the kept rasters instead of rasterised.
  size_t keptReadCount() const { return _keptReads; }
  // Time spent decoding and rasterising pictures into textures so far.
  double rasterSeconds() const { return _rasterSeconds; }

 private:
  struct Raster {
    int w = 0, h = 0;  // the raster's own size
    size_t bytes = 0;
    SDL_Texture* texture = nullptr;
    uint64_t lastUse = 0;
    uint64_t frame = 0;  // the frame it was last used in
    bool opaque = false;
  };
  struct Picture {
    bool found = false;
    bool svg = false;
    std::string file;
    std::string svgText;  // kept so each new size needs no file read
    std::optional<Vec2> native;
    std::vector<Raster> rasters;  // PNG: at most one
  };

  // A raster made on a worker: queued, being made, or done (then `surface` is set).
  struct Preparation {
    enum State { Queued, Running, Done };
    std::string svg;
    int w = 0, h = 0;
    State state = Queued;
    bool abandoned = false;  // dropped while being made: the worker frees it
    bool first = false;      // a draw asked for it while the picture had no raster
    bool readiesTextureBlock = false;  // its texture is made in SDL's memory, soon
    int drawsLeft = kPreparedDraws;
    SDL_Surface* surface = nullptr;
  };

  Picture* Lookup(std::string_view path);
  // The raster size Texture would make for a missing raster (0 x 0: it needs none).
  std::pair<int, int> MissingRaster(Picture& pic, Vec2 shownPixels, RasterFit fit);
  SDL_Surface* ClaimPrepared(const Picture& pic, int w, int h);
  Raster* LargestRaster(Picture& pic);
  // A worker has the raster of `w` x `h` queued or in hand, not yet done.
  bool BeingPrepared(const Picture& pic, int w, int h);
  // `forLater` as Prepare's; `guessed`: a raster that may never be drawn.
  void Enqueue(Picture& pic, int w, int h, bool forLater = false, bool guessed = false);
  void Abandon(Preparation& job);
  void PrepareWorker();
  void StopPreparing();
  SDL_Texture* LoadPng(Picture& pic);
  // The raster size that covers a shown size of `w` x `h` pixels.
  std::pair<int, int> RasterSize(const Picture& pic, int w, int h) const;
  std::pair<int, int> MovingRasterSize(const Picture& pic, int w, int h) const;
  Raster* FindRaster(Picture& pic, int w, int h);
  Raster* FindCoveringRaster(Picture& pic, int w, int h);
  SDL_Texture* Use(Raster& r);
  SDL_Texture* RasteriseSvg(Picture& pic, int rasterW, int rasterH);
  std::string KeptRasterFile(const Picture& pic) const;
  SDL_Surface* ReadKeptRaster(const std::string& file, const Picture& pic, int w, int h);
  bool KeptRasterFits(const Picture& pic, int w, int h) const;
  void RememberKept(std::string file, const Picture& pic, SDL_Surface* surface);
  void Track(Picture& pic, Raster raster, size_t bytes);
  // In use: made or drawn in the current frame (without frames: only `keep`).
  bool InUse(const Raster& r, const SDL_Texture* keep) const { return r.texture == keep || (_frame && r.frame == _frame); }
  void EvictOverBudget(const SDL_Texture* keep);
  void DestroyRaster(Raster& r);

  std::string _root;
  SDL_Renderer* _renderer = nullptr;
  bool _texturesInSdlMemory = false;  // a software renderer's: their blocks are readied
  std::atomic<uint32_t> _opaqueFormat{0};  // read by the workers
  std::map<std::string, Picture, std::less<>> _pictures;
  size_t _byteBudget = kDefaultByteBudget;
  size_t _bytes = 0;
  size_t _loads = 0;
  size_t _keptReads = 0;
  uint64_t _useClock = 0;
  uint64_t _frame = 0;  // 0: no frames begun (a Resources used on its own)
  double _rasterSeconds = 0;
  std::unordered_set<const SDL_Texture*> _opaque;
  std::map<std::string, std::shared_ptr<Preparation>> _prepared;  // by PreparedKey
  std::deque<std::shared_ptr<Preparation>> _prepareQueue;
  std::mutex _prepareMutex;
  std::condition_variable _prepareWork, _prepareDone;
  std::vector<std::thread> _prepareThreads;
  std::vector<SDL_PixelFormat*> _heldFormats;  // see SetPrepareThreads
  int _rasterStrips = 1;
  size_t _drawnDestroyed = 0;
  bool _stopPreparing = false;
  std::string _keptFolder;
  bool _keeping = false;
  bool _readingKept = false;
  std::vector<std::pair<std::string, std::string>> _keptToWrite;  // file, its bytes
  std::map<std::string, Vec2, std::less<>> _firstShown;  // the first keeping's pictures: their shown size
  bool _firstKeptWritten = false;
};

}  // namespace eng
