// engine/ui: where Japanese phrases (文節) begin, so a line can break between
// phrases rather than inside a word (「くだ／さい」). The scores are a BudouX model
// (Apache-2.0, shipped in assets/budoux with its licence): for each boundary
// between two characters, the scores of the 1- to 3-character n-grams around it
// are summed; a sum above half the model's total starts a phrase. The line breaker asks
// the default scorer; without one, lines break where UAX #14 alone allows.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class PhraseScorer {
 public:
  // A model as JSON: {"UW1": {"の": 123, ...}, "BW2": {...}, ...}. False (and the
  // reason in *error) for a document that is not one; the scorer is then empty.
  bool Load(std::string_view json, std::string* error);
  bool empty() const { return _groups.empty(); }

  // For each code point of `text`, how strongly a phrase starts before it: above
  // 0 it does, and the larger the surer (the first code point is no boundary, 0).
  std::vector<long long> Margins(const std::u32string& text) const;
  std::vector<bool> PhraseStarts(const std::u32string& text) const;

  // The scorer the line breaker uses (null: none).
  static std::shared_ptr<const PhraseScorer> Default();
  static void SetDefault(std::shared_ptr<const PhraseScorer> scorer);
  // Reads the model file below the assets folder and makes it the default; one log
  // line and no phrases when it cannot be read or parsed.
  static bool LoadDefault(const std::string& path);

 private:
  // The n-gram groups: "UW1".."UW6" (one character at -3..+2 from the boundary),
  // "BW1".."BW3" (two characters from -2..0), "TW1".."TW4" (three from -3..0).
  struct Group {
    int offset = 0, length = 1;
    std::unordered_map<uint64_t, int> scores;  // by Key()
  };
  // Up to three code points (21 bits each) packed into one number.
  static uint64_t Key(const char32_t* points, int length);
  std::vector<Group> _groups;
  long long _total = 0;  // the sum of every score
};

}  // namespace eng
