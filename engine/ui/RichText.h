// engine/ui: rich text markup. `<size=N>` and `<color=#RRGGBB>` / `<color=#RRGGBBAA>`
// nest and close with `</size>` and `</color>`; the text between them becomes runs
// of one size and colour. A tag that is malformed, unknown, unclosed or closes
// nothing stays in the text as it was written, so an author sees the mistake on
// screen. Real newlines stay in the runs (they are hard breaks for the layout); the
// two characters `\n` are left alone.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct TextRun {
  std::string text;  // UTF-8, may contain newlines
  int size = 0;      // font size in the layout's units (canvas units for a Text)
  Color color;
  bool operator==(const TextRun&) const = default;
};

class RichText {
 public:
  // Largest size a tag may ask for; a bigger one is a malformed tag.
  static constexpr int kMaxSize = 999;

  // Runs in reading order; neighbours of the same style are merged and empty runs
  // dropped, so plain text gives one run and "" gives none.
  static std::vector<TextRun> Parse(std::string_view text, int baseSize, Color baseColor);
  // The same text with every recognised tag removed.
  static std::string Strip(std::string_view text);
};

}  // namespace eng
