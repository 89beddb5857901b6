/*
 * Ends a request once, through Complete or Cancel, whichever comes first; _done makes the later
 * one do nothing.
 */
#include "engine/net/HttpRequest.h"

namespace eng {

void HttpRequest::OnDone(Callback callback) {
  if (_cancelled) return;
  if (_done) {
    if (callback) callback(*this);
    return;
  }
  _callback = std::move(callback);
}

void HttpRequest::Cancel() {
  if (_done) return;
  _cancelled = true;
  _done = true;
  _result = HttpResult{0, {}, "cancelled", false};
  _callback = nullptr;
  if (auto abort = std::move(_abort)) abort();
  _abort = nullptr;
}

void HttpRequest::Complete(HttpResult result) {
  if (_done) return;
  _done = true;
  _result = std::move(result);
  _abort = nullptr;
  // _done is already set, so an OnDone made inside the callback runs at once.
  if (auto callback = std::move(_callback)) callback(*this);
}

}  // namespace eng
