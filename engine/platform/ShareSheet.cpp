/*
 * Records each share request, then offers it first to the system's share menu and, if that does
 * not take it, to the presenter. In a page the browser may take the request and refuse it later;
 * that answer comes back through a plain C function, which finds the sheet by g_pageSheet and has
 * it draw _last. Copying text is a separate path: the browser's clipboard in a page, SDL's
 * elsewhere.
 */
#include "engine/platform/ShareSheet.h"

#include <SDL.h>

#include "engine/core/Log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace eng {

bool ShareSheet::Share(std::string_view text, std::string_view link) {
  // The outcome is fixed before recording, so _requests holds failures too. After FailNext(2), two
  // requests fail as _failures goes 2, 1, 0, and the third opens.
  ShareRequest request{std::string(text), std::string(link), _failures == 0};
  _requests.push_back(request);
  if (!request.opened) {
    --_failures;
    LogWarning("ShareSheet: the share sheet did not open");
    return false;
  }
  // Set before anything opens, since both the presenter and a late refusal draw from _last.
  _last = request;
  if (!OpenSystemSheet(_last)) PresentLast();
  return true;
}

void ShareSheet::PresentLast() {
  if (_presenter) _presenter(_last);
}

}  // namespace eng

#if defined(__EMSCRIPTEN__)

namespace {
eng::ShareSheet* g_pageSheet = nullptr;  // the sheet whose request the browser holds
}  // namespace

// The browser refused its share menu (no user gesture, not allowed): the drawn sheet.
extern "C" EMSCRIPTEN_KEEPALIVE void jikenbo_share_refused() {
  if (g_pageSheet) g_pageSheet->PresentLast();
}

// clang-format off
EM_JS(int, jikenbo_web_share, (const char* text, const char* link), {
  if (typeof navigator === 'undefined' || typeof navigator.share !== 'function') return 0;
  var data = { text: UTF8ToString(text) };
  var url = UTF8ToString(link);
  if (url) data.url = url;
  if (typeof navigator.canShare === 'function' && !navigator.canShare(data)) return 0;
  navigator.share(data).then(function() {
    console.log('ShareSheet: shared through the browser');
  }, function(err) {
    if (err && err.name === 'AbortError') return;  // the player closed the menu
    console.log('ShareSheet: the browser refused its share menu (' + (err && err.name) + '); drawing the sheet');
    _jikenbo_share_refused();
  });
  return 1;
});

// Returns 1 once an attempt was made; the outcome may be known only later and goes to the console.
EM_JS(int, jikenbo_web_copy, (const char* text), {
  var value = UTF8ToString(text);
  var viaTextArea = function() {
    // execCommand copies the selection, so the text needs an element in the document; it is
    // transparent and removed right after.
    var area = document.createElement('textarea');
    area.value = value;
    area.readOnly = true;
    area.style.position = 'fixed';
    area.style.opacity = '0';
    document.body.appendChild(area);
    area.select();
    var done = false;
    try { done = document.execCommand('copy'); } catch (e) {}
    document.body.removeChild(area);
    console.log(done ? 'ShareSheet: copied' : 'ShareSheet: the text could not be copied');
  };
  if (navigator.clipboard && typeof navigator.clipboard.writeText === 'function') {
    navigator.clipboard.writeText(value).then(function() { console.log('ShareSheet: copied'); }, viaTextArea);
  } else {
    viaTextArea();
  }
  return 1;
});
// clang-format on

namespace eng {

ShareSheet::~ShareSheet() {
  // The browser's refusal can come after the sheet is gone; it must then find null, not a dangling
  // pointer. Another sheet's claim is left alone.
  if (g_pageSheet == this) g_pageSheet = nullptr;
}

bool ShareSheet::OpenSystemSheet(const ShareRequest& request) {
  g_pageSheet = this;
  return jikenbo_web_share(request.text.c_str(), request.link.c_str()) != 0;
}

bool ShareSheet::OffersCopy() { return true; }

bool ShareSheet::Copy(std::string_view text) { return jikenbo_web_copy(std::string(text).c_str()) != 0; }

}  // namespace eng

#else

namespace eng {

ShareSheet::~ShareSheet() = default;

// The desktop has no share menu of its own: the drawn sheet is the sheet.
bool ShareSheet::OpenSystemSheet(const ShareRequest&) { return false; }

bool ShareSheet::OffersCopy() { return false; }

bool ShareSheet::Copy(std::string_view text) {
  // SDL needs null-terminated text, which a string_view does not promise.
  if (SDL_SetClipboardText(std::string(text).c_str()) == 0) return true;
  LogWarning(std::string("ShareSheet: the text could not be copied: ") + SDL_GetError());
  return false;
}

}  // namespace eng

#endif
