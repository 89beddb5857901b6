// engine/render: where two lists of drawing calls paint differently. The calls
// both lists share, in the same order, paint the same pixels; every other call's
// area (in the old list and in the new) is damaged. A few rectangles cover the
// damage; calls that must be drawn whole grow the rectangle they reach into.
#pragma once
#include <vector>

#include "engine/render/DrawContext.h"

namespace eng {

// Target pixels, x0/y0 inside, x1/y1 just outside.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long long area() const { return empty() ? 0 : (long long)(x1 - x0) * (y1 - y0); }
  bool Contains(const PixelRect& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
  bool operator==(const PixelRect& o) const = default;
};

PixelRect Intersect(const PixelRect& a, const PixelRect& b);
PixelRect Union(const PixelRect& a, const PixelRect& b);
bool Overlap(const PixelRect& a, const PixelRect& b);
PixelRect FromXywh(const int xywh[4]);

// The pixels `op` may change: its shape (a pixel of margin for rounding and
// filtering) cut by its clip. Clear: its clip.
PixelRect OpArea(const DrawOp& op);

// The damaged rectangles between `shown` and `next`, at most `maxRects`; nullopt-like
// false when the lists differ in more than `maxEdits` calls (draw it all then).
bool Damage(const std::vector<DrawOp>& shown, const std::vector<DrawOp>& next, std::vector<PixelRect>& out,
            int maxRects = 4, int maxEdits = 96);

// The last call of `ops` that paints every pixel of `area` opaquely (what is
// drawn before it cannot show there), or 0.
size_t FirstVisibleOp(const std::vector<DrawOp>& ops, const PixelRect& area);
// What `ops[i]` may change within `area` that no later call paints opaquely over:
// empty when one covers all of it (a zoomed picture over the screen it leaves:
// what it covers is not drawn), and the strip one leaves when it covers the rest
// across the whole width or height (the screen's edge the zoom has not reached).
PixelRect UncoveredPart(const std::vector<DrawOp>& ops, size_t i, const PixelRect& area);

}  // namespace eng
