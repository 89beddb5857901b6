/*
 * Carries out requests with Emscripten's fetch API and keeps their results for the next Collect.
 * Start puts a Transfer in _running and begins the fetch; the callbacks either mark the transfer
 * or finish it through End, which moves the outcome to _finished. Collect enforces the time
 * limits, so it must be called regularly for a stuck request to end. Each Transfer owns its fetch,
 * and removing it from _running is what aborts and closes it.
 */
#include "engine/net/FetchTransport.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/core/Log.h"

// emscripten_fetch_close frees the fetch but leaves its request running, and the
// request would later write into the freed memory: a fetch still running is aborted
// here first (an aborted request calls nothing back).
EM_JS(void, jikenbo_fetch_abort, (unsigned id), {
  var xhr = typeof Fetch !== 'undefined' && Fetch.xhrs ? Fetch.xhrs[id - 1] : null;
  if (xhr) xhr.abort();
});

namespace eng {
namespace {

bool HasScheme(std::string_view url, std::string_view scheme) {
  return url.size() > scheme.size() &&
         std::equal(scheme.begin(), scheme.end(), url.begin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

bool IsHttpUrl(std::string_view url) { return HasScheme(url, "http://") || HasScheme(url, "https://"); }

double NowSeconds() { return emscripten_get_now() / 1000.0; }

}  // namespace

struct FetchTransport::Transfer {
  FetchTransport* owner = nullptr;
  Id id = 0;
  emscripten_fetch_t* fetch = nullptr;
  double started = 0;
  float timeout = 0;
  bool answered = false;  // response headers arrived
  bool tooLarge = false;
  bool closing = false;   // our own close: its error callback is ignored

  ~Transfer() { Close(); }

  void Close() {
    if (!fetch) return;
    // Set first, because closing an unfinished fetch can call onerror, and OnDone must not report
    // a transfer that is being closed.
    closing = true;
    if (fetch->readyState != 4) jikenbo_fetch_abort(fetch->id);
    emscripten_fetch_close(fetch);
    fetch = nullptr;
  }

  static Transfer* Of(emscripten_fetch_t* f) { return static_cast<Transfer*>(f->userData); }

  // Serves success and error alike, since a 404 arrives through onerror yet is a result with
  // status and body.
  static void OnDone(emscripten_fetch_t* f) {
    Transfer* t = Of(f);
    if (!t || t->closing) return;
    HttpResult r;
    if (f->numBytes > kMaxBodyBytes) {
      r.error = "response larger than " + std::to_string(kMaxBodyBytes) + " bytes";
    } else if (f->status == 0) {
      // The browser tells no more than this (no address, refused, blocked by CORS...).
      r.error = std::string("the request failed") + (f->statusText[0] ? std::string(": ") + f->statusText : "");
    } else {
      r.status = f->status;
      if (f->data && f->numBytes > 0) r.body.assign(f->data, size_t(f->numBytes));
    }
    t->owner->End(t->id, std::move(r));  // destroys t, which closes f
  }

  static void OnProgress(emscripten_fetch_t* f) {
    Transfer* t = Of(f);
    if (!t) return;
    t->answered = true;
    // totalBytes can be 0 when the length is unknown, so the bytes received so far are tested too.
    // This only marks the transfer; the next Collect ends it.
    if (f->totalBytes > kMaxBodyBytes || f->dataOffset + f->numBytes > kMaxBodyBytes) t->tooLarge = true;
  }

  static void OnState(emscripten_fetch_t* f) {
    if (Transfer* t = Of(f); t && f->readyState >= 2) t->answered = true;
  }
};

FetchTransport::FetchTransport() = default;

FetchTransport::~FetchTransport() { _running.clear(); }

HttpResult FetchTransport::ReadFile(const std::string& url) {
  std::string path = url.substr(std::strlen("file://"));
  if (path.rfind("localhost/", 0) == 0) path = path.substr(std::strlen("localhost"));
  std::ifstream in(path, std::ios::binary);
  if (!in) return HttpResult{0, {}, "cannot open " + path, false};
  std::ostringstream body;
  body << in.rdbuf();
  if (body.str().size() > kMaxBodyBytes)
    return HttpResult{0, {}, "response larger than " + std::to_string(kMaxBodyBytes) + " bytes", false};
  return HttpResult{200, body.str(), {}, false};
}

void FetchTransport::Start(Id id, const std::string& url, float timeoutSeconds) {
  // Results of either kind are handed over by the next Collect, never from here.
  if (HasScheme(url, "file://")) {
    _finished.push_back({id, ReadFile(url)});
    return;
  }
  if (!IsHttpUrl(url)) {
    _finished.push_back({id, HttpResult{0, {}, "only http, https and file addresses can be fetched: " + url, false}});
    return;
  }
  auto t = std::make_unique<Transfer>();
  t->owner = this;
  t->id = id;
  t->started = NowSeconds();
  t->timeout = timeoutSeconds;
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.userData = t.get();
  attr.onsuccess = &Transfer::OnDone;
  attr.onerror = &Transfer::OnDone;
  attr.onprogress = &Transfer::OnProgress;
  attr.onreadystatechange = &Transfer::OnState;
  attr.timeoutMSecs = 0;  // the time-outs are ours, checked in Collect
  Transfer* raw = t.get();
  // Registered before the fetch begins, because End finds the transfer by id and would otherwise
  // drop the result of an immediate callback.
  _running.emplace(id, std::move(t));
  // The browser may refuse at once (a malformed address), calling OnDone from here.
  emscripten_fetch_t* f = emscripten_fetch(&attr, url.c_str());
  // raw may already be destroyed here, so it is only compared until the map proves that it still
  // holds it.
  if (auto it = _running.find(id); it != _running.end() && it->second.get() == raw) raw->fetch = f;
  else if (f) {
    f->userData = nullptr;  // its transfer has ended already
    emscripten_fetch_close(f);
  }
}

void FetchTransport::Cancel(Id id) {
  // Covers both stages: erasing a running transfer aborts its fetch, and a result still waiting
  // for Collect is dropped.
  _running.erase(id);
  std::erase_if(_finished, [id](const Finished& f) { return f.id == id; });
}

// id is taken by value, as the Transfer it comes from is destroyed by the erase.
void FetchTransport::End(Id id, HttpResult result) {
  auto it = _running.find(id);
  if (it == _running.end()) return;
  _finished.push_back({id, std::move(result)});
  _running.erase(it);
}

std::vector<HttpTransport::Finished> FetchTransport::Collect(float) {
  double now = NowSeconds();
  std::vector<Id> ended;
  for (auto& [id, t] : _running) {
    double spent = now - t->started;
    HttpResult r;
    // Size goes first, so that an oversized response is not called a timeout. With a timeout of
    // 2.5 and 2.6 s spent, the error reads "timed out after 2500 ms". The connect limit applies
    // only until headers arrive; after that the request's own timeout is the only time limit.
    if (t->tooLarge) r.error = "response larger than " + std::to_string(kMaxBodyBytes) + " bytes";
    else if (t->timeout > 0 && spent > t->timeout) r.error = "timed out after " + std::to_string(int(t->timeout * 1000)) + " ms";
    else if (!t->answered && spent > kConnectTimeoutSeconds) r.error = "no response within " + std::to_string(int(kConnectTimeoutSeconds)) + " s";
    else continue;
    r.timedOut = !t->tooLarge;
    _finished.push_back({id, std::move(r)});
    ended.push_back(id);
  }
  // Erased after the loop, as erasing inside it would invalidate the iterator. This closes each
  // fetch, and the closing flag keeps it from reporting a second result.
  for (Id id : ended) _running.erase(id);
  std::vector<Finished> out;
  out.swap(_finished);
  return out;
}

}  // namespace eng
