/*
 * Works out which pixels must be repainted when one list of drawing calls replaces another, and
 * which calls matter within an area. Damage first matches the two lists, then gathers the areas of
 * the unmatched calls into a few rectangles, and last grows those for calls that cannot be drawn
 * in part. FirstVisibleOp and UncoveredPart answer the other question, from what later opaque
 * calls hide. Areas that may change are rounded outwards and areas that hide are rounded inwards,
 * so an error costs extra drawing and not a stale pixel.
 */
#include "engine/render/Damage.h"

#include <algorithm>
#include <cmath>

namespace eng {

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  PixelRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
  // An empty result becomes the zero rectangle, so empty intersections compare equal wherever the
  // inputs lay.
  return r.empty() ? PixelRect{} : r;
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  // Without these two checks an empty zero rectangle would stretch the union to the origin.
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool Overlap(const PixelRect& a, const PixelRect& b) { return !Intersect(a, b).empty(); }

PixelRect FromXywh(const int xywh[4]) { return {xywh[0], xywh[1], xywh[0] + xywh[2], xywh[1] + xywh[3]}; }

namespace {

PixelRect Around(float x0, float y0, float x1, float y1, int margin) {
  // Floor and ceil take in pixels touched only in part: 10.3 to 15.3 with margin 1 gives 9 to 17.
  return {int(std::floor(x0)) - margin, int(std::floor(y0)) - margin, int(std::ceil(x1)) + margin,
          int(std::ceil(y1)) + margin};
}

PixelRect Shape(const DrawOp& op) {
  const float* d = op.dst;
  switch (op.kind) {
    case DrawOp::Clear:
      return FromXywh(op.clip);
    case DrawOp::Fill:
    case DrawOp::Copy:
      return Around(d[0], d[1], d[0] + d[2], d[1] + d[3], 1);
    case DrawOp::CopyEx: {
      double turn = op.angle * M_PI / 180;
      float c = float(std::fabs(std::cos(turn))), s = float(std::fabs(std::sin(turn)));
      // Half the size of the upright box around the turned rectangle: 100x20 at 90 degrees has c
      // about 0 and s 1, so hw is 10 and hh is 50.
      float hw = (d[2] * c + d[3] * s) / 2, hh = (d[2] * s + d[3] * c) / 2;
      float cx = d[0] + d[2] / 2, cy = d[1] + d[3] / 2;
      return Around(cx - hw, cy - hh, cx + hw, cy + hh, 2);
    }
    case DrawOp::Quad: {
      float x0 = op.quad[0], x1 = x0, y0 = op.quad[1], y1 = y0;
      for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, op.quad[i * 2]), x1 = std::max(x1, op.quad[i * 2]);
        y0 = std::min(y0, op.quad[i * 2 + 1]), y1 = std::max(y1, op.quad[i * 2 + 1]);
      }
      return Around(x0, y0, x1, y1, 1);
    }
  }
  return {};
}

