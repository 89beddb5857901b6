// The line breaker's answer for a text as the text itself with a mark after every
// boundary of a given kind, so a table of expected breaks reads as Japanese.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/LineBreaker.h"

// One mark per kind of boundary; '\0' leaves that kind unmarked.
struct BreakMarkSet {
  char allowed = 0, mandatory = 0, character = 0;
};

inline std::string MarkBreakKinds(const std::string& text, BreakMarkSet marks) {
  std::vector<eng::BreakKind> breaks = eng::LineBreaker::Analyse(text);
  std::string marked;
  for (size_t i = 0; i < text.size(); ++i) {
    marked += text[i];
    char mark = breaks[i] == eng::BreakKind::Allowed     ? marks.allowed
                : breaks[i] == eng::BreakKind::Mandatory ? marks.mandatory
                : breaks[i] == eng::BreakKind::Char      ? marks.character
                                                         : 0;
    if (mark) marked += mark;
  }
  return marked;
}
