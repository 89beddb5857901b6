#include "engine/platform/WarmBlocks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace eng {
namespace {

constexpr size_t kMB = 1u << 20;

bool AllBytesAre(const void* block, size_t bytes, unsigned char value) {
  const auto* p = static_cast<const unsigned char*>(block);
  for (size_t i = 0; i < bytes; ++i)
    if (p[i] != value) return false;
  return true;
}

TEST(WarmBlocks, AReadiedBlockGoesOnlyToAnAllocationOfItsSizeInsideAScope) {
  WarmBlocks blocks;
  blocks.Ready(2 * kMB);
  ASSERT_EQ(blocks.stats().waiting, 1u);

  void* outside = blocks.Allocate(2 * kMB);  // a worker's own surface, say
  EXPECT_EQ(blocks.stats().taken, 0u);
  void* tooSmall = nullptr;
  void* taken = nullptr;
  {
    TakeWarmBlocks scope;
    tooSmall = blocks.Allocate(kMB);  // would leave half the block unused
    EXPECT_EQ(blocks.stats().taken, 0u);
    taken = blocks.Allocate(2 * kMB + 200);  // SDL's alignment padding on top
    EXPECT_EQ(blocks.stats().taken, 1u);
  }
  EXPECT_EQ(blocks.stats().waiting, 0u);
  std::memset(taken, 7, 2 * kMB + 200);
  taken = blocks.Reallocate(taken, 3 * kMB);  // a mapped block moves to one from malloc
  ASSERT_NE(taken, nullptr);
  EXPECT_TRUE(AllBytesAre(taken, 2 * kMB + 200, 7));
  for (void* b : {outside, tooSmall, taken}) blocks.Free(b);
  blocks.Settle();
}

// A block readied for a raster nobody draws is not memory held for good.
TEST(WarmBlocks, AReadiedBlockNotTakenGoesAndTheCapHoldsBack) {
  WarmBlocks blocks;
  blocks.Ready(WarmBlocks::kMaxReadiedBytes);  // more than may wait at once
  EXPECT_EQ(blocks.stats().waiting, 0u);
  blocks.Ready(2 * kMB);
  ASSERT_EQ(blocks.stats().waiting, 1u);
  auto deadline = std::chrono::steady_clock::now() + 20 * WarmBlocks::kReadiedLifetime;
  while (blocks.stats().waiting > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(WarmBlocks::kReadiedLifetime / 5);
  EXPECT_EQ(blocks.stats().waiting, 0u);
  blocks.Settle();
}

// Contents survive a move across the large-block threshold either way, and zeroed
// blocks are zero even when they come readied (a readied block's pages were written).
TEST(WarmBlocks, BlocksKeepTheirBytesAcrossSizesAndZeroedOnesAreZero) {
  WarmBlocks blocks;
  struct Case {
    size_t from, to;
  };
  for (Case c : {Case{100, 3 * kMB}, Case{3 * kMB, 100}, Case{2 * kMB, 5 * kMB}, Case{100, 5000}}) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    auto* block = static_cast<unsigned char*>(blocks.Allocate(c.from));
    ASSERT_NE(block, nullptr);
    std::memset(block, 0x5a, c.from);
    block = static_cast<unsigned char*>(blocks.Reallocate(block, c.to));
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(AllBytesAre(block, std::min(c.from, c.to), 0x5a));
    blocks.Free(block);
  }

  blocks.Ready(4 * kMB);
  TakeWarmBlocks scope;
  for (size_t bytes : {size_t(64), 4 * kMB}) {
    void* zeroed = blocks.AllocateZeroed(bytes / 4, 4);
    ASSERT_NE(zeroed, nullptr);
    EXPECT_TRUE(AllBytesAre(zeroed, bytes, 0)) << bytes;
    blocks.Free(zeroed);
  }
  EXPECT_EQ(blocks.stats().taken, 1u);
  EXPECT_EQ(blocks.AllocateZeroed(SIZE_MAX / 2, 4), nullptr);  // the size overflows
  blocks.Settle();
}

}  // namespace
}  // namespace eng
