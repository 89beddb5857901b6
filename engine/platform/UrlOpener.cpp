/*
 * Checks an address, records the attempt and, unless headless, hands an accepted one to SDL.
 * WhyRefused holds the whole rule, and an empty reason means accepted. Open records that verdict
 * before launching, so an address whose launch fails still stands as accepted in the list.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {

namespace {

// The prefix must be lower case, as only s is folded, and only its ASCII letters.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

std::string_view AfterScheme(std::string_view url) {
  for (std::string_view scheme : {"http://", "https://"})
    if (StartsWithNoCase(url, scheme)) return url.substr(scheme.size());
  return {};
}

}  // namespace

UrlOpener::UrlOpener(bool headless) : _headless(headless) {}

std::string_view UrlOpener::WhyRefused(std::string_view url) {
  if (url.empty()) return "the address is empty";
  // Unsigned, so UTF-8 bytes from 0x80 up do not turn negative and count as control characters.
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return "the address holds a control character";
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://"))
    return "only http:// and https:// addresses are opened";
  std::string_view rest = AfterScheme(url);
  // A rest of a.b?q=1 gives the host a.b; without a delimiter npos makes substr take all of it. A
  // rest of /x gives an empty host, refused below.
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  if (host.empty()) return "the address names no host";
  if (host.find(' ') != std::string_view::npos) return "the host holds a space";
  return {};
}

bool UrlOpener::Open(std::string_view url) {
  std::string_view why = WhyRefused(url);
  _attempts.push_back({std::string(url), why.empty()});
  if (!why.empty()) {
    LogWarning("UrlOpener: refused '" + std::string(url) + "': " + std::string(why));
    return false;
  }
  Log("UrlOpener: open " + std::string(url));
  return _headless || Launch(url);
}

// SDL hands the address to the system's browser (xdg-open on Linux, started with an
// argument vector and not waited for; a new tab on the web).
bool UrlOpener::Launch(std::string_view url) const {
  if (SDL_OpenURL(std::string(url).c_str()) != 0) {
    LogWarning("UrlOpener: could not open '" + std::string(url) + "': " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace eng
