#include "engine/platform/Folders.h"

#include <SDL.h>

#include <cstdlib>

#if defined(__linux__)
#include <pwd.h>
#include <unistd.h>
#endif

namespace eng {
namespace {

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string TakeSdlString(char* text) {
  if (!text) return {};
  std::string out(text);
  SDL_free(text);
  return out;
}

#if defined(__linux__)
std::string HomeFolder() {
  std::string home = EnvironmentValue("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

// The folder XDG names, whether or not it can be made: what SDL would give.
std::string XdgDataFolder(std::string_view app) {
  std::string xdg = EnvironmentValue("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') return WithoutTrailingSlash(xdg) + "/" + std::string(app);
  std::string home = HomeFolder();
  if (home.empty()) return {};
  return WithoutTrailingSlash(home) + "/.local/share/" + std::string(app);
}
#endif

}  // namespace

std::string ProgramFolder() { return WithoutTrailingSlash(TakeSdlString(SDL_GetBasePath())); }

std::string UserDataFolder(std::string_view app) {
  std::string name(app);
#if defined(__linux__)
  // SDL takes an empty or relative XDG_DATA_HOME as it is; XDG says to ignore it. When
  // SDL cannot make the folder, its name still goes back so the caller's error names it.
  std::string expected = XdgDataFolder(name);
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] != '/') return expected;
  std::string fromSdl = WithoutTrailingSlash(TakeSdlString(SDL_GetPrefPath(nullptr, name.c_str())));
  return fromSdl.empty() ? expected : fromSdl;
#else
  return WithoutTrailingSlash(TakeSdlString(SDL_GetPrefPath(nullptr, name.c_str())));
#endif
}

std::string EnvironmentValue(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

}  // namespace eng
