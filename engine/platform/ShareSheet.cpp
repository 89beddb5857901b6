#include "engine/platform/ShareSheet.h"

#include "engine/core/Log.h"

namespace eng {

bool ShareSheet::Share(std::string_view text, std::string_view link) {
  ShareRequest request{std::string(text), std::string(link), _failures == 0};
  _requests.push_back(request);
  if (!request.opened) {
    --_failures;
    LogWarning("ShareSheet: the share sheet did not open");
    return false;
  }
  _last = request;
  if (_presenter) _presenter(_last);
  return true;
}

}  // namespace eng
