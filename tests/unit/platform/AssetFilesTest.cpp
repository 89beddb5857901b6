/*
 * Checks that asset reads tell an empty file, which gives an empty string, from a missing one,
 * which gives no value.
 */
#include "engine/platform/AssetFiles.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempDir.h"

namespace {

TEST(AssetFiles, ReadsWholeFilesPrefixesAndTellsMissingOnes) {
  TempDir dir;
  // The marked first and last bytes would reveal a lost start or end.
  std::string big(200 * 1024, 'x');  // longer than one read
  big[0] = 'a';
  big.back() = 'z';
  std::ofstream(dir / "big.bin", std::ios::binary) << big;
  std::ofstream(dir / "empty.txt");

  EXPECT_EQ(eng::ReadAssetFile(dir / "big.bin"), big);
  EXPECT_EQ(eng::ReadAssetFilePrefix(dir / "big.bin", 3), "axx");
  EXPECT_EQ(eng::ReadAssetFile(dir / "empty.txt"), "");
  EXPECT_TRUE(eng::AssetFileExists(dir / "empty.txt"));

  EXPECT_EQ(eng::ReadAssetFile(dir / "missing.json"), std::nullopt);
  EXPECT_EQ(eng::ReadAssetFilePrefix(dir / "missing.png", 24), std::nullopt);
  EXPECT_FALSE(eng::AssetFileExists(dir / "missing.png"));
}

}  // namespace
