/*
 * Parses size and colour markup into runs of uniform style. Tokenize cuts the source into literal
 * and tag tokens that cover every byte in order, MatchTags marks the tags that have a partner, and
 * Parse walks the tokens with a stack per style, printing unmatched tags as text. Strip reuses
 * Parse and keeps only the characters, so both agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <string>

namespace eng {

namespace {

enum class TagKind { Size, Color };

struct Token {
  size_t begin = 0, end = 0;  // bytes of the source the token covers
  bool isTag = false;
  bool closing = false;
  TagKind kind = TagKind::Size;
  int size = 0;
  Color color;
  bool matched = false;  // a tag whose partner was found; the others print as text
};

bool ParseSizeValue(std::string_view value, int* out) {
  if (value.empty() || value.size() > 3) return false;
  int n = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
  // The whole value must be digits: "40px" stops early and is refused. A minus sign does parse, so
  // the range test below is what rejects "-5".
  if (error != std::errc() || end != value.data() + value.size()) return false;
  if (n < 1 || n > RichText::kMaxSize) return false;
  *out = n;
  return true;
}

// Reads the tag body between '<' and '>' into `token`; false when it is no tag of ours.
bool ParseTag(std::string_view body, Token* token) {
  if (body == "/size" || body == "/color") {
    token->closing = true;
    token->kind = body == "/size" ? TagKind::Size : TagKind::Color;
    return true;
  }
  constexpr std::string_view kSize = "size=", kColor = "color=";
  if (body.starts_with(kSize)) {
    token->kind = TagKind::Size;
    return ParseSizeValue(body.substr(kSize.size()), &token->size);
  }
  if (body.starts_with(kColor)) {
    token->kind = TagKind::Color;
    // Copied because FromHex takes a C string and the view is not null-terminated at its end.
    std::string hex(body.substr(kColor.size()));
    return Color::FromHex(hex.c_str(), &token->color);
  }
  return false;
}

// "a<size=20>b" gives text 0-1, tag 1-10 and text 10-11.
std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  size_t textStart = 0;
  auto flushText = [&](size_t upTo) {
    if (upTo <= textStart) return;
    Token literal;
    literal.begin = textStart, literal.end = upTo;
    tokens.push_back(literal);
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '<') continue;
    size_t close = text.find_first_of("<>", i + 1);
    // Another '<' before the '>' makes this one literal; the loop then tries the later one, so
    // "<<size=20>" still yields a tag.
    if (close == std::string_view::npos || text[close] != '>') continue;
    Token tag;
    tag.begin = i, tag.end = close + 1, tag.isTag = true;
    // textStart is left alone here, so a rejected tag becomes part of the surrounding literal.
    if (!ParseTag(text.substr(i + 1, close - i - 1), &tag)) continue;
    flushText(i);
    tokens.push_back(tag);
    textStart = close + 1;
    i = close;
  }
  flushText(text.size());
  return tokens;
}

// Pairs each closing tag with the innermost open tag of its kind. Sizes and colours
// keep their own stacks, so "<size=40><color=#ff0000>a</size>b</color>" still pairs.
void MatchTags(std::vector<Token>& tokens) {
  std::vector<size_t> open[2];
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (!t.isTag) continue;
    auto& stack = open[t.kind == TagKind::Size ? 0 : 1];
    if (!t.closing) {
      stack.push_back(i);
    } else if (!stack.empty()) {
      // Opening tags still on a stack at the end stay unmatched: in "<size=20><size=30>a</size>"
      // only the inner one pairs, and "<size=20>" prints as text.
      tokens[stack.back()].matched = true;
      t.matched = true;
      stack.pop_back();
    }
  }
}

void Append(std::vector<TextRun>& runs, std::string_view text, int size, Color color) {
  if (text.empty()) return;
  // Merging here hides tags that change nothing and joins an unmatched tag with the text around
  // it.
  if (!runs.empty() && runs.back().size == size && runs.back().color == color) {
    runs.back().text += text;
  } else {
    runs.push_back({std::string(text), size, color});
  }
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, int baseSize, Color baseColor) {
  std::vector<Token> tokens = Tokenize(text);
  MatchTags(tokens);
  // The base style at the bottom is never popped: each matched closing tag follows its own matched
  // opening tag, so pushes and pops balance.
  std::vector<int> sizes{baseSize};
  std::vector<Color> colors{baseColor};
  std::vector<TextRun> runs;
  for (const Token& t : tokens) {
    std::string_view source = text.substr(t.begin, t.end - t.begin);
    if (!t.isTag || !t.matched) {
      Append(runs, source, sizes.back(), colors.back());
    } else if (t.kind == TagKind::Size) {
      t.closing ? sizes.pop_back() : sizes.push_back(t.size);
    } else {
      t.closing ? colors.pop_back() : colors.push_back(t.color);
    }
  }
  return runs;
}

std::string RichText::Strip(std::string_view text) {
  std::string plain;
  // The size and colour passed here are placeholders; only the text of the runs is used.
  for (const TextRun& run : Parse(text, 1, Color()))
    plain += run.text;
  return plain;
}

}  // namespace eng
