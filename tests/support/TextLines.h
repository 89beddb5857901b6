// The texts of a laid-out block, one a line, for tables of expected line breaks.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/TextLayout.h"

inline std::vector<std::string> LineTexts(const eng::TextBlock& block) {
  std::vector<std::string> texts;
  for (const eng::TextLine& line : block.lines) {
    std::string text;
    for (const eng::PositionedRun& run : line.runs) text += run.text;
    texts.push_back(text);
  }
  return texts;
}
