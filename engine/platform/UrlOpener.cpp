#include "engine/platform/UrlOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace eng {

namespace {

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

UrlOpener::UrlOpener(bool headless, std::string program)
    : _headless(headless), _program(std::move(program)) {}

std::string_view UrlOpener::WhyRefused(std::string_view url) {
  if (url.empty()) return "the address is empty";
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return "the address holds a control character";
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://"))
    return "only http:// and https:// addresses are opened";
  std::string_view rest = AfterScheme(url);
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  if (host.empty()) return "the address names no host";
  if (host.find(' ') != std::string_view::npos) return "the host holds a space";
  return {};
}

std::vector<std::string> UrlOpener::BuildArgv(std::string_view program, std::string_view url) {
  return {std::string(program), std::string(url)};
}

std::string UrlOpener::FindProgram(std::string_view program) {
  if (program.empty()) return {};
  std::string name(program);
  if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : std::string();
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return {};
    dirs.remove_prefix(colon + 1);
  }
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

// Starts the opener in a grandchild: the child forks it and exits at once, so the
// wait below is only for that child and the opener is never left a zombie of ours.
bool UrlOpener::Launch(std::string_view url) const {
  std::string file = FindProgram(_program);
  if (file.empty()) {
    LogWarning("UrlOpener: " + _program + " not found; '" + std::string(url) + "' not opened");
    return false;
  }
  std::vector<std::string> argv = BuildArgv(_program, url);
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);

  pid_t child = fork();
  if (child < 0) {
    LogWarning(std::string("UrlOpener: fork failed (") + std::strerror(errno) + ")");
    return false;
  }
  if (child == 0) {
    pid_t opener = fork();
    if (opener == 0) {
      setsid();
      int devNull = open("/dev/null", O_RDONLY);
      if (devNull >= 0) dup2(devNull, STDIN_FILENO);
      execv(file.c_str(), args.data());
      _exit(127);
    }
    _exit(opener < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    LogWarning("UrlOpener: could not start " + _program);
    return false;
  }
  return true;
}

}  // namespace eng
