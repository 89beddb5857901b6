#include <gtest/gtest.h>

#include <vector>

#include "modes/case/PageGridLayout.h"
#include "modes/case/RowLayout.h"

namespace {
std::vector<float> Row(int count, float (*x)(int, int)) {
  std::vector<float> out;
  for (int i = 0; i < count; ++i) out.push_back(x(count, i));
  return out;
}
}  // namespace

TEST(RowLayout, ProgressDotsAre130ApartAndCentred) {
  EXPECT_EQ(Row(1, RowLayout::DotX), (std::vector<float>{0}));
  EXPECT_EQ(Row(2, RowLayout::DotX), (std::vector<float>{-65, 65}));
  EXPECT_EQ(Row(3, RowLayout::DotX), (std::vector<float>{-130, 0, 130}));
  EXPECT_EQ(Row(5, RowLayout::DotX), (std::vector<float>{-260, -130, 0, 130, 260}));
}

TEST(RowLayout, WordSlotsAre90ApartAndCentred) {
  EXPECT_EQ(Row(2, RowLayout::SlotX), (std::vector<float>{-45, 45}));
  EXPECT_EQ(Row(3, RowLayout::SlotX), (std::vector<float>{-90, 0, 90}));
  EXPECT_EQ(Row(4, RowLayout::SlotX), (std::vector<float>{-135, -45, 45, 135}));
}

TEST(PageGridLayout, ASixByFiveGridWithOffsetsOf20PlacesTiles130Apart) {
  PageGridLayout g;  // 6 across, 5 down, offsets 20
  ASSERT_EQ(g.PerPage(), 30);
  struct Case {
    int index;
    int page, column, row;
    eng::Vec2 pos;
  } table[] = {
      {0, 0, 0, 0, {-325, 310}},   // first tile: top-left
      {5, 0, 5, 0, {325, 310}},    // end of the first row
      {6, 0, 0, 1, {-325, 180}},   // the seventh tile starts the second row
      {29, 0, 5, 4, {325, -210}},  // last tile of the first page: bottom-right
      {30, 1, 0, 0, {-325, 310}},  // tile 31 is the first of the second page
      {61, 2, 1, 0, {-195, 310}},
  };
  for (auto& t : table) {
    auto cell = g.CellOf(t.index);
    EXPECT_EQ(cell.page, t.page) << t.index;
    EXPECT_EQ(cell.column, t.column) << t.index;
    EXPECT_EQ(cell.row, t.row) << t.index;
    EXPECT_EQ(g.TilePosition(t.index), t.pos) << t.index;
  }
  EXPECT_EQ(PageGridLayout::PagePosition(1), (eng::Vec2{750, 0}));
}

TEST(PageGridLayout, ThePagesHoldEveryTileWithoutAnEmptyLastPage) {
  PageGridLayout g;
  struct Case {
    int stages, pages;
  } table[] = {{0, 1}, {1, 1}, {8, 1}, {29, 1}, {30, 1}, {31, 2}, {60, 2}, {61, 3}};
  for (auto& t : table) EXPECT_EQ(g.PageCount(t.stages), t.pages) << t.stages << " cases";
}

TEST(PageGridLayout, OtherShapesAndOffsetsKeepTheGridCentred) {
  PageGridLayout g{3, 2, 0, 40};  // 3 across, 2 down, tiles 110 across and 150 down
  EXPECT_EQ(g.TilePosition(0), (eng::Vec2{-110, 125}));
  EXPECT_EQ(g.TilePosition(5), (eng::Vec2{110, -25}));
  EXPECT_EQ(g.CellOf(6).page, 1);
  // A layout set to nothing is treated as one tile a page rather than dividing by zero.
  PageGridLayout empty{0, 0, 20, 20};
  EXPECT_EQ(empty.PerPage(), 1);
  EXPECT_EQ(empty.PageCount(3), 3);
}
