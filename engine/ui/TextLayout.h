// engine/ui: lays styled runs out into lines for a box. Widths come from a callback,
// so the layout runs (and is tested) without any font; FontLibrary gives the real
// one. Sizes and coordinates are in the box's own units (canvas units for a Text,
// whatever the window size), y down: x from the box's left edge, y from the top of
// the text block, and TextBlock::top places the block in the box.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RichText.h"

namespace eng {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// "MiddleCenter" -> TextAnchor::MiddleCenter; nullopt for any other text.
std::optional<TextAnchor> ParseTextAnchor(std::string_view name);
const char* TextAnchorName(TextAnchor anchor);

struct FontMetrics {
  float ascent = 0;      // baseline below the line top
  float descent = 0;     // below the baseline, positive
  float lineHeight = 0;  // distance from one line to the next at line spacing 1
};

struct TextMeasurer {
  // Advance width of a UTF-8 string (no newlines) at a size.
  std::function<float(std::string_view utf8, int size)> width;
  // Vertical metrics of a size; when empty: ascent 0.8, descent 0.2, line height 1 (× size).
  std::function<FontMetrics(int size)> metrics;
};

struct LayoutSettings {
  float width = 0;   // box width; with wrap on and width <= 0 nothing wraps
  float height = 0;  // box height, for the vertical alignment
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  bool wrap = true;  // off: only hard breaks end a line
};

struct PositionedRun {
  std::string text;
  int size = 0;
  Color color;
  float x = 0;         // from the box's left edge
  float top = 0;       // top of this size's line box, from the block top (baseline - ascent)
  float baseline = 0;  // from the block top
  float width = 0;
};

struct TextLine {
  std::vector<PositionedRun> runs;  // empty for an empty line
  float x = 0, width = 0;
  float top = 0, baseline = 0, height = 0;  // height: the tallest line height in the line
};

struct TextBlock {
  std::vector<TextLine> lines;
  float width = 0;   // widest line
  float height = 0;  // from the first line's top to the last line's bottom
  float top = 0;     // where the block's top sits below the box top (vertical alignment)
  float left = 0;    // leftmost line x (negative when an unwrapped line overflows)
  TextAnchor alignment = TextAnchor::UpperLeft;  // the one it was laid out with
};

class TextLayout {
 public:
  static TextBlock Layout(const std::vector<TextRun>& runs, const LayoutSettings& settings,
                          const TextMeasurer& measurer);
  // Where a block of this height starts below the top of a box of `boxHeight`.
  static float BlockTop(TextAnchor alignment, float blockHeight, float boxHeight);
};

}  // namespace eng
