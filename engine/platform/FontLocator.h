// engine/platform: where the font files are. The system's locator asks the platform
// (fontconfig on Linux); the bundled locator looks in a folder the game ships (the web
// page's data, an app bundle, or a desktop package that carries its font). The font
// library asks the system first and the bundle second.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eng {

class FontLocator {
 public:
  virtual ~FontLocator() = default;
  // The file of `family`; when that family is missing, of another font that covers
  // Japanese (with a warning naming it). "" when there is neither.
  virtual std::string FindFontFile(const std::string& family) = 0;
};

// Fonts the game carries in a folder: a file named after the family (spaces dropped,
// any case, .ttf/.otf/.ttc) wins, else the first font file of the folder by name.
class BundledFontLocator : public FontLocator {
 public:
  explicit BundledFontLocator(std::string folder) : _folder(std::move(folder)) {}
  std::string FindFontFile(const std::string& family) override;
  const std::string& folder() const { return _folder; }

 private:
  std::string _folder;
};

// The platform's own font lookup; a locator that finds nothing where there is none.
std::unique_ptr<FontLocator> MakeSystemFontLocator();

}  // namespace eng
