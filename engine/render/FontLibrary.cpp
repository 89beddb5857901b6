#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/LineBreaker.h"

namespace eng {

namespace {

bool LooksLikePath(const std::string& s) {
  auto endsWith = [&](std::string_view ext) {
    if (s.size() < ext.size()) return false;
    return std::equal(ext.rbegin(), ext.rend(), s.rbegin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
  };
  return s.find('/') != std::string::npos || endsWith(".ttf") || endsWith(".otf") || endsWith(".ttc");
}

#ifndef __EMSCRIPTEN__
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

Pattern Match(FcPattern* query) {
  FcConfigSubstitute(nullptr, query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult result = FcResultNoMatch;
  return Pattern(FcFontMatch(nullptr, query, &result));
}

std::string FileOf(FcPattern* font) {
  FcChar8* file = nullptr;
  if (!font || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return "";
  return reinterpret_cast<const char*>(file);
}

bool HasFamily(FcPattern* font, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; font && FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (SameName(reinterpret_cast<const char*>(name), family)) return true;
  return false;
}

bool CoversJapanese(FcPattern* font) {
  FcLangSet* langs = nullptr;
  if (!font || FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch) return false;
  return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
}

std::string FamilyOf(FcPattern* font) {
  FcChar8* name = nullptr;
  if (!font || FcPatternGetString(font, FC_FAMILY, 0, &name) != FcResultMatch) return "?";
  return reinterpret_cast<const char*>(name);
}

#endif

size_t CountCodePoints(std::string_view text) {
  size_t count = 0;
  for (size_t pos = 0; pos < text.size(); ++count) LineBreaker::DecodeUtf8(text, pos);
  return count;
}

}  // namespace

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
  Release();
  if (_ttfStarted) TTF_Quit();
}

void FontLibrary::SetFont(const std::string& familyOrPath) {
  LooksLikePath(familyOrPath) ? SetFontFile(familyOrPath) : SetFamily(familyOrPath);
}

void FontLibrary::SetFamily(const std::string& family) {
  Release();
  _family = family.empty() ? kDefaultFamily : family;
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

void FontLibrary::Release() {
  for (auto& [size, font] : _fonts)
    if (font) TTF_CloseFont(font);
  _fonts.clear();
}

#ifdef __EMSCRIPTEN__
// The page carries one font, packaged beside the assets; a family is not looked up.
std::string FontLibrary::FindFontFile(const std::string& family) {
  constexpr const char* kPageFont = "/fonts/ipaexg.ttf";
  if (SDL_RWops* file = SDL_RWFromFile(kPageFont, "rb")) {
    SDL_RWclose(file);
    return kPageFont;
  }
  LogError(std::string("FontLibrary: the page's font ") + kPageFont + " is missing; text will not be drawn");
  return "";
}
#else
std::string FontLibrary::FindFontFile(const std::string& family) {
  if (!FcInit()) {
    LogError("FontLibrary: fontconfig could not start; no font can be found");
    return "";
  }
  Pattern query(FcPatternCreate());
  FcPatternAddString(query.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  Pattern font = Match(query.get());
  if (HasFamily(font.get(), family)) return FileOf(font.get());

  Pattern japanese(FcPatternCreate());
  FcPatternAddString(japanese.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  Pattern fallback = Match(japanese.get());
  if (CoversJapanese(fallback.get())) {
    std::string file = FileOf(fallback.get());
    LogWarning("FontLibrary: font family '" + family + "' is not installed; using '" +
               FamilyOf(fallback.get()) + "' (" + file + ") for Japanese text");
    return file;
  }
  LogError("FontLibrary: font family '" + family +
           "' is not installed and fontconfig knows no Japanese font; text will not be drawn "
           "(install fonts-ipaexfont-gothic or set another font)");
  return "";
}
#endif

void FontLibrary::Resolve() {
  if (_resolved) return;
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

FontHandle FontLibrary::Open(int pixelSize) {
  int size = std::clamp(pixelSize, 1, kMaxSize);
  if (auto it = _fonts.find(size); it != _fonts.end()) return {it->second, size};
  if (FontPath().empty()) return {};
  if (!_ttfStarted) {
    if (TTF_Init() != 0) {
      LogError(std::string("FontLibrary: SDL_ttf could not start: ") + TTF_GetError());
      return {};
    }
    _ttfStarted = true;
  }
  TTF_Font* font = TTF_OpenFont(_path.c_str(), size);
  if (!font)
    LogError("FontLibrary: cannot open '" + _path + "' at size " + std::to_string(size) + ": " + TTF_GetError());
  _fonts[size] = font;
  return {font, size};
}

float FontLibrary::MeasureWidth(std::string_view utf8, int size) {
  FontHandle handle = Open(size);
  if (!handle.IsValid()) return float(CountCodePoints(utf8) * std::clamp(size, 1, kMaxSize));
  int w = 0, h = 0;
  if (TTF_SizeUTF8(handle.font, std::string(utf8).c_str(), &w, &h) != 0) return 0;
  return float(w);
}

FontMetrics FontLibrary::Metrics(int size) {
  FontHandle handle = Open(size);
  if (!handle.IsValid()) {
    float s = float(std::clamp(size, 1, kMaxSize));
    return {0.8f * s, 0.2f * s, s};
  }
  return {float(TTF_FontAscent(handle.font)), float(-TTF_FontDescent(handle.font)),
          float(TTF_FontLineSkip(handle.font))};
}

TextMeasurer FontLibrary::Measurer() {
  return {[this](std::string_view text, int size) { return MeasureWidth(text, size); },
          [this](int size) { return Metrics(size); }};
}

}  // namespace eng
