/*
 * Holds dialogs in a queue whose front is the one showing: Show adds at the back and presents only
 * when the queue was empty, Press removes the front and presents what is left.
 */
#include "engine/platform/NativeDialog.h"

#include "engine/core/Log.h"

namespace eng {

void NativeDialog::Show(std::string_view title, std::string_view message, std::string_view yesLabel,
                        std::string_view noLabel, Callback callback) {
  _queue.push_back({{std::string(title), std::string(message), std::string(yesLabel), std::string(noLabel)},
                    std::move(callback)});
  if (_queue.size() > 1) {
    Log("NativeDialog: '" + std::string(title) + "' waits for '" + _queue.front().texts.title + "'");
    return;
  }
  Present();
}

const DialogTexts& NativeDialog::Texts() const {
  static const DialogTexts none;
  return _queue.empty() ? none : _queue.front().texts;
}

bool NativeDialog::Press(bool yes) {
  if (_queue.empty()) {
    LogWarning("NativeDialog: a button was pressed while no dialog is showing");
    return false;
  }
  // Taken out before pop_front destroys the entry, and run last, so a callback that calls Show
  // finds the queue already moved on.
  Callback callback = std::move(_queue.front().callback);
  _queue.pop_front();
  Present();
  if (callback) callback(yes);
  return true;
}

void NativeDialog::Present() {
  if (_presenter) _presenter(*this);
}

}  // namespace eng
