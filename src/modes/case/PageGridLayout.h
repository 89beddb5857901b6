// The paged grid of the case tiles: `lines` tiles per row, `columns` rows per
// page, filled left to right and top to bottom, then the next page, which sits
// 750 units to the right. Tiles are 110 units plus the offset apart; the grid is
// centred across and its top row 50 units above the centre of the rows.
#pragma once
#include "engine/core/Math.h"

struct PageGridLayout {
  static constexpr float kTile = 110;
  static constexpr float kPageWidth = 750;

  int lines = 6;     // tiles per row
  int columns = 5;   // rows per page
  float offsetX = 20, offsetY = 20;

  struct Cell {
    int page = 0, column = 0, row = 0;  // column across, row down, from 0
  };

  int PerPage() const;
  // Pages for `stages` tiles: enough to hold them all, at least one.
  int PageCount(int stages) const;
  // Where tile `index` (from 0) goes.
  Cell CellOf(int index) const;
  // The tile's local position on its page.
  eng::Vec2 TilePosition(int index) const;
  // The page's local position under the sliding content.
  static eng::Vec2 PagePosition(int page) { return {kPageWidth * float(page), 0}; }
};
