/*
 * Finds a font by file name in one folder: the font files are gathered, sorted and compared with
 * the family, and the first one stands in, with a warning, when none fits. A build without
 * JIKENBO_FONTCONFIG also gets its system locator here, one that finds nothing.
 */
#include "engine/platform/FontLocator.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {
namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

bool IsFontFile(const std::filesystem::path& p) {
  std::string ext = Lower(p.extension().string());
  return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

std::string WithoutSpaces(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

}  // namespace

std::string BundledFontLocator::FindFontFile(const std::string& family) {
  std::error_code ec;
  std::vector<std::filesystem::path> fonts;
  for (const auto& entry : std::filesystem::directory_iterator(_folder, ec))
    if (entry.is_regular_file(ec) && IsFontFile(entry.path())) fonts.push_back(entry.path());
  if (fonts.empty()) return {};
  std::sort(fonts.begin(), fonts.end());
  // "Noto Sans JP" becomes "notosansjp" and so matches NotoSansJP.otf; only the family loses its
  // spaces.
  std::string wanted = Lower(WithoutSpaces(family));
  for (const auto& f : fonts)
    if (Lower(f.stem().string()) == wanted) return f.string();
  LogWarning("FontLibrary: font family '" + family + "' is not among the game's fonts; using " +
             fonts.front().string());
  return fonts.front().string();
}

#if !defined(JIKENBO_FONTCONFIG)
std::unique_ptr<FontLocator> MakeSystemFontLocator() {
  struct NoSystemFonts : FontLocator {
    std::string FindFontFile(const std::string&) override { return {}; }
  };
  return std::make_unique<NoSystemFonts>();
}
#endif

}  // namespace eng
