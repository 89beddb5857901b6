// engine/testing: compares screenshots with small reference pictures. Both are
// brought to the reference's size in grey and cut into square blocks; two screens
// match while no block's mean brightness differs by more than a tolerance. That
// lets the noise of scaling and antialiasing pass, and fails a picture that is
// missing, a text that moved to another line or a blank screen.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct GreyImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // row by row, top first
  uint8_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Any PNG; null (and a log line) when it cannot be read.
std::optional<GreyImage> LoadGreyPng(const std::string& path);
bool SaveGreyPng(const GreyImage& image, const std::string& path);
// Each target pixel is the mean of the source area it covers.
GreyImage Downscale(const GreyImage& image, int width, int height);

struct ScreenDifference {
  float worst = 0;           // the largest block mean difference, 0..1
  int blockX = 0, blockY = 0;  // that block's top-left pixel in the reference
  int blocksOver = 0;        // blocks over the tolerance
};

// Tried on the game's screens at 188 x 334: the same screen drawn for windows from
// 375 to 1080 pixels wide differs by at most 0.07 in a block; a text moved by 20
// canvas units differs by 0.12, a hint that spills onto more lines by 0.21, a
// missing stage picture by 0.56 and a blank screen by 0.7 or more.
struct ScreenCompareSettings {
  int block = 8;            // block side in reference pixels
  float tolerance = 0.09f;  // largest block mean difference that still matches
};

// `shot` is scaled to the reference's size first.
ScreenDifference CompareScreens(const GreyImage& shot, const GreyImage& reference,
                                const ScreenCompareSettings& settings = {});

}  // namespace eng
