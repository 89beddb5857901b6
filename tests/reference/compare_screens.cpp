// Compares the screenshots of a script run with the reference pictures of
// tests/reference/<build>, or writes them anew (tools/update_references.sh).
//
//   compare_screens compare SHOTS_DIR REFERENCE_DIR NAME...
//   compare_screens write SHOTS_DIR REFERENCE_DIR NAME...
//
// NAME.png is read from SHOTS_DIR; a reference is NAME.png in REFERENCE_DIR, grey
// and small (kWidth x kHeight). A screen that differs leaves its small grey form
// beside the shot (NAME.grey.png) to set against the reference.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/testing/ScreenCompare.h"

namespace {

constexpr int kWidth = 188, kHeight = 334;

bool Compare(const std::string& shots, const std::string& references, const std::string& name) {
  auto shot = eng::LoadGreyPng(shots + "/" + name + ".png");
  if (!shot) {
    std::printf("%s: the script took no shot %s.png in %s\n", name.c_str(), name.c_str(), shots.c_str());
    return false;
  }
  auto reference = eng::LoadGreyPng(references + "/" + name + ".png");
  if (!reference) {
    std::printf("%s: no reference picture; tools/update_references.sh writes it\n", name.c_str());
    return false;
  }
  eng::ScreenDifference d = eng::CompareScreens(*shot, *reference);
  if (d.blocksOver == 0) {
    std::printf("%s: matches (largest block difference %.3f)\n", name.c_str(), d.worst);
    return true;
  }
  std::string grey = shots + "/" + name + ".grey.png";
  eng::SaveGreyPng(eng::Downscale(*shot, reference->width, reference->height), grey);
  std::printf("%s: differs from %s/%s.png: %d block(s) over the tolerance, the largest by %.3f at (%d, %d) of %dx%d; "
              "see %s\n",
              name.c_str(), references.c_str(), name.c_str(), d.blocksOver, d.worst, d.blockX, d.blockY,
              reference->width, reference->height, grey.c_str());
  return false;
}

bool Write(const std::string& shots, const std::string& references, const std::string& name) {
  auto shot = eng::LoadGreyPng(shots + "/" + name + ".png");
  if (!shot) {
    std::printf("%s: the script took no shot %s.png in %s\n", name.c_str(), name.c_str(), shots.c_str());
    return false;
  }
  if (!eng::SaveGreyPng(eng::Downscale(*shot, kWidth, kHeight), references + "/" + name + ".png")) return false;
  std::printf("%s: written\n", name.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || (std::strcmp(argv[1], "compare") != 0 && std::strcmp(argv[1], "write") != 0)) {
    std::fprintf(stderr, "usage: compare_screens compare|write SHOTS_DIR REFERENCE_DIR NAME...\n");
    return 2;
  }
  const bool write = std::strcmp(argv[1], "write") == 0;
  bool ok = true;
  for (int i = 4; i < argc; ++i) ok = (write ? Write(argv[2], argv[3], argv[i]) : Compare(argv[2], argv[3], argv[i])) && ok;
  return ok ? 0 : 1;
}
