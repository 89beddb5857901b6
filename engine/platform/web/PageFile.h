// engine/platform/web: small text files served beside the page (a play-through script
// named in the address), fetched into memory. Only plain relative paths are taken, so
// the address cannot make the page read from another site or above its own folder.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace eng::web {

// Why `path` is not a plain relative path inside the page's folder; "" when it is.
std::string PagePathProblem(const std::string& path);

struct PageFileResult {
  bool ok = false;
  std::string text;   // the file, when ok
  std::string error;  // why not, otherwise
};

// Fetches `path` relative to the page; `done` runs later, on the page's thread. Files
// larger than `maxBytes` are refused.
void FetchPageFile(const std::string& path, std::function<void(const PageFileResult&)> done,
                   size_t maxBytes = 1 << 20);

}  // namespace eng::web
