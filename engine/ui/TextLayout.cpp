/*
 * Breaks styled runs into lines and positions them in a box, with y growing downwards. Layout
 * joins the runs in a FlatText, LineFiller chooses a byte range for each line, BuildLine measures
 * a range and places its pieces, and MoveDown shifts the line to its place in the block. Widths
 * and font metrics come from the caller's TextMeasurer. Line positions are relative to the block's
 * top, and block.top alone carries the vertical alignment.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <array>

#include "engine/ui/LineBreaker.h"

namespace eng {

namespace {

// In the order of the TextAnchor values, three columns per row: MiddleRight is index 5, so Column
// gives 2 and Row gives 1. Reordering the names breaks both parsing and naming.
constexpr std::array<const char*, 9> kAnchorNames = {
    "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight",
};

int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 center, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

// Width slack so a line measured at exactly the box width is not wrapped by rounding.
constexpr float kFitSlack = 0.01f;

bool IsTrailingSpace(char c) { return c == ' ' || c == '\t'; }

// Byte length of the newline sequence that ends `text` (0 when there is none).
size_t TerminatorLength(std::string_view text) {
  // Tested before the single characters, or "\r\n" would count as 1 and leave the '\r' in the
  // line.
  if (text.ends_with("\r\n")) return 2;
  // UTF-8 for U+2028 and U+2029, the line and paragraph separators; the next test is U+0085, next
  // line.
  if (text.ends_with("\xE2\x80\xA8") || text.ends_with("\xE2\x80\xA9")) return 3;
  if (text.ends_with("\xC2\x85")) return 2;
  if (!text.empty()) {
    char c = text.back();
    if (c == '\n' || c == '\r' || c == '\v' || c == '\f') return 1;
  }
  return 0;
}

// Half-open byte range into FlatText's joined string; from == to is an empty line.
struct LineRange {
  size_t from = 0, to = 0;
};

// The runs seen as one string, so breaks are found across run boundaries.
class FlatText {
 public:
  // Keeps a reference to the runs, so they must outlive this object. The text itself is copied,
  // and the pieces handed out are views into that copy.
  explicit FlatText(const std::vector<TextRun>& runs) : _runs(runs) {
    for (const TextRun& run : runs) {
      _starts.push_back(_plain.size());
      _plain += run.text;
    }
  }
  const std::string& Plain() const { return _plain; }
  size_t RunCount() const { return _runs.size(); }
  const TextRun& Run(size_t i) const { return _runs[i]; }
  size_t RunStart(size_t i) const { return _starts[i]; }
  size_t RunEnd(size_t i) const { return _starts[i] + _runs[i].text.size(); }
  // The run holding byte `pos` (the last run for the end of the text).
  size_t RunAt(size_t pos) const {
    auto it = std::upper_bound(_starts.begin(), _starts.end(), pos);
    // Picks the last run starting at or before pos. For runs "ab", "", "cd" the starts are 0, 2,
    // 2, so byte 2 finds "cd"; a trailing empty run is stepped over backwards.
    size_t index = it == _starts.begin() ? 0 : size_t(it - _starts.begin()) - 1;
    while (index > 0 && _runs[index].text.empty()) --index;
    return index;
  }
  // Calls f(runIndex, pieceText) for each run's share of [from, to).
  template <typename F>
  void ForEachPiece(size_t from, size_t to, F&& f) const {
    // An empty range starts past the last run, so f is not called at all.
    for (size_t i = from < to ? RunAt(from) : _runs.size(); i < _runs.size(); ++i) {
      size_t a = std::max(from, RunStart(i)), b = std::min(to, RunEnd(i));
      if (RunStart(i) >= to) break;
      if (a < b) f(i, std::string_view(_plain).substr(a, b - a));
    }
  }

 private:
  const std::vector<TextRun>& _runs;
  std::vector<size_t> _starts;
  std::string _plain;
};

// Greedy line filling: a line takes break opportunities while they fit; a word too
// wide for a line on its own is cut at a character boundary.
class LineFiller {
 public:
  // Text, settings and measurer are held by reference and must outlive the filler. _breaks is
  // indexed by byte: entry i tells whether a line may end after byte i.
  LineFiller(const FlatText& text, const LayoutSettings& settings, const TextMeasurer& measurer)
      : _text(text), _settings(settings), _measurer(measurer),
        _breaks(LineBreaker::Analyse(text.Plain())) {}

  // Moves the collected lines out, so it is meant to be called once per filler.
  std::vector<LineRange> Fill() {
    const std::string& plain = _text.Plain();
    size_t start = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
      if (_breaks[i] != BreakKind::Mandatory) continue;
      // The newline's own bytes are left out of the line: "ab\ncd" gives 0-2 and 3-5.
      FillParagraph(start, i + 1 - TerminatorLength(std::string_view(plain).substr(start, i + 1 - start)));
      start = i + 1;
    }
    std::string_view last = std::string_view(plain).substr(start);
    size_t terminator = TerminatorLength(last);
    FillParagraph(start, plain.size() - terminator);
    // A closing newline opens one more, empty line. If its break was already marked Mandatory,
    // start has passed it, terminator is 0 and the call above has added that line.
    if (terminator > 0) _lines.push_back({plain.size(), plain.size()});  // text ends with a newline
    return std::move(_lines);
  }

  float Measure(size_t from, size_t to) const {
    float w = 0;
    _text.ForEachPiece(from, to, [&](size_t run, std::string_view piece) {
      // Each piece is measured at its own run's size. Without a width function everything measures
      // 0 and so fits.
      w += _measurer.width ? _measurer.width(piece, _text.Run(run).size) : 0;
    });
    return w;
  }

  size_t TrimEnd(size_t from, size_t to) const {
    while (to > from && IsTrailingSpace(_text.Plain()[to - 1])) --to;
    return to;
  }

 private:
  bool Wraps() const { return _settings.wrap && _settings.width > 0; }
  bool Fits(size_t from, size_t to) const {
    // Trailing spaces do not count towards the fit, so a space after the last word cannot push
    // that word to the next line.
    return Measure(from, TrimEnd(from, to)) <= _settings.width + kFitSlack;
  }

  void FillParagraph(size_t from, size_t to) {
    if (!Wraps() || from == to) {
      _lines.push_back({from, to});
      return;
    }
    // Candidate line ends, ascending, with the paragraph's end always last.
    std::vector<size_t> ends;
    for (size_t i = from; i + 1 < to; ++i)
      if (_breaks[i] == BreakKind::Allowed) ends.push_back(i + 1);
    ends.push_back(to);

    size_t lineStart = from, lastFit = 0;
    bool haveFit = false;
    // With one unit per character and width 5, "aa bb cc" has ends 3, 6 and 8. 3 and 6 fit, the
    // latter without its space; 8 does not, so 0-5 is pushed and 8 is tried again from byte 6. k
    // advances only when an end fits or has been passed.
    for (size_t k = 0; k < ends.size();) {
      size_t end = ends[k];
      if (end <= lineStart) {
        ++k;
      } else if (Fits(lineStart, end)) {
        lastFit = end, haveFit = true, ++k;
      } else if (haveFit) {
        PushSoft(lineStart, lastFit);
        lineStart = lastFit, haveFit = false;
      } else {
        // Nothing fits from lineStart, so the word is cut. The rest is tried again against the
        // same end and may be cut several times.
        size_t cut = CutWord(lineStart, end);
        PushSoft(lineStart, cut);
        lineStart = cut;
      }
    }
    // The remainder keeps its trailing spaces, unlike soft-wrapped lines. Nothing remains if a cut
    // landed exactly on the end.
    if (lineStart < to) _lines.push_back({lineStart, to});
  }

  void PushSoft(size_t from, size_t to) { _lines.push_back({from, TrimEnd(from, to)}); }

  // The longest prefix of [from, end) that fits and ends on a character boundary;
  // at least one character, so every line makes progress.
  size_t CutWord(size_t from, size_t end) const {
    // 0 can stand for "none" because each candidate is i + 1, at least 1.
    size_t best = 0, first = 0;
    for (size_t i = from; i + 1 < end; ++i) {
      if (_breaks[i] != BreakKind::Char && _breaks[i] != BreakKind::Allowed) continue;
      if (first == 0) first = i + 1;
      if (!Fits(from, i + 1)) break;
      best = i + 1;
    }
    if (best) return best;
    // Even the first character is too wide: take it anyway, or the whole word if it has no inner
    // boundary.
    return first ? first : end;
  }

  const FlatText& _text;
  const LayoutSettings& _settings;
  const TextMeasurer& _measurer;
  std::vector<BreakKind> _breaks;
  std::vector<LineRange> _lines;
};

FontMetrics MetricsOf(const TextMeasurer& measurer, int size) {
  if (measurer.metrics) return measurer.metrics(size);
  return {0.8f * size, 0.2f * size, float(size)};
}

// Negative when the line is wider than the box: 140 centred in 100 starts at -20 and overhangs
// both sides equally.
float LineX(TextAnchor alignment, float lineWidth, float boxWidth) {
  switch (Column(alignment)) {
    case 1: return (boxWidth - lineWidth) / 2;
    case 2: return boxWidth - lineWidth;
    default: return 0;
  }
}

TextLine BuildLine(const FlatText& text, LineRange range,
                   const LayoutSettings& settings, const TextMeasurer& measurer) {
  TextLine line;
  FontMetrics tallest;
  auto grow = [&](int size) {
    FontMetrics m = MetricsOf(measurer, size);
    tallest.ascent = std::max(tallest.ascent, m.ascent);
    tallest.descent = std::max(tallest.descent, m.descent);
    tallest.lineHeight = std::max(tallest.lineHeight, m.lineHeight);
  };
  text.ForEachPiece(range.from, range.to, [&](size_t run, std::string_view piece) {
    const TextRun& source = text.Run(run);
    float w = measurer.width ? measurer.width(piece, source.size) : 0;
    // The width so far is the piece's x: pieces 30 and 20 wide start at 0 and 30. The alignment
    // shift is added below, once the full width is known.
    line.runs.push_back({std::string(piece), source.size, source.color, line.width, 0, 0, w});
    line.width += w;
    grow(source.size);
  });
  if (line.runs.empty()) grow(text.Run(text.RunAt(range.from)).size);  // an empty line keeps its size's height
  line.x = LineX(settings.alignment, line.width, settings.width);
  line.baseline = tallest.ascent;
  line.height = tallest.lineHeight;
  for (PositionedRun& run : line.runs) {
    run.x += line.x;
    run.baseline = line.baseline;
    run.top = line.baseline - MetricsOf(measurer, run.size).ascent;
  }
  return line;
}

// Runs carry their own vertical positions, so they must move together with the line.
void MoveDown(TextLine& line, float dy) {
  line.top += dy;
  line.baseline += dy;
  for (PositionedRun& run : line.runs) {
    run.top += dy;
    run.baseline += dy;
  }
}

}  // namespace

std::optional<TextAnchor> ParseTextAnchor(std::string_view name) {
  for (size_t i = 0; i < kAnchorNames.size(); ++i)
    if (name == kAnchorNames[i]) return static_cast<TextAnchor>(i);
  return std::nullopt;
}

const char* TextAnchorName(TextAnchor anchor) {
  size_t i = static_cast<size_t>(anchor);
  // Values outside the table fall back to the first name.
  return i < kAnchorNames.size() ? kAnchorNames[i] : "UpperLeft";
}

float TextLayout::BlockTop(TextAnchor alignment, float blockHeight, float boxHeight) {
  switch (Row(alignment)) {
    case 1: return (boxHeight - blockHeight) / 2;
    case 2: return boxHeight - blockHeight;
    default: return 0;
  }
}

TextBlock TextLayout::Layout(const std::vector<TextRun>& runs, const LayoutSettings& settings,
                             const TextMeasurer& measurer) {
  TextBlock block;
  block.alignment = settings.alignment;
  FlatText text(runs);
  // Returns before any line is built, which also guarantees RunAt a run that is not empty. The
  // block has no lines but still gets a top: 50 for a middle anchor in a box 100 high.
  if (text.Plain().empty()) {
    block.top = BlockTop(settings.alignment, 0, settings.height);
    return block;
  }
  LineFiller filler(text, settings, measurer);
  // A negative spacing would stack later lines upwards, so it counts as 0.
  float spacing = std::max(0.0f, settings.lineSpacing);
  float y = 0;
  std::vector<LineRange> ranges = filler.Fill();
  for (size_t i = 0; i < ranges.size(); ++i) {
    TextLine line = BuildLine(text, ranges[i], settings, measurer);
    MoveDown(line, y);
    bool lastLine = i + 1 == ranges.size();
    // The last line ends at its own height: spacing is the distance between lines.
    if (lastLine) block.height = y + line.height;
    y += line.height * spacing;
    block.width = std::max(block.width, line.width);
    // The first line sets the left edge, since starting from the default 0 would hide a block that
    // begins further right.
    block.left = i == 0 ? line.x : std::min(block.left, line.x);
    block.lines.push_back(std::move(line));
  }
  block.top = BlockTop(settings.alignment, block.height, settings.height);
  return block;
}

}  // namespace eng