// Marks the calls of a shortest edit script's common part (Myers' greedy walk);
// false when more than `maxEdits` calls differ.
bool MarkCommon(const std::vector<DrawOp>& a, const std::vector<DrawOp>& b, int maxEdits, std::vector<char>& keptA,
                std::vector<char>& keptB) {
  keptA.assign(a.size(), 0);
  keptB.assign(b.size(), 0);
  size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) keptA[head] = keptB[head] = 1, ++head;
  size_t tail = 0;
  // The tail stops where the head ended, so no call is matched twice: [P, P] against [P] gives
  // head 1 and tail 0.
  while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
    keptA[a.size() - 1 - tail] = keptB[b.size() - 1 - tail] = 1, ++tail;
  const int n = int(a.size() - head - tail), m = int(b.size() - head - tail);
  if (n == 0 || m == 0) return n + m <= maxEdits;
  // Each edit shifts the walk by one diagonal, so fewer than |n - m| edits cannot reach the end.
  // This also keeps offset + n - m inside a row.
  if (std::abs(n - m) > maxEdits) return false;
  auto same = [&](int x, int y) { return a[head + size_t(x)] == b[head + size_t(y)]; };
  // ends[d][k]: how far (in a) the walk with d edits gets on diagonal k = x - y
  // (-1: nowhere); down[d][k]: whether its last edit took a call of b.
  const int offset = maxEdits + 1, width = 2 * maxEdits + 3;
  std::vector<std::vector<int>> ends;
  std::vector<std::vector<char>> downs;
  std::vector<int> v(size_t(width), -1);
  // A seed on diagonal 1 lets round 0 start at x = 0, y = 0 as if it came from above.
  v[size_t(offset + 1)] = 0;
  // Diagonals go by twos because an edit changes k by one. A replaced call costs two edits: for
  // [Q] against [S], round 0 stays at x = 0, round 1 reaches k = -1 and k = 1, and round 2 arrives
  // at x = 1, y = 1.
  for (int d = 0; d <= maxEdits; ++d) {
    std::vector<int> prev = v;
    std::vector<char> down(size_t(width), 0);
    for (int k = -d; k <= d; k += 2) {
      int fromAbove = prev[size_t(offset + k + 1)];  // one more call of b
      int fromLeft = prev[size_t(offset + k - 1)];   // one more call of a
      int xDown = fromAbove >= 0 && fromAbove - k <= m ? fromAbove : -1;
      int xRight = fromLeft >= 0 && fromLeft + 1 <= n && fromLeft + 1 - k <= m ? fromLeft + 1 : -1;
      if (xDown < 0 && xRight < 0) {
        v[size_t(offset + k)] = -1;
        continue;
      }
      bool tookB = xDown >= xRight;
      int x = tookB ? xDown : xRight, y = x - k;
      if (y < 0) {
        v[size_t(offset + k)] = -1;
        continue;
      }
      while (x < n && y < m && same(x, y)) ++x, ++y;
      v[size_t(offset + k)] = x;
      down[size_t(offset + k)] = tookB;
    }
    ends.push_back(v);
    downs.push_back(down);
    if (n - m < -d || n - m > d || v[size_t(offset + n - m)] != n) continue;
    // Walk back, keeping the diagonal runs.
    int x = n, y = m;
    auto keep = [&] { keptA[head + size_t(x - 1)] = keptB[head + size_t(y - 1)] = 1, --x, --y; };
    // Each turn undoes one edit: the calls matched after it are kept down to midX, then x and y
    // jump to where the previous round ended on diagonal pk.
    for (int e = d; e > 0; --e) {
      int k = x - y;
      bool tookB = downs[size_t(e)][size_t(offset + k)];
      int pk = tookB ? k + 1 : k - 1;
      int px = ends[size_t(e - 1)][size_t(offset + pk)], py = px - pk;
      int midX = tookB ? px : px + 1;
      while (x > midX) keep();
      x = px, y = py;
    }
    while (x > 0 && y > 0) keep();
    return true;
  }
  return false;
}

// Keeps the rectangles in the list from overlapping. A merged rectangle may now reach others, so
// the search starts again until nothing is hit.
void AddMerged(std::vector<PixelRect>& rects, PixelRect r) {
  if (r.empty()) return;
  for (;;) {
    auto hit = std::find_if(rects.begin(), rects.end(), [&](const PixelRect& o) {
      // Touching or close enough that one rectangle costs less than two.
      PixelRect u = Union(o, r);
      // Merges when the union is at most a quarter larger than both areas together: two 10x10
      // squares with a gap of 2 do (220 against 200), with a gap of 6 they don't (260).
      return Overlap(o, r) || u.area() * 4 <= (o.area() + r.area()) * 5;
    });
    if (hit == rects.end()) break;
    r = Union(*hit, r);
    rects.erase(hit);
  }
  rects.push_back(r);
}

// Joins the pair whose union adds the least area until the count fits; maxRects must be at least
// 1, as a join needs two.
void CapCount(std::vector<PixelRect>& rects, size_t maxRects) {
  while (rects.size() > maxRects) {
    size_t bi = 0, bj = 1;
    long long best = -1;
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        long long growth = Union(rects[i], rects[j]).area() - rects[i].area() - rects[j].area();
        if (best < 0 || growth < best) best = growth, bi = i, bj = j;
      }
    PixelRect u = Union(rects[bi], rects[bj]);
    // bj is the larger index, so erasing it first leaves bi valid.
    rects.erase(rects.begin() + long(bj));
    rects.erase(rects.begin() + long(bi));
    AddMerged(rects, u);
  }
}

}  // namespace

