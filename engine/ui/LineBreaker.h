// engine/ui: where a line of UTF-8 text may break. Unicode line breaking (UAX #14)
// comes from libunibreak; on top of it we keep the Japanese rules that it leaves
// loose: no line starts with 。、」）ー！？・ or a small kana, none ends with 「（.
// With a phrase model (PhraseScorer::Default), Japanese breaks fall between
// phrases (文節): 「ください。」 stays whole. Knows nothing of fonts, widths or the game.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

class PhraseScorer;

// What may happen at the boundary after a byte.
enum class BreakKind : uint8_t {
  None,       // never break here (inside a character, a cluster, or a kinsoku pair)
  Char,       // not a line-break opportunity, but a character boundary a word that
              // does not fit alone may be cut at
  Allowed,    // a line may break here
  Mandatory,  // a hard break (after a newline)
};

class LineBreaker {
 public:
  // One entry per byte of `text`: entry i tells what may happen between byte i and
  // byte i + 1. The end of the text is reported as None (it is no break at all).
  static std::vector<BreakKind> Analyse(std::string_view text);

  // The Japanese rules as single characters.
  static bool CanStartLine(char32_t c);
  static bool CanEndLine(char32_t c);

  // Decodes the code point at `pos` and advances `pos` past it. A malformed byte
  // decodes as U+FFFD and advances by one, so every loop ends.
  static char32_t DecodeUtf8(std::string_view text, size_t& pos);
  static bool IsNewline(char32_t c);
  // Kana, kanji and the Japanese punctuation and full-width forms.
  static bool IsJapanese(char32_t c);

  // Phrases up to this many characters are kept on one line.
  static constexpr size_t kLongestWholePhrase = 7;

 private:
  static void KeepPhrasesWhole(std::string_view text, const PhraseScorer& scorer, std::vector<BreakKind>& kinds);
};

}  // namespace eng
