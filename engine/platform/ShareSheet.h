// engine/platform: the share sheet. The engine keeps the request; in a browser that
// has the Web Share API the browser's own share menu takes it, elsewhere the game
// draws the sheet through a presenter it sets, so a person (or a screenshot) sees it
// happen. The page's drawn sheet also offers to copy the text.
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

  ShareSheet() = default;
  ~ShareSheet();
  ShareSheet(const ShareSheet&) = delete;
  ShareSheet& operator=(const ShareSheet&) = delete;

  void SetPresenter(Presenter presenter) { _presenter = std::move(presenter); }

  // Records the request and opens the browser's share menu or the drawn sheet. False
  // when the sheet did not open: that only happens after FailNext, so callers can try
  // their fallback. A share menu the browser refuses falls back to the drawn sheet.
  bool Share(std::string_view text, std::string_view link = {});

  // The drawn sheet shows a copy button (in the browser page, where the player has no
  // other way to take the text along).
  static bool OffersCopy();
  // Puts `text` on the system clipboard; false when that could not even start.
  bool Copy(std::string_view text);

  // The last request that opened (empty when none did).
  const ShareRequest& LastShared() const { return _last; }
  // Every request, opened or failed, in order.
  const std::vector<ShareRequest>& Requests() const { return _requests; }
  // The next `count` requests fail as a platform error would.
  void FailNext(int count) { _failures = count > 0 ? count : 0; }

  // The drawn sheet for the last request (the browser's menu was refused).
  void PresentLast();

 private:
  bool OpenSystemSheet(const ShareRequest& request);

  Presenter _presenter;
  ShareRequest _last;
  std::vector<ShareRequest> _requests;
  int _failures = 0;
};

}  // namespace eng