PixelRect OpArea(const DrawOp& op) { return Intersect(Shape(op), FromXywh(op.clip)); }

bool Damage(const std::vector<DrawOp>& shown, const std::vector<DrawOp>& next, std::vector<PixelRect>& out,
            int maxRects, int maxEdits) {
  out.clear();
  std::vector<char> keptShown, keptNext;
  if (!MarkCommon(shown, next, maxEdits, keptShown, keptNext)) return false;
  for (size_t i = 0; i < shown.size(); ++i)
    if (!keptShown[i]) AddMerged(out, OpArea(shown[i]));
  for (size_t i = 0; i < next.size(); ++i)
    if (!keptNext[i]) AddMerged(out, OpArea(next[i]));
  CapCount(out, size_t(maxRects));
  // A call drawn whole reaching into a rectangle takes the rectangle over all of it.
  for (int round = 0; round < 16; ++round) {
    // Growing one rectangle can make it reach another whole call, so the passes repeat until one
    // changes nothing. Each growth replaces a rectangle, so the count stays within maxRects. If
    // all 16 rounds grow, the result is false and `out` is not to be used.
    bool grew = false;
    for (const DrawOp& op : next) {
      if (!op.whole) continue;
      PixelRect area = OpArea(op);
      if (area.empty()) continue;
      for (size_t i = 0; i < out.size(); ++i) {
        if (!Overlap(out[i], area) || out[i].Contains(area)) continue;
        PixelRect grown = Union(out[i], area);
        out.erase(out.begin() + long(i));
        AddMerged(out, grown);
        grew = true;
        break;
      }
    }
    if (!grew) return true;
  }
  return false;
}

namespace {

// The pixels `op` paints over whatever was there (empty when it blends).
PixelRect PaintedOver(const DrawOp& op) {
  if (op.blend || (op.kind != DrawOp::Fill && op.kind != DrawOp::Copy)) return {};
  const float* d = op.dst;
  // Counts only pixels covered in full: 10.3 to 15.3 gives 11 to 15.
  return Intersect({int(std::ceil(d[0])), int(std::ceil(d[1])), int(std::floor(d[0] + d[2])), int(std::floor(d[1] + d[3]))},
                   FromXywh(op.clip));
}

}  // namespace

size_t FirstVisibleOp(const std::vector<DrawOp>& ops, const PixelRect& area) {
  // Index 0 is not tested because it is the answer anyway when no later call covers the area.
  for (size_t i = ops.size(); i-- > 1;) {
    PixelRect painted = PaintedOver(ops[i]);
    if (!painted.empty() && painted.Contains(area)) return i;
  }
  return 0;
}

PixelRect UncoveredPart(const std::vector<DrawOp>& ops, size_t i, const PixelRect& area) {
  PixelRect left = Intersect(OpArea(ops[i]), area);
  // Only a cover that spans one side and reaches an edge of `left` trims it. One over a corner or
  // across the middle leaves it as it is, since the rest would not be a single rectangle.
  for (size_t j = i + 1; j < ops.size() && !left.empty(); ++j) {
    PixelRect painted = PaintedOver(ops[j]);
    if (painted.empty() || !Overlap(painted, left)) continue;
    if (painted.Contains(left)) return {};
    if (painted.x0 <= left.x0 && painted.x1 >= left.x1) {  // across its width: a strip above or below is left
      if (painted.y0 <= left.y0) left.y0 = painted.y1;
      else if (painted.y1 >= left.y1) left.y1 = painted.y0;
    } else if (painted.y0 <= left.y0 && painted.y1 >= left.y1) {  // its height: a strip beside
      if (painted.x0 <= left.x0) left.x0 = painted.x1;
      else if (painted.x1 >= left.x1) left.x1 = painted.x0;
    }
  }
  return left.empty() ? PixelRect{} : left;
}

}  // namespace eng
