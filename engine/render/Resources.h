// engine/render: the packaged assets folder. Pictures are named by a resource path
// without extension ("illust/stage/case01_1"): "<path>.png" is tried, then
// "<path>.svg". PNG loads once; SVG is rasterised at the pixel size it is shown
// (rounded up to whole pixels) and a few sizes are kept per picture. A missing
// picture is logged once per path and gives no texture. Settings files are read
// as text. Nothing here knows the game.
//
// Textures belong to the SDL_Renderer they were made for: destroy the Resources
// (or call SetRenderer) before that renderer goes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Resources {
 public:
  static constexpr int kSizesPerPicture = 4;       // SVG rasters kept per path
  static constexpr int kMaxRasterSide = 4096;      // larger requests are clamped
  static constexpr size_t kDefaultByteBudget = 256u << 20;

  explicit Resources(std::string assetsDir, SDL_Renderer* renderer = nullptr);
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  const std::string& root() const { return _root; }
  // Drops every texture and makes new ones for `renderer` from now on (may be null).
  void SetRenderer(SDL_Renderer* renderer);
  void SetByteBudget(size_t bytes) { _byteBudget = bytes; }

  // A relative path inside the assets folder: no "..", no absolute path (nor drive
  // letter), no backslash, no empty part. Logs why a path is refused.
  static bool IsSafeResourcePath(std::string_view path);

  // The file a picture path resolves to ("<root>/<path>.png" or ".svg"), or nullopt.
  std::optional<std::string> FindPicture(std::string_view path);
  bool HasPicture(std::string_view path) { return FindPicture(path).has_value(); }
  // The texture to show `path` at `shownPixels` (target pixels); null when the
  // picture is missing, the path unsafe or there is no renderer.
  SDL_Texture* Texture(std::string_view path, Vec2 shownPixels);
  // The picture's own size: PNG pixels, SVG width/height (or viewBox) attributes.
  std::optional<Vec2> NativeSize(std::string_view path);
  // A text file below the assets folder, extension included ("settings/EditorSettingData.json").
  std::optional<std::string> ReadText(std::string_view relativeFile) const;

  // Drops every cached texture (paths found stay known).
  void ReleaseTextures();
  size_t textureCount() const;
  size_t textureBytes() const { return _bytes; }
  // Textures made so far (PNG uploads and SVG rasters); tests watch reuse with it.
  size_t loadCount() const { return _loads; }

 private:
  struct Raster {
    int w = 0, h = 0;  // the shown size it was made for
    size_t bytes = 0;
    SDL_Texture* texture = nullptr;
    uint64_t lastUse = 0;
  };
  struct Picture {
    bool found = false;
    bool svg = false;
    std::string file;
    std::string svgText;  // kept so each new size needs no file read
    std::optional<Vec2> native;
    std::vector<Raster> rasters;  // PNG: at most one
  };

  Picture* Lookup(std::string_view path);
  SDL_Texture* LoadPng(Picture& pic);
  SDL_Texture* RasteriseSvg(Picture& pic, int w, int h);
  void Track(Picture& pic, Raster raster, size_t bytes);
  void EvictOverBudget(const SDL_Texture* keep);
  void DestroyRaster(Raster& r);

  std::string _root;
  SDL_Renderer* _renderer = nullptr;
  std::map<std::string, Picture, std::less<>> _pictures;
  size_t _byteBudget = kDefaultByteBudget;
  size_t _bytes = 0;
  size_t _loads = 0;
  uint64_t _useClock = 0;
};

}  // namespace eng
