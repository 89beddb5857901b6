// engine/platform: the two-button native dialog as a model. The engine keeps the
// texts and the answer callback; the game draws it through a presenter it sets and
// calls Press when a button is tapped. A dialog asked for while one is showing
// waits for that one to be answered.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

struct DialogTexts {
  std::string title;
  std::string message;
  std::string yesLabel;
  std::string noLabel;
};

class NativeDialog {
 public:
  using Callback = std::function<void(bool yes)>;
  // Called whenever the dialog shown changes: a dialog appears, or the last one is
  // answered (then IsShowing() is false).
  using Presenter = std::function<void(const NativeDialog&)>;

  void SetPresenter(Presenter presenter) { _presenter = std::move(presenter); }

  void Show(std::string_view title, std::string_view message, std::string_view yesLabel,
            std::string_view noLabel, Callback callback);
  bool IsShowing() const { return !_queue.empty(); }
  // The texts of the dialog showing (all empty when none is).
  const DialogTexts& Texts() const;
  // Dialogs waiting behind the one showing.
  size_t WaitingCount() const { return _queue.empty() ? 0 : _queue.size() - 1; }
  // Answers the dialog showing: it closes, the next waiting one shows, then the
  // callback runs. False, with a log line, when no dialog is showing.
  bool Press(bool yes);

 private:
  struct Entry {
    DialogTexts texts;
    Callback callback;
  };
  void Present();

  std::deque<Entry> _queue;
  Presenter _presenter;
};

}  // namespace eng
