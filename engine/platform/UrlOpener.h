// engine/platform: opens web addresses in the system browser. Only http:// and
// https:// addresses are opened; anything else is refused with a log line. In a
// window the browser is started through xdg-open with an argument vector (never a
// shell) and is not waited for; headless the address is only recorded.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct UrlAttempt {
  std::string url;
  bool accepted = false;
};

class UrlOpener {
 public:
  // program: what starts the browser, looked up on PATH unless it holds a slash.
  explicit UrlOpener(bool headless, std::string program = "xdg-open");

  // True when the address was accepted (and, in a window, the opener started).
  bool Open(std::string_view url);

  // Every attempt, accepted or refused, in order.
  const std::vector<UrlAttempt>& OpenedUrls() const { return _attempts; }

  // Why the address is refused, or "" when it may be opened.
  static std::string_view WhyRefused(std::string_view url);
  // The argument vector that starts the opener: the address is always one element.
  static std::vector<std::string> BuildArgv(std::string_view program, std::string_view url);
  // The program's file: as given when it holds a slash, else the first executable
  // of that name on PATH; "" when there is none.
  static std::string FindProgram(std::string_view program);

 private:
  bool Launch(std::string_view url) const;

  bool _headless;
  std::string _program;
  std::vector<UrlAttempt> _attempts;
};

}  // namespace eng
