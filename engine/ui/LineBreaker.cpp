#include "engine/ui/LineBreaker.h"

#include <linebreak.h>

#include <algorithm>
#include <iterator>
#include <mutex>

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
  return result;
}

}  // namespace eng
