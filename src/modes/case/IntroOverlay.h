// The base of the overlays a play screen creates under "OverUI" before the first
// question of a case (the case title, the frontispiece): while one shows, play
// waits and the dimmer is on; after its show time it closes, hands over to the
// question once, directly or through StartDialog, and destroys itself.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldSet.h"

class IntroOverlay : public eng::Component {
 public:
  void DeclareFields(eng::FieldSet& f) override;  // "_showTime"
  void Awake() override;
  void Start() override;

  // Hides the overlay and hands over to the question; a second call does nothing.
  virtual void Close() = 0;
  // Opens "StartDialog" (which starts the question) and destroys the overlay.
  void ShowStartDialog();
  bool closed() const { return _closed; }

 protected:
  // Returns false when the overlay already closed; hides it otherwise.
  bool BeginClose();
  // The question of the play screen, then the overlay goes.
  void HandOverToQuestion();
  void DestroySelf();

  // Seconds from creation to Close; 0 leaves the closing to the scene's controls.
  float _showTime = 2.5f;

 private:
  bool _closed = false;
};
