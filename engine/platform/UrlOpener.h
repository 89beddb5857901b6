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
  explicit UrlOpener(bool headless);

  // True when the address was accepted (and, in a window, the opener started).
  bool Open(std::string_view url);

  // Every attempt, accepted or refused, in order.
  const std::vector<UrlAttempt>& OpenedUrls() const { return _attempts; }

  // Why the address is refused, or "" when it may be opened.
  static std::string_view WhyRefused(std::string_view url);

 private:
  bool Launch(std::string_view url) const;

  bool _headless;
  std::vector<UrlAttempt> _attempts;
};

}  // namespace eng
