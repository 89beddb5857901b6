// engine/platform: the share sheet. The engine keeps the request; the game draws the
// sheet through a presenter it sets, so a person (or a screenshot) sees it happen.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct ShareRequest {
  std::string text;
  std::string link;  // may be empty
  bool opened = false;
};

class ShareSheet {
 public:
  using Presenter = std::function<void(const ShareRequest&)>;

  void SetPresenter(Presenter presenter) { _presenter = std::move(presenter); }

  // Records the request and hands it to the presenter. False when the sheet did not
  // open: that only happens after FailNext, so callers can try their fallback.
  bool Share(std::string_view text, std::string_view link = {});

  // The last request that opened (empty when none did).
  const ShareRequest& LastShared() const { return _last; }
  // Every request, opened or failed, in order.
  const std::vector<ShareRequest>& Requests() const { return _requests; }
  // The next `count` requests fail as a platform error would.
  void FailNext(int count) { _failures = count > 0 ? count : 0; }

 private:
  Presenter _presenter;
  ShareRequest _last;
  std::vector<ShareRequest> _requests;
  int _failures = 0;
};

}  // namespace eng
