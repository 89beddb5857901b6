#include "engine/ui/LineBreaker.h"

#include <linebreak.h>

#include <algorithm>
#include <iterator>
#include <mutex>

#include "engine/ui/PhraseScorer.h"

namespace eng {

namespace {

// Characters that must not begin a line. libunibreak already keeps most closing
// punctuation off the line start, but it treats small kana and the long vowel mark
// (UAX #14 class CJ) as ideographs, so those are the ones this list really adds.
constexpr char32_t kNoStart[] = {
    U'。', U'、', U'，', U'．', U'：', U'；', U'！', U'？', U'・', U'ー', U'〜', U'～',
    U'」', U'』', U'）', U'］', U'｝', U'〕', U'〉', U'》', U'】', U'〙', U'〗', U'〟',
    U'’', U'”', U'々', U'ゝ', U'ゞ', U'ヽ', U'ヾ', U'゛', U'゜',
    U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ', U'ゅ', U'ょ', U'ゎ', U'ゕ', U'ゖ',
    U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ', U'ュ', U'ョ', U'ヮ', U'ヵ', U'ヶ',
    // half-width forms
    U'｡', U'､', U'｣', U'･', U'ｰ', U'ｧ', U'ｨ', U'ｩ', U'ｪ', U'ｫ', U'ｬ', U'ｭ', U'ｮ', U'ｯ',
};

// Characters that must not end a line.
constexpr char32_t kNoEnd[] = {
    U'「', U'『', U'（', U'［', U'｛', U'〔', U'〈', U'《', U'【', U'〘', U'〖', U'〝',
    U'‘', U'“', U'｢',
};

bool Contains(const char32_t* begin, const char32_t* end, char32_t c) {
  return std::find(begin, end, c) != end;
}

// Code points that belong to the character before them: a cut in front of one
// would tear a visible character apart.
bool ExtendsPrevious(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) ||
         (c >= 0x3099 && c <= 0x309A) || (c >= 0xE0100 && c <= 0xE01EF) ||
         (c >= 0x1F3FB && c <= 0x1F3FF) || c == 0x200D;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

void InitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { init_linebreak(); });
}

}  // namespace

bool LineBreaker::CanStartLine(char32_t c) {
  return !Contains(std::begin(kNoStart), std::end(kNoStart), c);
}

bool LineBreaker::CanEndLine(char32_t c) {
  return !Contains(std::begin(kNoEnd), std::end(kNoEnd), c);
}

bool LineBreaker::IsNewline(char32_t c) {
  return c == U'\n' || c == U'\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 ||
         c == 0x2029;
}

char32_t LineBreaker::DecodeUtf8(std::string_view text, size_t& pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char b0 = byte(pos);
  int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || pos + length > text.size()) {
    pos += 1;
    return length == 1 ? b0 : 0xFFFD;
  }
  char32_t c = length == 1 ? b0 : b0 & (0xFF >> (length + 1));
  for (int i = 1; i < length; ++i) {
    unsigned char b = byte(pos + i);
    if ((b & 0xC0) != 0x80) {
      pos += 1;
      return 0xFFFD;
    }
    c = (c << 6) | (b & 0x3F);
  }
  pos += length;
  return c;
}

// Between two Japanese characters, an opportunity inside a phrase becomes a
// character boundary: the line filler takes it only to cut a phrase too wide for
// a line of its own. A phrase longer than kLongestWholePhrase is split where a
// phrase most nearly starts, until each piece is short enough, so a line is never
// left emptier than that for a phrase's sake.
void LineBreaker::KeepPhrasesWhole(std::string_view text, const PhraseScorer& scorer, std::vector<BreakKind>& kinds) {
  std::u32string points;
  std::vector<size_t> lastByte;  // of each code point
  for (size_t pos = 0; pos < text.size();) {
    points.push_back(DecodeUtf8(text, pos));
    lastByte.push_back(pos - 1);
  }
  const std::vector<long long> margins = scorer.Margins(points);
  // Boundary k lies between code points k - 1 and k.
  auto japanese = [&](size_t k) { return IsJapanese(points[k - 1]) && IsJapanese(points[k]); };
  auto open = [&](size_t k) { return kinds[lastByte[k - 1]] == BreakKind::Allowed && japanese(k); };
  std::vector<bool> keep(points.size(), false);
  std::vector<std::pair<size_t, size_t>> pieces;
  for (size_t from = 0; from < points.size();) {
    size_t to = from + 1;
    while (to < points.size() && margins[to] <= 0) ++to;
    if (to < points.size()) keep[to] = true;
    pieces.push_back({from, to});
    from = to;
  }
  while (!pieces.empty()) {
    auto [from, to] = pieces.back();
    pieces.pop_back();
    if (to - from <= kLongestWholePhrase) continue;
    size_t best = 0;
    // Not one character off either end: 「か／かっている」 reads worse than a short line.
    for (size_t k = from + 2; k + 2 <= to; ++k)
      if (open(k) && (best == 0 || margins[k] > margins[best])) best = k;
    if (best == 0) continue;  // nowhere to split: the filler cuts it if it must
    keep[best] = true;
    pieces.push_back({from, best});
    pieces.push_back({best, to});
  }
  for (size_t k = 1; k < points.size(); ++k)
    if (open(k) && !keep[k]) kinds[lastByte[k - 1]] = BreakKind::Char;
}

bool LineBreaker::IsJapanese(char32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) ||  // CJK punctuation, hiragana, katakana
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||  // ideographs
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);   // compatibility, full and half width
}

std::vector<BreakKind> LineBreaker::Analyse(std::string_view text) {
  std::vector<BreakKind> result(text.size(), BreakKind::None);
  if (text.empty()) return result;
  InitOnce();
  // libunibreak gets the code points as we decode them, so a malformed byte is one
  // U+FFFD for both of us (its own UTF-8 reader would fall out of step with ours).
  std::vector<utf32_t> points;
  std::vector<size_t> lastByte;  // of each code point
  for (size_t pos = 0; pos < text.size();) {
    points.push_back(DecodeUtf8(text, pos));
    lastByte.push_back(pos - 1);
  }
  std::vector<char> rawPoints(points.size());
  set_linebreaks_utf32(points.data(), points.size(), "ja", rawPoints.data());
  std::vector<char> raw(text.size(), LINEBREAK_INSIDEACHAR);
  for (size_t i = 0; i < points.size(); ++i) raw[lastByte[i]] = rawPoints[i];

  // Walk code point by code point; the boundary after a code point sits on its last byte.
  size_t pos = 0;
  char32_t current = DecodeUtf8(text, pos);
  while (pos < text.size()) {
    size_t boundary = pos - 1;
    char32_t next = DecodeUtf8(text, pos);
    BreakKind kind = BreakKind::Char;
    if (raw[boundary] == LINEBREAK_MUSTBREAK) {
      kind = BreakKind::Mandatory;
    } else if (ExtendsPrevious(next) || current == 0x200D) {
      kind = BreakKind::None;
    } else if (!CanEndLine(current) || !CanStartLine(next)) {
      kind = BreakKind::None;
    } else if (raw[boundary] == LINEBREAK_ALLOWBREAK) {
      kind = BreakKind::Allowed;
    } else if (IsSpace(next) || IsNewline(next) || IsNewline(current)) {
      kind = BreakKind::None;  // a cut before a space would start the next line with it
    }
    result[boundary] = kind;
    current = next;
  }
  if (auto scorer = PhraseScorer::Default()) KeepPhrasesWhole(text, *scorer, result);
  return result;
}

}  // namespace eng
