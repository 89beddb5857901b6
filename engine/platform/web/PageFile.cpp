/*
 * Checks the form of a relative path and downloads the file it names through Emscripten's fetch.
 * FetchPageFile returns at once; a heap Request carries the path, the limit and the callback to
 * OnDone, which turns success or failure alike into one PageFileResult. PagePathProblem is a
 * separate check that FetchPageFile does not run.
 */
#include "engine/platform/web/PageFile.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <memory>

namespace eng::web {
namespace {

struct Request {
  std::string path;
  size_t maxBytes;
  std::function<void(const PageFileResult&)> done;
};

void OnDone(emscripten_fetch_t* f) {
  // Takes back the Request that FetchPageFile allocated, so it is freed once `done` has returned.
  std::unique_ptr<Request> request(static_cast<Request*>(f->userData));
  PageFileResult r;
  if (f->status == 200 && f->numBytes <= request->maxBytes) {
    r.ok = true;
    r.text.assign(f->data, size_t(f->numBytes));
  } else if (f->status == 200) {
    r.error = request->path + " is larger than " + std::to_string(request->maxBytes) + " bytes";
  } else if (f->status == 0) {
    r.error = "the request for " + request->path + " failed";
  } else {
    r.error = "the page's server answered " + std::to_string(f->status) + " for " + request->path;
  }
  // Closing releases f->data and the status, so the result must be filled in before this.
  emscripten_fetch_close(f);
  request->done(r);
}

}  // namespace

std::string PagePathProblem(const std::string& path) {
  if (path.empty()) return "no file named";
  if (path.front() == '/') return "it starts at the server's root";
  if (path.find_first_of(":\\?#") != std::string::npos) return "it is an address, not a file beside the page";
  size_t start = 0;
  // With <= a trailing slash yields one last empty part: "a/" gives "a", then "", and is refused
  // like "a//b".
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part == "..") return "it leaves the page's folder";
    if (part.empty() || part == ".") return "it is not a plain path";
    start = end + 1;
  }
  return "";
}

void FetchPageFile(const std::string& path, std::function<void(const PageFileResult&)> done, size_t maxBytes) {
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = 15000;
  attr.userData = new Request{path, maxBytes, std::move(done)};
  attr.onsuccess = &OnDone;
  attr.onerror = &OnDone;
  emscripten_fetch(&attr, path.c_str());
}

}  // namespace eng::web
