/*
 * Scores every gap between two characters against a table of weighted n-grams and reports where
 * phrases begin. Load fills the groups and their total from JSON, Margins sums the matching scores
 * for each boundary, and PhraseStarts reduces the margins to yes or no. One process-wide default
 * scorer sits behind a mutex; it is handed out as a shared pointer to const, so readers can go on
 * using it without the lock.
 */
#include "engine/ui/PhraseScorer.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AssetFiles.h"
#include "engine/ui/LineBreaker.h"

namespace eng {

namespace {

struct GroupShape {
  const char* name;
  int offset, length;
};
// Offsets from the boundary: the character just before it is -1, just after it 0.
constexpr GroupShape kShapes[] = {
    {"UW1", -3, 1}, {"UW2", -2, 1}, {"UW3", -1, 1}, {"UW4", 0, 1}, {"UW5", 1, 1}, {"UW6", 2, 1}, {"BW1", -2, 2},
    {"BW2", -1, 2}, {"BW3", 0, 2},  {"TW1", -3, 3}, {"TW2", -2, 3}, {"TW3", -1, 3}, {"TW4", 0, 3},
};

std::u32string Decode(std::string_view utf8) {
  std::u32string out;
  size_t pos = 0;
  while (pos < utf8.size()) out.push_back(LineBreaker::DecodeUtf8(utf8, pos));
  return out;
}

// Function-local statics are built on first use, so the default can be set or read during static
// initialisation too.
std::mutex& DefaultMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<const PhraseScorer>& DefaultSlot() {
  static std::shared_ptr<const PhraseScorer> scorer;
  return scorer;
}

}  // namespace

// Three points use 63 of the 64 bits. The length is not part of the key, which works because each
// group has its own map and one fixed length.
uint64_t PhraseScorer::Key(const char32_t* points, int length) {
  uint64_t key = 0;
  for (int i = 0; i < length; ++i) key = (key << 21) | (uint64_t(points[i]) & 0x1FFFFF);
  return key;
}

bool PhraseScorer::Load(std::string_view json, std::string* error) {
  _groups.clear();
  _total = 0;
  // With exceptions off, a syntax error yields a discarded value, which the is_object test below
  // turns into a normal failure.
  auto doc = nlohmann::json::parse(json, nullptr, false);
  auto fail = [&](const std::string& why) {
    _groups.clear();
    _total = 0;
    if (error) *error = why;
    return false;
  };
  if (!doc.is_object()) return fail("the model is not a JSON object");
  long long total = 0;
  for (const GroupShape& shape : kShapes) {
    auto it = doc.find(shape.name);
    // A missing group is no error: it adds nothing to the scores or the total.
    if (it == doc.end()) continue;
    if (!it->is_object()) return fail(std::string("group ") + shape.name + " is not an object");
    Group group{shape.offset, shape.length, {}};
    for (auto& [gram, score] : it->items()) {
      std::u32string key = Decode(gram);
      // The length is counted in code points, not bytes: "の" is three bytes but one character, so
      // it fits a UW group.
      if (!score.is_number_integer() || int(key.size()) != shape.length)
        return fail(std::string("group ") + shape.name + ": \"" + gram + "\" is not a " +
                    std::to_string(shape.length) + "-character n-gram with a whole-number score");
      group.scores[Key(key.data(), shape.length)] = score.get<int>();
      total += score.get<int>();
    }
    _groups.push_back(std::move(group));
  }
  if (_groups.empty()) return fail("the model has none of the groups UW1..UW6, BW1..BW3, TW1..TW4");
  _total = total;
  return true;
}

std::vector<long long> PhraseScorer::Margins(const std::u32string& text) const {
  const int n = int(text.size());
  std::vector<long long> margins(text.size(), 0);
  if (empty()) return margins;
  for (int i = 1; i < n; ++i) {
    long long score = 0;
    for (const Group& g : _groups) {
      int from = i + g.offset;
      // Windows reaching past either end of the text are skipped: at i = 1, offset -3 gives from =
      // -2.
      if (from < 0 || from + g.length > n) continue;
      if (auto it = g.scores.find(Key(text.data() + from, g.length)); it != g.scores.end()) score += it->second;
    }
    // The base is minus half the model's total: doubled, the sum stays exact.
    margins[size_t(i)] = 2 * score - _total;
  }
  return margins;
}

std::vector<bool> PhraseScorer::PhraseStarts(const std::u32string& text) const {
  std::vector<long long> margins = Margins(text);
  std::vector<bool> starts(margins.size(), false);
  for (size_t i = 1; i < margins.size(); ++i) starts[i] = margins[i] > 0;
  return starts;
}

// The pointer is copied under the lock, so a caller's scorer stays alive even if SetDefault
// replaces it meanwhile.
std::shared_ptr<const PhraseScorer> PhraseScorer::Default() {
  std::lock_guard lock(DefaultMutex());
  return DefaultSlot();
}

void PhraseScorer::SetDefault(std::shared_ptr<const PhraseScorer> scorer) {
  std::lock_guard lock(DefaultMutex());
  DefaultSlot() = std::move(scorer);
}

bool PhraseScorer::LoadDefault(const std::string& path) {
  auto text = ReadAssetFile(path);
  if (!text) {
    LogWarning("PhraseScorer: no phrase model at " + path + "; lines break without phrases");
    return false;
  }
  auto scorer = std::make_shared<PhraseScorer>();
  std::string error;
  if (!scorer->Load(*text, &error)) {
    LogWarning("PhraseScorer: " + path + ": " + error + "; lines break without phrases");
    return false;
  }
  // Installed only once fully loaded; after either failure above, the previous default stays in
  // place.
  SetDefault(std::move(scorer));
  return true;
}

}  // namespace eng
