// The system font lookup on Linux: fontconfig.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/FontLocator.h"

namespace eng {
namespace {

// Ignores case byte by byte; the length test comes first because std::equal reads as many bytes of
// b as a has.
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

// Both substitutions must come before FcFontMatch: they apply the configured rules and fill in
// defaults. The caller owns the returned pattern, which may be null.
Pattern Match(FcPattern* query) {
  FcConfigSubstitute(nullptr, query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult result = FcResultNoMatch;
  return Pattern(FcFontMatch(nullptr, query, &result));
}

// The string belongs to the pattern, so it is copied before the pattern goes.
std::string FileOf(FcPattern* font) {
  FcChar8* file = nullptr;
  if (!font || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return "";
  return reinterpret_cast<const char*>(file);
}

// A font can list several family names, such as one per language, so each index is tried until the
// pattern has no more.
bool HasFamily(FcPattern* font, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; font && FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (SameName(reinterpret_cast<const char*>(name), family)) return true;
  return false;
}

bool CoversJapanese(FcPattern* font) {
  FcLangSet* langs = nullptr;
  if (!font || FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch) return false;
  // A near match in language does not count; only FcLangEqual does.
  return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
}

std::string FamilyOf(FcPattern* font) {
  FcChar8* name = nullptr;
  if (!font || FcPatternGetString(font, FC_FAMILY, 0, &name) != FcResultMatch) return "?";
  return reinterpret_cast<const char*>(name);
}

// Asks for the family first, then for any Japanese font. FcFontMatch returns the closest font it
// has, not necessarily the one asked for, so both answers are checked before use.
class FontconfigLocator : public FontLocator {
 public:
  std::string FindFontFile(const std::string& family) override {
    if (!FcInit()) {
      LogError("FontLibrary: fontconfig could not start; no system font can be found");
      return "";
    }
    Pattern query(FcPatternCreate());
    FcPatternAddString(query.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    Pattern font = Match(query.get());
    if (HasFamily(font.get(), family)) return FileOf(font.get());

    Pattern japanese(FcPatternCreate());
    FcPatternAddString(japanese.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    Pattern fallback = Match(japanese.get());
    // An empty answer is preferred to a font that does not cover Japanese; no warning is logged
    // then.
    if (!CoversJapanese(fallback.get())) return "";
    std::string file = FileOf(fallback.get());
    LogWarning("FontLibrary: font family '" + family + "' is not installed; using '" +
               FamilyOf(fallback.get()) + "' (" + file + ") for Japanese text");
    return file;
  }
};

}  // namespace

std::unique_ptr<FontLocator> MakeSystemFontLocator() { return std::make_unique<FontconfigLocator>(); }

}  // namespace eng
