/*
 * Works in whole tiles and pages by integer division, raising a line or column count below one to
 * one so that no division is by zero.
 */
#include "modes/case/PageGridLayout.h"

#include <algorithm>

int PageGridLayout::PerPage() const { return std::max(1, lines) * std::max(1, columns); }

int PageGridLayout::PageCount(int stages) const {
  if (stages <= 0) return 1;
  return (stages + PerPage() - 1) / PerPage();
}

PageGridLayout::Cell PageGridLayout::CellOf(int index) const {
  const int across = std::max(1, lines);
  const int inPage = index % PerPage();
  return {index / PerPage(), inPage % across, inPage / across};
}

eng::Vec2 PageGridLayout::TilePosition(int index) const {
  const float a = offsetX + kTile, c = offsetY + kTile;
  // With the defaults a is 130 and b 325, so six columns run from -325 to 325.
  const float b = a * float(std::max(1, lines) - 1) / 2;
  const float d = c * float(std::max(1, columns) - 1) / 2 + 50;
  Cell cell = CellOf(index);
  return {a * float(cell.column) - b, d - c * float(cell.row)};
}
