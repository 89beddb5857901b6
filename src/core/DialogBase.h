// The base of every dialog: an object named after its class that slides in to
// local y 0 and away to y -2000.
#pragma once
#include <functional>
#include <string>

#include "core/CustomClickEvent.h"
#include "engine/scene/Component.h"

class DialogBase : public eng::Component {
 public:
  // Once at start-up while the dialog is registered: moves it off screen.
  virtual void Create();
  // Each time the dialog is shown.
  virtual void Initialize();
  void Show();
  void Hide(bool isFadeOut);
  // Shown by the dialog manager and not hidden since.
  bool IsShown() const { return _shown; }

  std::function<void()> HideDialogCallback;

 protected:
  void SetButtonOnClickEvent(const std::string& name, std::function<void()> action);
  void SetPointerDown(const std::string& name, std::function<void()> action);
  void SetPointerUp(const std::string& name, std::function<void()> action);
  // Skips a missing child without a word.
  void SetPointerClick(const std::string& name, std::function<void()> action);
  void DeletePointerClick(const std::string& name);
  // Schedules GameManager.isPlaying = true after `delay` seconds.
  void SetIsPlayingLater(float delay = 0.5f);

 private:
  friend class UIManager;
  bool _shown = false;
};
