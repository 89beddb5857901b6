// Centred rows of the play screen: the progress dots (one per section, 130 units
// apart) and the word slots (one per character of the answer, 90 units apart).
// The row is centred on x = 0: three dots sit at -130, 0 and 130, one at 0.
#pragma once

namespace RowLayout {
inline constexpr float kDotSpacing = 130;
inline constexpr float kSlotSpacing = 90;

// x of item `index` (from 0) of a row of `count` items `spacing` apart.
float CenteredX(int count, int index, float spacing);
inline float DotX(int sections, int index) { return CenteredX(sections, index, kDotSpacing); }
inline float SlotX(int letters, int index) { return CenteredX(letters, index, kSlotSpacing); }
}  // namespace RowLayout
