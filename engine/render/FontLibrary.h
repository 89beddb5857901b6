// engine/render: the font text is drawn with. Finds the Japanese font through the
// system's font locator (IPAexGothic unless told otherwise), else in the folder of
// fonts the game carries, reads the file into memory once, opens from that copy a
// few SDL2_ttf fonts that every pixel size shares, and measures text for
// TextLayout. With no usable font it logs what is missing, hands out invalid
// handles and estimates widths, so nothing crashes.
// Nothing here knows the game.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/TextLayout.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class FontLocator;

struct FontHandle {
  // Owned by the FontLibrary and set to `size` until the library opens other sizes
  // (sizes share fonts): open it again right before drawing with it.
  TTF_Font* font = nullptr;
  int size = 0;
  bool IsValid() const { return font != nullptr; }
};

class FontLibrary {
 public:
  static constexpr const char* kDefaultFamily = "IPAexGothic";
  static constexpr int kMaxSize = 1000;  // larger pixel sizes are clamped to this

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // A font family name ("IPAexGothic", "Noto Sans CJK JP") or the path of a
  // font file (anything with a '/' or ending in .ttf / .otf / .ttc).
  void SetFont(const std::string& familyOrPath);
  void SetFamily(const std::string& family);
  void SetFontFile(const std::string& path);

  // The font file in use, looked up on first use; empty when there is none.
  const std::string& FontPath();
  bool HasFont() { return !FontPath().empty(); }

  // The font at a pixel size (clamped to 1..kMaxSize); invalid when there is no font.
  FontHandle Open(int pixelSize);
  // Without a font every character is taken as `size` wide, so layout still works.
  float MeasureWidth(std::string_view utf8, int size);
  FontMetrics Metrics(int size);
  // Callbacks bound to this library (keep it alive while they are used).
  TextMeasurer Measurer();

  // Changes whenever the font changes: caches of rendered text compare it.
  uint64_t Generation() const { return _generation; }
  // Closes every opened size (they reopen on demand).
  void Release();

  // A folder of font files the game carries, asked when the system has no font.
  void SetBundledFontFolder(const std::string& folder);
  // Replaces the system's font lookup (tests: a system without fonts).
  void SetSystemLocator(std::unique_ptr<FontLocator> locator);

  // The file of `family` from the system, else from the bundled folder; when that
  // family is missing, any font that covers Japanese (with a warning). Empty, with an
  // error line, when there is none.
  std::string FindFontFile(const std::string& family);

 private:
  static constexpr size_t kMaxKeptWidths = 16384;
  static constexpr size_t kSharedFonts = 6;

  struct SharedFont {
    TTF_Font* font = nullptr;
    int size = 0;          // the pixel size it is set to
    uint64_t lastUse = 0;  // Open calls so far when it was last handed out
  };
  void Resolve();
  bool ReadFontFile();

  std::unique_ptr<FontLocator> _system;
  std::string _bundledFolder;
  std::string _family = kDefaultFamily;
  std::string _file;  // explicit file, overrides the family
  std::string _path;
  bool _resolved = false;
  bool _ttfStarted = false;
  uint64_t _generation = 1;
  std::optional<std::string> _fileBytes;  // the font file, shared by every open size
  std::vector<SharedFont> _shared;  // at most kSharedFonts
  std::set<int> _failedSizes;        // sizes that could not be opened, not tried again
  uint64_t _uses = 0;
  // Measured by pixel size (and text) while the font stays: a measure needs no font set to its size.
  std::unordered_map<std::string, float> _widths;
  std::map<int, FontMetrics> _metrics;
};

}  // namespace eng
