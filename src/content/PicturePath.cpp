/*
 * Checks picture names and builds resource paths from them. PictureNameProblem holds the rules;
 * IsSafePictureName and PicturePath both rely on its empty result meaning accepted.
 */
#include "content/PicturePath.h"

#include "engine/core/Log.h"

std::string PictureNameProblem(std::string_view name) {
  if (name.empty()) return "empty name";
  if (name.front() == '/') return "absolute path";
  if (name.find("..") != std::string_view::npos) return "contains \"..\"";
  if (name.find('\\') != std::string_view::npos) return "contains a backslash";
  // Unsigned, so the bytes of non-ASCII UTF-8 text are not negative and pass.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f) return "contains a control character";
  return {};
}

bool IsSafePictureName(std::string_view name) { return PictureNameProblem(name).empty(); }

std::string StripPng(std::string_view name) {
  static constexpr std::string_view png = ".png";
  std::string out;
  out.reserve(name.size());
  size_t pos = 0;
  // What the cuts join is not searched again: "a.p.pngng" becomes "a.png".
  for (size_t hit; (hit = name.find(png, pos)) != std::string_view::npos; pos = hit + png.size())
    out.append(name.substr(pos, hit - pos));
  out.append(name.substr(pos));
  return out;
}

std::string PicturePath(std::string_view kind, std::string_view name) {
  if (name.empty()) return {};
  std::string stem = StripPng(name);
  std::string problem = PictureNameProblem(name);
  // The stem needs its own check because cutting can create a problem: ".png/a" passes as a name
  // but becomes "/a", and ".png" becomes empty.
  if (problem.empty()) problem = PictureNameProblem(stem);
  if (!problem.empty()) {
    eng::LogWarning("picture name refused (" + problem + "): \"" + std::string(name) + "\"");
    return {};
  }
  std::string path = "illust/";
  path.append(kind);
  if (path.back() != '/') path.push_back('/');
  return path + stem;
}
