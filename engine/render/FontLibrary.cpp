/*
 * Turns a font choice into open SDL_ttf fonts and cached text measures. A setter drops what was
 * loaded for the old font and raises the generation; the lookup, the start of SDL_ttf and the file
 * read then wait until they are first needed. Open does that work, and the measuring methods go
 * through it only when their own caches miss. Handles share a few fonts, so a later Open may
 * resize, or Release close, the one a caller still holds.
 */
#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/FontLocator.h"
#include "engine/ui/LineBreaker.h"

namespace eng {

namespace {

// The ending is compared backwards with only the name lowered, so "Font.TTF" matches; `ext` has to
// be given in lower case.
bool LooksLikePath(const std::string& s) {
  auto endsWith = [&](std::string_view ext) {
    if (s.size() < ext.size()) return false;
    return std::equal(ext.rbegin(), ext.rend(), s.rbegin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
  };
  return s.find('/') != std::string::npos || endsWith(".ttf") || endsWith(".otf") || endsWith(".ttc");
}

size_t CountCodePoints(std::string_view text) {
  size_t count = 0;
  // DecodeUtf8 moves `pos` on, which is what ends the loop.
  for (size_t pos = 0; pos < text.size(); ++count) LineBreaker::DecodeUtf8(text, pos);
  return count;
}

}  // namespace

FontLibrary::FontLibrary() : _system(MakeSystemFontLocator()) {}

FontLibrary::~FontLibrary() {
  // Fonts have to be closed while SDL_ttf is still running.
  Release();
  if (_ttfStarted) TTF_Quit();
}

void FontLibrary::SetFont(const std::string& familyOrPath) {
  LooksLikePath(familyOrPath) ? SetFontFile(familyOrPath) : SetFamily(familyOrPath);
}

void FontLibrary::SetFamily(const std::string& family) {
  Release();
  _family = family.empty() ? kDefaultFamily : family;
  // Resolve prefers an explicit file, so a leftover path would hide the new family.
  _file.clear();
  _resolved = false;
  ++_generation;
}

void FontLibrary::SetFontFile(const std::string& path) {
  Release();
  _file = path;
  _resolved = false;
  ++_generation;
}

// Open fonts read from _fileBytes, so they are closed before it is freed. The generation stays as
// it is because the same font reopens on demand, with failed sizes tried afresh.
void FontLibrary::Release() {
  for (SharedFont& f : _shared) TTF_CloseFont(f.font);
  _shared.clear();
  _failedSizes.clear();
  _widths.clear();
  _metrics.clear();
  _fileBytes.reset();
}

void FontLibrary::SetBundledFontFolder(const std::string& folder) {
  Release();
  _bundledFolder = folder;
  _resolved = false;
  ++_generation;
}

void FontLibrary::SetSystemLocator(std::unique_ptr<FontLocator> locator) {
  Release();
  _system = std::move(locator);
  _resolved = false;
  ++_generation;
}

std::string FontLibrary::FindFontFile(const std::string& family) {
  if (std::string file = _system->FindFontFile(family); !file.empty()) return file;
  if (!_bundledFolder.empty())
    if (std::string file = BundledFontLocator(_bundledFolder).FindFontFile(family); !file.empty()) return file;
  LogError("FontLibrary: font family '" + family + "' is not installed, the system knows no Japanese font" +
           (_bundledFolder.empty() ? std::string() : " and " + _bundledFolder + " holds none") +
           "; text will not be drawn (install fonts-ipaexfont-gothic or set another font)");
  return "";
}

void FontLibrary::Resolve() {
  if (_resolved) return;
  // Set before the lookup, so a failure is logged once and not repeated until a setter clears the
  // flag.
  _resolved = true;
  _path = _file.empty() ? FindFontFile(_family) : _file;
  if (_file.empty()) return;
  SDL_RWops* file = SDL_RWFromFile(_file.c_str(), "rb");
  if (file) {
    SDL_RWclose(file);
  } else {
    LogError("FontLibrary: font file '" + _file + "' cannot be read; text will not be drawn");
    _path.clear();
  }
}

const std::string& FontLibrary::FontPath() {
  Resolve();
  return _path;
}

bool FontLibrary::ReadFontFile() {
  if (_fileBytes) return true;
  if (!_ttfStarted) {
    if (TTF_Init() != 0) {
      LogError(std::string("FontLibrary: SDL_ttf could not start: ") + TTF_GetError());
      return false;
    }
    _ttfStarted = true;
  }
  // Read once: every font reads its glyphs from this copy instead of the file.
  size_t bytes = 0;
  void* data = SDL_LoadFile(_path.c_str(), &bytes);
  if (!data) {
    LogError("FontLibrary: cannot read '" + _path + "': " + SDL_GetError());
    return false;
  }
  _fileBytes.emplace(static_cast<const char*>(data), bytes);
  SDL_free(data);
  return true;
}

// Each open font carries its own shaping tables (about a third of a megabyte), so
// sizes share a few: a size not open takes a new font while there are fewer than
// kSharedFonts, else the least recently used one is set to it.
FontHandle FontLibrary::Open(int pixelSize) {
  int size = std::clamp(pixelSize, 1, kMaxSize);
  ++_uses;
  for (SharedFont& f : _shared)
    if (f.size == size) {
      f.lastUse = _uses;
      return {f.font, size};
    }
  if (_failedSizes.count(size)) return {nullptr, size};
  // With no font at all the handle has size 0, and the size is not marked as failed.
  if (FontPath().empty()) return {};
  if (!ReadFontFile()) {
    _failedSizes.insert(size);
    return {nullptr, size};
  }
  if (_shared.size() < kSharedFonts) {
    // The 1 passed below hands `memory` to SDL_ttf, which closes it with the font or when opening
    // fails.
    SDL_RWops* memory = SDL_RWFromConstMem(_fileBytes->data(), int(_fileBytes->size()));
    if (TTF_Font* font = memory ? TTF_OpenFontRW(memory, 1, size) : nullptr) {
      _shared.push_back({font, size, _uses});
      return {font, size};
    }
  } else {
    auto oldest = std::min_element(_shared.begin(), _shared.end(),
                                   [](const SharedFont& a, const SharedFont& b) { return a.lastUse < b.lastUse; });
    if (TTF_SetFontSize(oldest->font, size) == 0) {
      oldest->size = size, oldest->lastUse = _uses;
      return {oldest->font, size};
    }
    // Requests are clamped to at least 1, so 0 matches none of them; lastUse is left alone, so
    // this font is the first to be reused.
    oldest->size = 0;  // its size is unknown now: set again before the next use
  }
  LogError("FontLibrary: cannot open '" + _path + "' at size " + std::to_string(size) + ": " + TTF_GetError());
  _failedSizes.insert(size);
  return {nullptr, size};
}

// Layout measures the same phrases again and again (typed text lays out every
// longer prefix), and each measure shapes the text and loads its glyphs: widths
// are kept until the font changes or too many pile up.
float FontLibrary::MeasureWidth(std::string_view utf8, int size) {
  size = std::clamp(size, 1, kMaxSize);
  // The raw bytes of the size lead the key, which keeps the same text at two sizes apart.
  std::string key(reinterpret_cast<const char*>(&size), sizeof size);
  key.append(utf8);
  if (auto it = _widths.find(key); it != _widths.end()) return it->second;
  FontHandle handle = Open(size);
  // Three code points at size 20 are estimated as 60; the estimate is not cached.
  if (!handle.IsValid()) return float(CountCodePoints(utf8) * size);
  int w = 0, h = 0;
  // SDL_ttf needs a terminated string, which a string_view need not be; the key past its size
  // bytes is a terminated copy of the text.
  if (TTF_SizeUTF8(handle.font, key.c_str() + sizeof size, &w, &h) != 0) return 0;
  if (_widths.size() >= kMaxKeptWidths) _widths.clear();
  _widths.emplace(std::move(key), float(w));
  return float(w);
}

FontMetrics FontLibrary::Metrics(int size) {
  size = std::clamp(size, 1, kMaxSize);
  if (auto it = _metrics.find(size); it != _metrics.end()) return it->second;
  FontHandle handle = Open(size);
  // At size 20 the estimate is 16, 4 and 20, and it is not cached either.
  if (!handle.IsValid()) return {0.8f * float(size), 0.2f * float(size), float(size)};
  // SDL_ttf reports the descent as negative below the baseline, so its sign is turned.
  FontMetrics m{float(TTF_FontAscent(handle.font)), float(-TTF_FontDescent(handle.font)),
                float(TTF_FontLineSkip(handle.font))};
  return _metrics[size] = m;
}

TextMeasurer FontLibrary::Measurer() {
  return {[this](std::string_view text, int size) { return MeasureWidth(text, size); },
          [this](int size) { return Metrics(size); }};
}

}  // namespace eng
